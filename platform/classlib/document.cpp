/*
 * Keeps the views of one document and ties the document's lifetime to them. AddView and DetachView
 * change both ends of the link, the list and the view's m_pDocument. When RemoveView takes the
 * last view, the document closes, and OnCloseDocument destroys the frames and deletes the object.
 */
#include "platform/classlib/document.h"

#include "platform/classlib/doc_template.h"
#include "platform/classlib/frame_wnd.h"
#include "platform/classlib/view.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views can outlive the document, so their pointers are cleared rather than left dangling.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    m_views.clear();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    // Destroying the frames can bring RemoveView back here for the last view; the flag stops a
    // second close and a double delete.
    m_bClosing = true;
    // Handles are collected before any frame is destroyed, because that changes m_views. Two views
    // in one frame yield one handle.
    std::vector<HWND> frames;
    for (CView* view : m_views)
    {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr &&
            std::find(frames.begin(), frames.end(), frame->GetSafeHwnd()) == frames.end())
            frames.push_back(frame->GetSafeHwnd());
    }
    for (HWND frame : frames)
        ::DestroyWindow(frame);
    DeleteContents();
    // The document must live on the heap, and callers may not touch it after this call.
    delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    return TRUE;
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title != nullptr ? title : "";
    for (CView* view : m_views)
    {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle();
    }
}

void CDocument::AddView(CView* view)
{
    if (view == nullptr || view->m_pDocument == this)
        return;
    // May close and delete the old document if this was its last view.
    if (view->m_pDocument != nullptr)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::DetachView(CView* view)
{
    auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found != m_views.end())
        m_views.erase(found);
    view->m_pDocument = nullptr;
}

void CDocument::RemoveView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        return;
    DetachView(view);
    // A document whose last view went (its frame destroyed) goes with it.
    if (m_views.empty() && !m_bClosing)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint)
{
    // A copy, so an OnUpdate that adds or removes views does not invalidate the iteration.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
    {
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
}

bool CDocument::OnCmdMsg(UINT id, UINT code, CMsgCall& call)
{
    if (CCmdTarget::OnCmdMsg(id, code, call))
        return true;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(id, code, call);
}
