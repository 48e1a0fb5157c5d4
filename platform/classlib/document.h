#pragma once
// The document of the document/view architecture: the data its views show. Commands the
// active view leaves reach the document, then its template.

#include "platform/classlib/runtime_class.h"

#include <string>
#include <vector>

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNCREATE(CDocument)

public:
    CDocument() = default;
    ~CDocument() override;

    // A new, empty document: DeleteContents, not modified. TRUE on success.
    virtual BOOL OnNewDocument();
    virtual void DeleteContents() {}
    // Destroys the frames of its views, then deletes the document.
    virtual void OnCloseDocument();
    // May the frame close? By default the answer of SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // The document keeps nothing on disk: TRUE.
    virtual BOOL SaveModified();

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    void UpdateAllViews(CView* sender, LPARAM hint = 0);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    bool OnCmdMsg(UINT id, UINT code, CMsgCall& call) override;

private:
    friend class CDocTemplate;
    friend class CView;

    // Drops the view without closing the document (a view whose creation failed).
    void DetachView(CView* view);

    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    std::string m_strTitle;
    BOOL m_bModified = FALSE;
    bool m_bClosing = false;
    DECLARE_MESSAGE_MAP(CDocument)
};
