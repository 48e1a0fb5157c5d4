/*
 * Provides the window that holds a view, control bars, a menu and accelerators, and links them to
 * the document and the application. LoadFrame reads the resources and calls Create; WM_CREATE,
 * arriving inside that call, makes the view and lays out the client area. InitialUpdateFrame then
 * chooses the active view and has the descendants do their first update. Commands go from the
 * active view to the frame and on to the application, while closing goes through the document,
 * which destroys its frames.
 */
#include "platform/classlib/frame_wnd.h"

#include "platform/classlib/cmd_ui.h"
#include "platform/classlib/control_bar.h"
#include "platform/classlib/document.h"
#include "platform/classlib/view.h"
#include "platform/classlib/win_thread.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

const RECT CFrameWnd::kRectDefault = {static_cast<LONG>(CW_USEDEFAULT),
                                      static_cast<LONG>(CW_USEDEFAULT), 0, 0};

namespace
{
// Searches depth first: a child is tested, then everything below it, then its next sibling. A view
// nested inside a container window is therefore found too.
CView* FirstViewUnder(HWND parent)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (CView* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child)))
            return view;
        if (CView* view = FirstViewUnder(child))
            return view;
    }
    return nullptr;
}
} // namespace

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDResource = resourceId;
    HINSTANCE instance = CWinApp::GetInstanceHandle();
    char title[256] = {};
    if (::LoadStringA(instance, resourceId, title, sizeof(title)) > 0)
    {
        m_strTitle = title;
        // Only the first line of the string is the title: "Editor\nText" gives "Editor". Without a
        // line break, find returns npos and substr keeps the whole string.
        m_strTitle = m_strTitle.substr(0, m_strTitle.find('\n'));
    }
    HMENU menu = ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
    if (!Create(nullptr, m_strTitle.c_str(), style, kRectDefault, parent, menu, 0, context))
    {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return false;
    }
    m_loadedAccelerators.Load(resourceId, instance);
    m_hAccelTable = m_loadedAccelerators;
    return true;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = DefaultClassName();
    return TRUE;
}

bool CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                       CWnd* parent, HMENU menu, DWORD exStyle, CCreateContext* context)
{
    if (m_hWnd != nullptr)
        return false;
    CREATESTRUCT cs = {};
    // The context travels through the creation parameters to OnCreate, which hands it to
    // OnCreateClient.
    cs.lpCreateParams = context;
    cs.hInstance = CWinApp::GetInstanceHandle();
    cs.hMenu = menu;
    cs.hwndParent = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    // Only the left edge is tested for the default. Otherwise the edges are turned into a size:
    // {10, 20, 210, 120} becomes position 10, 20 and size 200 by 100.
    if (rect.left == static_cast<LONG>(CW_USEDEFAULT))
    {
        cs.x = cs.cx = CW_USEDEFAULT;
        cs.y = cs.cy = 0;
    }
    else
    {
        cs.x = rect.left;
        cs.y = rect.top;
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
    }
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Overrides may change any field of cs, so class, title, style and position are read back from
    // it below and not from the arguments.
    if (!PreCreateWindow(cs))
        return false;
    // This flag is meant for OnUpdateFrameTitle, not for Windows, so it is kept in a member and
    // masked out of the style passed to CreateWindowExA.
    m_bAddToTitle = (cs.style & FWS_ADDTOTITLE) != 0;
    // A title that LoadFrame took from the resources has precedence.
    if (m_strTitle.empty() && cs.lpszName != nullptr)
        m_strTitle = cs.lpszName;
    HWND hwnd = nullptr;
    // If WM_CREATE fails, Windows destroys the window inside the call below. The flag then keeps
    // PostNcDestroy from deleting this object, which is still used here and belongs to the caller.
    m_bCreating = true;
    {
        CCreationScope scope(*this);
        hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                 static_cast<DWORD>(cs.style) & ~FWS_ADDTOTITLE, cs.x, cs.y, cs.cx,
                                 cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    m_bCreating = false;
    AbandonFailedCreation(hwnd);
    return hwnd != nullptr;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    // Returning -1 makes CreateWindowExA destroy the window and return null, so a missing view
    // fails the whole frame.
    if (!OnCreateClient(cs, context))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // A frame without a view class is allowed and counts as success.
    if (context != nullptr && context->m_pNewViewClass != nullptr)
        return CreateView(context, kPaneFirstId) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (context == nullptr || context->m_pNewViewClass == nullptr)
        return nullptr;
    CCmdTarget* object = context->m_pNewViewClass->CreateObject();
    CView* view = dynamic_cast<CView*>(object);
    if (view == nullptr)
    {
        delete object;
        return nullptr;
    }
    // An empty rectangle is enough, because RecalcLayout sizes the window with the id kPaneFirstId
    // once OnCreateClient has returned.
    const RECT none = {0, 0, 0, 0};
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, id, context))
    {
        delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    m_pViewActive = view;
    // The focus moves only if this frame is the active window, so it is not taken from another
    // one. Otherwise OnSetFocus passes it on when the frame gets it.
    if (notify && view != nullptr && ::GetActiveWindow() == m_hWnd)
        view->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    if (m_pViewActive == nullptr)
    {
        CView* pane = dynamic_cast<CView*>(FromHandlePermanent(GetDlgItem(kPaneFirstId)));
        // The window with the first pane id may be a container rather than a view; the first view
        // found below the frame is used then. No focus is set, as the frame may not be visible
        // yet.
        SetActiveView(pane != nullptr ? pane : FirstViewUnder(m_hWnd), FALSE);
    }
    SendMessageToDescendants(WM_CLASSLIB_INITIAL_UPDATE, 0, 0, TRUE);
    // Has to follow the choice of the active view, whose document supplies the title.
    OnUpdateFrameTitle();
    if (makeVisible)
    {
        ShowWindow(SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::OnUpdateFrameTitle()
{
    if (!m_bAddToTitle)
        return;
    CDocument* document = GetActiveDocument();
    std::string text = m_strTitle;
    // With the document title "Report" and the frame title "Editor" the caption is "Report -
    // Editor"; an untitled document leaves just "Editor".
    if (document != nullptr && !document->GetTitle().empty())
        text = document->GetTitle() + " - " + m_strTitle;
    SetWindowText(text.c_str());
}

// Bars take strips off the top and bottom, and the pane gets the rest. In a client area of 600 by
// 400, a top bar of 30 and a bottom bar of 20 leave the pane 600 by 350 at y = 30.
void CFrameWnd::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    const RECT client = GetClientRect();
    const int width = client.right - client.left;
    int top = client.top;
    int bottom = client.bottom;
    std::vector<CControlBar*> bars;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        CControlBar* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(child));
        // Hidden bars take no space. Visible ones stack in child order, so the first top bar lies
        // uppermost and the first bottom bar lowest.
        if (bar != nullptr && bar->IsWindowVisible())
            bars.push_back(bar);
    }
    for (CControlBar* bar : bars)
    {
        const int height = bar->GetFixedHeight();
        if (bar->GetAlign() == CBarAlign::Top)
        {
            bar->MoveWindow(0, top, width, height);
            top += height;
        }
        else
        {
            bottom -= height;
            bar->MoveWindow(0, bottom, width, height);
        }
    }
    HWND pane = GetDlgItem(kPaneFirstId);
    // If the bars need more height than there is, the pane gets height 0 instead of a negative
    // one.
    if (pane != nullptr)
        ::MoveWindow(pane, 0, top, width, bottom > top ? bottom - top : 0, TRUE);
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    // A minimised frame has no useful client area, so the last layout is kept.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    // The document can veto the close before anything is destroyed.
    if (document != nullptr && !document->CanCloseFrame(this))
        return;
    CWinApp* app = CWinApp::GetApp();
    CWinThread* thread = CWinThread::GetCurrent();
    if (thread != nullptr && thread->m_pMainWnd == this && app != nullptr)
    {
        if (!app->SaveAllModified())
            return;
        // Closing the documents can destroy the window and delete this object, so the handle is
        // saved in a local and no member is read until the frame is known to be alive.
        HWND hwnd = m_hWnd;
        app->CloseAllDocuments(FALSE);
        // Closing the documents destroyed this frame unless it showed none of them.
        if (::IsWindow(hwnd) && FromHandlePermanent(hwnd) == this)
            DestroyWindow();
        return;
    }
    // For a frame that is not the main window, closing the document destroys the frames of its
    // views, this one among them, and deletes the document.
    if (document != nullptr)
        document->OnCloseDocument();
    else
        DestroyWindow();
}

void CFrameWnd::OnDestroy() {}

void CFrameWnd::OnSetFocus(HWND)
{
    if (m_pViewActive != nullptr && m_pViewActive->GetSafeHwnd() != nullptr)
        m_pViewActive->SetFocus();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg);
    return FALSE;
}

bool CFrameWnd::OnCmdMsg(UINT id, UINT code, CMsgCall& call)
{
    // The first target that handles the command ends the route, so a view's handler takes
    // precedence over one for the same id in the frame or the application.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(id, code, call))
        return true;
    if (CWnd::OnCmdMsg(id, code, call))
        return true;
    CWinApp* app = CWinApp::GetApp();
    return app != nullptr && app->OnCmdMsg(id, code, call);
}

bool CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // A nonzero high word marks the window menu, which is left alone. Other menus get their items
    // updated just before they open, and the message still goes on to the base class.
    if (message == WM_INITMENUPOPUP && HIWORD(lParam) == 0)
        UpdateMenuCommandUI(reinterpret_cast<HMENU>(wParam), *this, true);
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void CFrameWnd::PostNcDestroy()
{
    CWinThread* thread = CWinThread::GetCurrent();
    // The pointer is cleared before the object goes, so the thread keeps no dangling main window,
    // and the quit message ends the message loop.
    if (thread != nullptr && thread->m_pMainWnd == this)
    {
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    if (!m_bCreating) // else the caller of Create still owns the object
        delete this;
}
