/*
 * Ties a child window to a document and to the frame around it. Create holds the context while the
 * window is made, so WM_CREATE can already attach the view to its document. Afterwards painting
 * goes to OnDraw, commands pass from the view to the document, and a mouse click makes the view
 * the frame's active one. When the window goes, the view leaves the frame and the document and
 * then deletes itself, unless Create is still running.
 */
#include "platform/classlib/view.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/document.h"
#include "platform/classlib/frame_wnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_CLASSLIB_INITIAL_UPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

bool CView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id, CCreateContext* context)
{
    m_pCreatingContext = context;
    m_bCreating = true;
    const bool made = CreateEx(0, className, windowName, style | WS_CHILD, rect,
                               parent != nullptr ? parent->GetSafeHwnd() : nullptr, id);
    m_bCreating = false;
    m_pCreatingContext = nullptr;
    // Does nothing if WM_CREATE has already attached the view, because AttachToDocument requires
    // that no document is set.
    if (made)
        AttachToDocument(context);
    return made;
}

void CView::AttachToDocument(CCreateContext* context)
{
    if (context != nullptr && context->m_pCurrentDoc != nullptr && m_pDocument == nullptr)
        context->m_pCurrentDoc->AddView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd != nullptr; hwnd = ::GetParent(hwnd))
    {
        if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hwnd)))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, LPARAM)
{
    Invalidate(TRUE);
}

bool CView::OnCmdMsg(UINT id, UINT code, CMsgCall& call)
{
    // The view's own handlers come first; the document sees what they leave.
    if (CWnd::OnCmdMsg(id, code, call))
        return true;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, call);
}

void CView::OnPaint()
{
    CPaintDC dc(m_hWnd);
    OnDraw(dc);
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM)
{
    // The default handling runs first because its answer may refuse activation, and then the
    // frame's active view must not change.
    LRESULT result = Default();
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

bool CView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_CREATE)
        AttachToDocument(m_pCreatingContext);
    else if (message == WM_DESTROY)
    {
        // The frame is looked up while the window still has its parents, and its active view is
        // cleared so that it does not keep a pointer to a view about to be deleted.
        CFrameWnd* frame = GetParentFrame();
        if (frame != nullptr && frame->GetActiveView() == this)
            frame->SetActiveView(nullptr, FALSE);
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void CView::PostNcDestroy()
{
    if (m_bCreating)
    {
        // The caller of Create still owns the object and the document stays.
        if (m_pDocument != nullptr)
            m_pDocument->DetachView(this);
        return;
    }
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    // Has to stay last, as no member may be used after it.
    delete this;
}
