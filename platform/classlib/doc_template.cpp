/*
 * Builds a document, its frame and its view from run-time classes and links them. OpenDocumentFile
 * makes the document, then the frame, whose creation makes the view from a CCreateContext, and
 * runs OnNewDocument before the frame's first update. The single-document template keeps its
 * document in m_pOnlyDoc and, while one exists, empties and reuses it with its frame.
 */
#include "platform/classlib/doc_template.h"

#include "platform/classlib/create_context.h"
#include "platform/classlib/document.h"
#include "platform/classlib/frame_wnd.h"
#include "platform/classlib/view.h"
#include "platform/classlib/win_thread.h"

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(documentClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::AddDocument(CDocument* document)
{
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    document->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CCmdTarget* object = m_pDocClass->CreateObject();
    // The cast gives null both for a failed creation and for an object of another class; deleting
    // object covers both, as deleting null does nothing.
    CDocument* document = dynamic_cast<CDocument*>(object);
    if (document == nullptr)
    {
        delete object;
        return nullptr;
    }
    // Virtual, so CSingleDocTemplate records the document here. From now on the document's
    // destructor calls RemoveDocument, which undoes the link.
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    CCmdTarget* object = m_pFrameClass->CreateObject();
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr)
    {
        delete object;
        return nullptr;
    }
    // Lives on the stack, which suffices because WM_CREATE, where the frame reads it, is sent
    // before LoadFrame returns.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    {
        // A frame whose creation failed does not delete itself, see CFrameWnd::PostNcDestroy, so
        // it is still owned here.
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    CDocument* document = GetFirstDocument();
    // Having no document counts as consent.
    return document == nullptr || document->SaveModified() ? TRUE : FALSE;
}

void CDocTemplate::CloseAllDocuments()
{
    if (CDocument* document = GetFirstDocument())
        document->OnCloseDocument();
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Must happen in this destructor, not the base one: the dying document calls RemoveDocument,
    // which still resolves to this class here.
    if (m_pOnlyDoc != nullptr)
        m_pOnlyDoc->OnCloseDocument();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    if (path != nullptr)
        return nullptr;
    if (m_pOnlyDoc != nullptr)
    {
        CDocument* document = m_pOnlyDoc;
        // The question comes first because OnNewDocument empties the document. A refusal returns
        // null and leaves the old document open.
        if (!document->SaveModified() || !document->OnNewDocument())
            return nullptr;
        if (!document->GetViews().empty())
        {
            if (CFrameWnd* frame = document->GetViews().front()->GetParentFrame())
                InitialUpdateFrame(frame, document, makeVisible);
        }
        return document;
    }
    CDocument* document = CreateNewDocument();
    if (document == nullptr)
        return nullptr;
    CFrameWnd* frame = CreateNewFrame(document);
    if (frame == nullptr)
    {
        // The document's destructor clears m_pOnlyDoc through RemoveDocument, so the next call
        // starts afresh.
        delete document;
        return nullptr;
    }
    if (!document->OnNewDocument())
    {
        // The frame's views take the document with them.
        frame->DestroyWindow();
        return nullptr;
    }
    CWinThread* thread = CWinThread::GetCurrent();
    // Only the first frame becomes the main window. That role makes CFrameWnd::OnClose close the
    // application's documents and makes the frame's destruction post the quit message.
    if (thread != nullptr && thread->m_pMainWnd == nullptr)
        thread->m_pMainWnd = frame;
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CSingleDocTemplate::AddDocument(CDocument* document)
{
    m_pOnlyDoc = document;
    CDocTemplate::AddDocument(document);
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
    CDocTemplate::RemoveDocument(document);
}
