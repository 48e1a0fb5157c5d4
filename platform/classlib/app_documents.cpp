// The application's document templates and its start-up command.
#include "platform/classlib/doc_template.h"
#include "platform/classlib/win_thread.h"

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate != nullptr)
        m_templates.emplace_back(docTemplate);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    // The client takes no file on its command line: every start makes a new document.
    info.m_nShellCommand = CCommandLineInfo::ShellCommand::FileNew;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    if (info.m_nShellCommand != CCommandLineInfo::ShellCommand::FileNew)
        return TRUE;
    if (m_templates.empty())
        return FALSE;
    return m_templates.front()->OpenDocumentFile(nullptr) != nullptr ? TRUE : FALSE;
}

BOOL CWinApp::SaveAllModified()
{
    for (const auto& docTemplate : m_templates)
    {
        if (!docTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL)
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}
