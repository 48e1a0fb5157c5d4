/*
 * Ties window handles to C++ objects and turns each message into a search of the object's tables.
 * CreateEx announces the object in t_creating, and a CBT hook calls Bind while the window is being
 * made; SubclassWindow calls Bind on an existing window. From then on StaticWindowProc finds the
 * object, records the message in t_current and calls WindowProc, which falls back to the previous
 * procedure when no table takes the message. WM_NCDESTROY ends the binding. The thread_local slots
 * are saved and restored around nested creations and nested messages, so inner ones do not disturb
 * outer ones.
 */
#include "platform/classlib/wnd.h"

#include "platform/classlib/handle_map.h"
#include "platform/classlib/menu_drawer.h"

#include <vector>

namespace
{
// The object whose window is being made on this thread, until the creation binds it.
thread_local CWnd* t_creating = nullptr;
// The hook of the innermost CCreationScope on this thread; CreationHook needs it to pass the call
// on.
thread_local HHOOK t_creationHook = nullptr;
// The message being handled, for Default().
thread_local MSG t_current = {};

const char kDefaultClass[] = "ClassLibWnd";
// The procedure that was current before ours, for as long as ours stays in the window's chain
// (after an unsubclassing that could not take ours out, it still forwards everything there).
const char kPrevProcProperty[] = "ClassLibPrevProc";

// Depth first: a child gets the message before its own children do, and parent itself does not get
// it.
void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, bool deep)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        ::SendMessageA(child, message, wParam, lParam);
        if (deep)
            SendToDescendants(child, message, wParam, lParam, true);
    }
}

// Null means that our procedure is not in the window's chain; SubclassWindow and StaticWindowProc
// both rely on that.
WNDPROC PreviousProcedure(HWND hwnd)
{
    return reinterpret_cast<WNDPROC>(::GetPropA(hwnd, kPrevProcProperty));
}

// A class of this library: the default procedure until a window is bound.
ATOM RegisterLibraryClass(const char* name, UINT style, HBRUSH background)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcA;
    // CreateEx and UnregisterWindowClass name the same module. A class belongs to the module that
    // registered it, so the three must agree.
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return ::RegisterClassExA(&wc);
}
} // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd()
{
    // Only CWnd's own handling is left here; classes with tables destroyed it earlier.
    ReleaseOnDestruction();
}

void CWnd::ReleaseOnDestruction()
{
    // Nothing to do for an object that never had a window or whose window is already gone, so a
    // second call from a base destructor does no harm.
    if (m_hWnd == nullptr)
        return;
    if (m_binding == Binding::Created)
    {
        // Set before the call because WM_NCDESTROY arrives inside ::DestroyWindow.
        // StaticWindowProc then unbinds the object, clears the flag and skips PostNcDestroy, which
        // could otherwise delete an object already in its destructor.
        m_destroyedByDestructor = true;
        if (::DestroyWindow(m_hWnd))
            return;
        // The window lives on, so a later WM_NCDESTROY must not find the flag still set.
        m_destroyedByDestructor = false;
    }
    // A subclassed window, or one of another thread: cut loose.
    UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    return hwnd == nullptr ? nullptr : handle_map::Find(hwnd);
}

const char* CWnd::DefaultClassName()
{
    // The static runs the registration once, on the first call. A failure is remembered too: the
    // atom stays 0 and each later call returns null.
    static const ATOM atom =
        RegisterLibraryClass(kDefaultClass, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return atom != 0 ? kDefaultClass : nullptr;
}

bool CWnd::RegisterWindowClass(const char* name, UINT style)
{
    return RegisterLibraryClass(name, style, nullptr) != 0;
}

bool CWnd::UnregisterWindowClass(const char* name)
{
    return ::UnregisterClassA(name, ::GetModuleHandleA(nullptr)) != FALSE;
}

// The order matters. The handle and the map entry come first so that PreSubclassWindow can use the
// object as a bound window, and the procedure is swapped last, so messages sent from
// PreSubclassWindow still reach the old one. The property keeps the old procedure reachable from
// the handle alone, for the time after the object has let go.
void CWnd::Bind(HWND hwnd, Binding binding)
{
    m_hWnd = hwnd;
    m_binding = binding;
    handle_map::Add(hwnd, this);
    PreSubclassWindow();
    m_prevWndProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWindowProc)));
    ::SetPropA(hwnd, kPrevProcProperty, reinterpret_cast<HANDLE>(m_prevWndProc));
}

// The map entry goes first, while m_hWnd still names it. m_destroyedByDestructor is left alone on
// purpose: StaticWindowProc reads it after this call.
void CWnd::Unbind()
{
    handle_map::Remove(m_hWnd);
    m_hWnd = nullptr;
    m_prevWndProc = nullptr;
    m_binding = Binding::None;
    m_trackingMouseLeave = false;
}

LRESULT CALLBACK CWnd::CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND comes before the window's first message, so a table can handle even
    // WM_NCCREATE.
    if (code == HCBT_CREATEWND && t_creating != nullptr)
    {
        CWnd* wnd = t_creating;
        // Emptied before Bind, so that one announcement binds one window. Children made while this
        // window handles WM_CREATE would otherwise be bound to the same object.
        t_creating = nullptr;
        wnd->Bind(reinterpret_cast<HWND>(wParam), Binding::Created);
    }
    return ::CallNextHookEx(t_creationHook, code, wParam, lParam);
}

CWnd::CCreationScope::CCreationScope(CWnd& wnd)
    : m_outerHook(t_creationHook), m_outerCreating(t_creating)
{
    // Hooks the calling thread only. The outer values were saved in the initializer list, so an
    // object created inside another's creation leaves the outer announcement intact.
    t_creationHook =
        ::SetWindowsHookExA(WH_CBT, &CWnd::CreationHook, nullptr, ::GetCurrentThreadId());
    t_creating = &wnd;
}

CWnd::CCreationScope::~CCreationScope()
{
    ::UnhookWindowsHookEx(t_creationHook);
    t_creationHook = m_outerHook;
    t_creating = m_outerCreating;
}

// Covers a creation that was refused after the hook had bound the handle. No WM_NCDESTROY came to
// unbind it, and the object would keep a dead handle and refuse another CreateEx.
void CWnd::AbandonFailedCreation(HWND made)
{
    if (made == nullptr && m_hWnd != nullptr)
        Unbind();
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, HWND parent, UINT_PTR idOrMenu, void* param)
{
    // One object holds one window at a time; a second creation would lose the first handle.
    if (m_hWnd != nullptr)
        return false;
    if (className == nullptr)
        className = DefaultClassName();
    HWND hwnd = nullptr;
    {
        // The block keeps the hook in place just for this one call, so windows made later on the
        // thread are not affected.
        CCreationScope scope(*this);
        // The rectangle gives edges and the call wants sizes: {10, 20, 110, 70} becomes position
        // 10, 20, width 100 and height 50.
        hwnd = ::CreateWindowExA(exStyle, className, windowName, style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent,
                                 reinterpret_cast<HMENU>(idOrMenu), ::GetModuleHandleA(nullptr),
                                 param);
    }
    AbandonFailedCreation(hwnd);
    return hwnd != nullptr;
}

bool CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id)
{
    // For a child window the menu argument carries the control id, which is why id is passed in
    // that place.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect,
                    parent != nullptr ? parent->m_hWnd : nullptr, id);
}

bool CWnd::CreateMessageWindow(const char* className, const char* windowName)
{
    RECT none = {0, 0, 0, 0};
    return CreateEx(0, className, windowName, 0, none, HWND_MESSAGE, 0);
}

bool CWnd::DestroyWindow()
{
    // PostNcDestroy may have deleted the object by the time ::DestroyWindow returns, so no member
    // may be used after the call.
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd) != FALSE;
}

bool CWnd::SubclassWindow(HWND hwnd)
{
    // A window whose chain still holds our procedure (unbound) cannot be bound again.
    if (m_hWnd != nullptr || hwnd == nullptr || FromHandlePermanent(hwnd) != nullptr ||
        PreviousProcedure(hwnd) != nullptr)
        return false;
    // Marked as Subclassed, the window outlives the object: destruction unsubclasses it and does
    // not destroy it.
    Bind(hwnd, Binding::Subclassed);
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    // A missing control gives a null handle, which SubclassWindow refuses.
    return parent != nullptr && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    // Kept in a local because Unbind clears m_hWnd and the caller gets the handle back.
    HWND hwnd = m_hWnd;
    if (hwnd == nullptr)
        return nullptr;
    // Only while ours is current: a procedure put over ours (SetWindowSubclass, a skin) keeps
    // calling ours, which then forwards to the previous one.
    WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    // When another procedure lies over ours, the property stays. StaticWindowProc then uses it to
    // forward messages, and SubclassWindow uses it to refuse the window.
    if (current == &CWnd::StaticWindowProc)
    {
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_prevWndProc));
        ::RemovePropA(hwnd, kPrevProcProperty);
    }
    Unbind();
    return hwnd;
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = handle_map::Find(hwnd);
    if (wnd == nullptr)
    {
        // No object is bound, but something above us may still call this procedure. The property
        // leads on to the previous one, and is removed at WM_NCDESTROY, before the final forward.
        WNDPROC previous = PreviousProcedure(hwnd);
        if (previous == nullptr)
            return ::DefWindowProcA(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            ::RemovePropA(hwnd, kPrevProcProperty);
        return ::CallWindowProcA(previous, hwnd, message, wParam, lParam);
    }
    // Handlers often send messages that come back through here. With the outer message restored, a
    // WM_PAINT handler that first sends WM_SETTEXT still gets WM_PAINT processing from Default().
    MSG outer = t_current;
    t_current = MSG{hwnd, message, wParam, lParam, 0, {}};
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    t_current = outer;
    // For other messages wnd is not touched after WindowProc, because a handler may have deleted
    // the object. The handle test skips an object that gave up the window while handling this
    // message.
    if (message == WM_NCDESTROY && wnd->m_hWnd == hwnd)
    {
        // The previous procedure has seen the message; put it back for anything after us,
        // unless someone subclassed the window over us.
        WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
        if (current == &CWnd::StaticWindowProc)
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wnd->m_prevWndProc));
        ::RemovePropA(hwnd, kPrevProcProperty);
        // Comes before PostNcDestroy, so that an object deleting itself there holds no window any
        // more.
        wnd->Unbind();
        // A destructor that destroys its window must not have the object deleted again.
        if (wnd->m_destroyedByDestructor)
            wnd->m_destroyedByDestructor = false;
        else
            wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND)
    {
        // Windows expects 0 for a handled command, and command handlers supply no result of their
        // own.
        result = 0;
        return OnCommand(wParam, lParam);
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    // TrackMouseEvent reports one leave per request. The flag avoids asking on each move, and
    // WM_MOUSELEAVE clears it so that the next move asks again. Windows without a WM_MOUSELEAVE
    // entry are not tracked.
    if (message == WM_MOUSEMOVE && !m_trackingMouseLeave && HasTableEntry(WM_MOUSELEAVE))
    {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_trackingMouseLeave = ::TrackMouseEvent(&track) != FALSE;
    }
    else if (message == WM_MOUSELEAVE)
    {
        m_trackingMouseLeave = false;
    }
    CMsgCall call{message, wParam, lParam, 0};
    // The colour messages share one table key, while call.message keeps the real one.
    UINT key = IsCtlColorMessage(message) ? kCtlColorAny : message;
    if (DispatchToTables(key, 0, 0, call))
    {
        result = call.result;
        return true;
    }
    // Without a handler of the parent's own, owner-draw and colour messages go to the control.
    if (IsCtlColorMessage(message) || message == WM_DRAWITEM || message == WM_MEASUREITEM)
        return ReflectToChild(message, wParam, lParam, result);
    return false;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND control = reinterpret_cast<HWND>(lParam);
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    // A control handle in lParam marks a control's notification, and the control itself is asked
    // before the parent's tables. An accelerator for id 100 has no handle and a high word of 1;
    // its code becomes 0, so the entry for menu item 100 serves it too.
    if (control != nullptr)
    {
        CWnd* child = FromHandlePermanent(control);
        LRESULT ignored = 0;
        if (child != nullptr && child->OnChildNotify(WM_COMMAND, wParam, lParam, ignored))
            return true;
    }
    else
    {
        code = 0; // menus (0) and accelerators (1) share the command entries
    }
    CMsgCall call{WM_COMMAND, wParam, lParam, 0};
    return OnCmdMsg(id, code, call);
}

bool CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr)
        return false;
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child != nullptr && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return true;
    CMsgCall call{WM_NOTIFY, wParam, lParam, 0};
    // The entry is looked up by notification code and control id. result stays untouched when none
    // is found, and WindowProc goes on to the default procedure.
    if (!DispatchToTables(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), call))
        return false;
    result = call.result;
    return true;
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<const NMHDR*>(lParam)->code;
    // The offset keeps reflected entries apart from the control's own: a WM_COMMAND from this
    // control is searched as kReflectBase + WM_COMMAND. The id is 0 because the control is already
    // known.
    UINT key = kReflectBase + (IsCtlColorMessage(message) ? kCtlColorAny : message);
    CMsgCall call{kReflectBase + message, wParam, lParam, 0};
    if (!DispatchToTables(key, code, 0, call))
        return false;
    result = call.result;
    return true;
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND control = nullptr;
    if (IsCtlColorMessage(message))
    {
        control = reinterpret_cast<HWND>(lParam);
    }
    else if (message == WM_DRAWITEM)
    {
        DRAWITEMSTRUCT* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For menus hwndItem holds the menu handle, not a window, so it must not reach the handle
        // map.
        if (item->CtlType == ODT_MENU)
        {
            CMenuDrawer* drawer = CMenuDrawer::FromMenu(reinterpret_cast<HMENU>(item->hwndItem));
            if (drawer == nullptr)
                return false;
            drawer->DrawItem(item);
            result = TRUE;
            return true;
        }
        control = item->hwndItem;
    }
    else if (message == WM_MEASUREITEM)
    {
        MEASUREITEMSTRUCT* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType == ODT_MENU)
        {
            // The measure structure carries no menu or window handle. A menu's drawer is found
            // through the item data, a control through its id below.
            CMenuDrawer* drawer = CMenuDrawer::FromItemData(item->itemData);
            if (drawer == nullptr)
                return false;
            drawer->MeasureItem(item);
            result = TRUE;
            return true;
        }
        control = ::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID));
    }
    // A control without an object cannot answer, and a message that names this very window is not
    // reflected to it.
    CWnd* child = FromHandlePermanent(control);
    return child != nullptr && child != this &&
           child->OnChildNotify(message, wParam, lParam, result);
}

HBRUSH CWnd::OnCtlColor(HDC, HWND, UINT)
{
    // The arguments are ignored in favour of the message being handled, so this must be called
    // while a WM_CTLCOLOR* message is being processed.
    const MSG& msg = t_current;
    LRESULT result = 0;
    if (ReflectToChild(msg.message, msg.wParam, msg.lParam, result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

LRESULT CWnd::Default()
{
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a subclassed control this is the control's own procedure, without which it would lose
    // its built-in behaviour.
    if (m_prevWndProc != nullptr)
        return ::CallWindowProcA(m_prevWndProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    // ::GetParent returns the owner of a popup, so the walk goes on from a dialog to its owner.
    // The object of stop is still asked before the walk ends; a message without a window asks
    // nobody.
    for (HWND hwnd = msg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd))
    {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (hwnd == stop)
            break;
    }
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const
{
    SendToDescendants(m_hWnd, message, wParam, lParam, deep != FALSE);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse)
{
    return ::SetTimer(m_hWnd, id, elapse, nullptr);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

CWnd* CWnd::GetParent() const
{
    return FromHandlePermanent(::GetParent(m_hWnd));
}

std::string CWnd::GetWindowText() const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    // One extra byte for the terminating zero. The reported length may exceed the real one, so the
    // string is cut to the count actually copied.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    int copied = ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    return std::string(text.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

RECT CWnd::GetClientRect() const
{
    RECT rect = {};
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetWindowRect() const
{
    RECT rect = {};
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    LONG_PTR style = GetStyle();
    // Bits are removed first, so a bit in both masks ends up set. Style 0x50000000 with remove
    // 0x10000000 and add 0x00800000 becomes 0x40800000.
    LONG_PTR changed = (style & ~static_cast<LONG_PTR>(remove)) | static_cast<LONG_PTR>(add);
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, changed);
    // Some style changes show only after a SetWindowPos call, for example with SWP_FRAMECHANGED.
    // Size, position, z-order and activation are left as they are.
    if (swpFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}
