#pragma once
// Document templates: a resource id (menu, accelerators, caption) and the run-time classes of
// the document, the frame and the view; the template makes all three for a new document.

#include "platform/classlib/runtime_class.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
public:
    CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                 const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    // A new document (path null; this layer opens no files) with its frame and view; null
    // when any of them cannot be made.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    virtual CDocument* GetFirstDocument() const = 0;

    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* document);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    // Asks every document; FALSE when one must stay.
    BOOL SaveAllModified();
    void CloseAllDocuments();

    UINT GetResourceId() const { return m_nIDResource; }

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

// One document at a time: a second new document reuses the first.
class CSingleDocTemplate : public CDocTemplate
{
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* GetFirstDocument() const override { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};

// What the program's command line asks for at start-up.
struct CCommandLineInfo
{
    enum class ShellCommand
    {
        FileNew,
        FileNothing
    };
    ShellCommand m_nShellCommand = ShellCommand::FileNew;
};
