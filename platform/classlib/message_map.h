#pragma once
// Message tables: one static table per class, chained to the base class's table. Each entry
// binds a message (or a command id, or a control notification) to a handler through a thunk
// generated for the handler's one signature.

#include <windows.h>

#include <type_traits>

class CCmdTarget;
class CCmdUI;

// One message on its way through the tables.
struct CMsgCall
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// Calls one handler; false means the handler left the message to the next table or the parent.
using MsgThunk = bool (*)(CCmdTarget& target, CMsgCall& call);

struct CMsgEntry
{
    UINT message; // window message; kReflectBase + message for reflected ones
    UINT code;    // notification code of WM_COMMAND and WM_NOTIFY entries
    UINT idFirst; // control or command id range of WM_COMMAND and WM_NOTIFY entries
    UINT idLast;
    MsgThunk thunk;
};

struct CMsgMap
{
    const CMsgMap* base;
    const CMsgEntry* entries; // ends with an entry whose thunk is null
};

// Reflected messages come back to the control under this offset.
constexpr UINT kReflectBase = 0x2000;
// Stands for the seven WM_CTLCOLOR* messages in tables.
constexpr UINT kCtlColorAny = 0x0019;
// The code of update-command-UI entries: lParam of the call is the CCmdUI. Above every 16-bit
// notification code, so that it meets no control's notification.
constexpr UINT kCnUpdateCommandUI = 0x10000;
// A call of this message only asks whether an entry matches; no handler runs.
constexpr UINT kTableProbe = 0xFFFFFFFF;

inline bool IsCtlColorMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The CTLCOLOR_* type of a WM_CTLCOLOR* message.
inline UINT CtlColorType(UINT message)
{
    return message - WM_CTLCOLORMSGBOX;
}

namespace msgmap
{
template <typename F> struct MemberTraits;
template <typename C, typename R, typename... A> struct MemberTraits<R (C::*)(A...)>
{
    using Class = C;
};
template <auto F> using ClassOf = typename MemberTraits<decltype(F)>::Class;

template <auto F> ClassOf<F>& Self(CCmdTarget& target)
{
    return static_cast<ClassOf<F>&>(target);
}

inline POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// LRESULT fn(WPARAM, LPARAM)
template <auto F> bool Message(CCmdTarget& t, CMsgCall& c)
{
    c.result = (Self<F>(t).*F)(c.wParam, c.lParam);
    return true;
}
// void fn()
template <auto F> bool Void(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)();
    c.result = 0;
    return true;
}
// BOOL fn(): FALSE passes the message on (reflected notifications then reach the parent)
template <auto F> bool VoidEx(CCmdTarget& t, CMsgCall& c)
{
    c.result = 0;
    return (Self<F>(t).*F)() != FALSE;
}
// void fn(UINT id)
template <auto F> bool CommandRange(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(LOWORD(c.wParam));
    c.result = 0;
    return true;
}
// void fn(NMHDR*, LRESULT*)
template <auto F> bool Notify(CCmdTarget& t, CMsgCall& c)
{
    LRESULT result = 0;
    (Self<F>(t).*F)(reinterpret_cast<NMHDR*>(c.lParam), &result);
    c.result = result;
    return true;
}
// BOOL fn(NMHDR*, LRESULT*)
template <auto F> bool NotifyEx(CCmdTarget& t, CMsgCall& c)
{
    LRESULT result = 0;
    BOOL handled = (Self<F>(t).*F)(reinterpret_cast<NMHDR*>(c.lParam), &result);
    c.result = result;
    return handled != FALSE;
}
// HBRUSH fn(HDC, HWND control, UINT ctlColorType)
template <auto F> bool CtlColor(CCmdTarget& t, CMsgCall& c)
{
    HBRUSH brush = (Self<F>(t).*F)(reinterpret_cast<HDC>(c.wParam),
                                   reinterpret_cast<HWND>(c.lParam), CtlColorType(c.message));
    c.result = reinterpret_cast<LRESULT>(brush);
    return true;
}
// HBRUSH fn(HDC, UINT ctlColorType), on the control; null leaves the colours to the parent
template <auto F> bool CtlColorReflect(CCmdTarget& t, CMsgCall& c)
{
    HBRUSH brush =
        (Self<F>(t).*F)(reinterpret_cast<HDC>(c.wParam), CtlColorType(c.message - kReflectBase));
    c.result = reinterpret_cast<LRESULT>(brush);
    return brush != nullptr;
}
// void fn(DRAWITEMSTRUCT*), on the control
template <auto F> bool DrawItemReflect(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(reinterpret_cast<DRAWITEMSTRUCT*>(c.lParam));
    c.result = TRUE;
    return true;
}
// void fn(MEASUREITEMSTRUCT*), on the control
template <auto F> bool MeasureItemReflect(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(reinterpret_cast<MEASUREITEMSTRUCT*>(c.lParam));
    c.result = TRUE;
    return true;
}
// int fn(CREATESTRUCT*): -1 fails the creation
template <auto F> bool Create(CCmdTarget& t, CMsgCall& c)
{
    c.result = (Self<F>(t).*F)(reinterpret_cast<CREATESTRUCT*>(c.lParam));
    return true;
}
// BOOL fn(HDC)
template <auto F> bool EraseBkgnd(CCmdTarget& t, CMsgCall& c)
{
    c.result = (Self<F>(t).*F)(reinterpret_cast<HDC>(c.wParam));
    return true;
}
// void fn(UINT_PTR id)
template <auto F> bool Timer(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(static_cast<UINT_PTR>(c.wParam));
    c.result = 0;
    return true;
}
// void fn(UINT type, int cx, int cy)
template <auto F> bool Size(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(c.lParam)),
                    static_cast<short>(HIWORD(c.lParam)));
    c.result = 0;
    return true;
}
// void fn(UINT keyFlags, POINT clientPoint)
template <auto F> bool Mouse(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(static_cast<UINT>(c.wParam), PointOf(c.lParam));
    c.result = 0;
    return true;
}
// void fn(CCmdUI*)
template <auto F> bool UpdateCommandUI(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(reinterpret_cast<CCmdUI*>(c.lParam));
    c.result = 0;
    return true;
}
// void fn(UINT id, CCmdUI*)
template <auto F> bool UpdateCommandUIRange(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(LOWORD(c.wParam), reinterpret_cast<CCmdUI*>(c.lParam));
    c.result = 0;
    return true;
}
// void fn(UINT id, NMHDR*, LRESULT*)
template <auto F> bool NotifyRange(CCmdTarget& t, CMsgCall& c)
{
    LRESULT result = 0;
    NMHDR* header = reinterpret_cast<NMHDR*>(c.lParam);
    (Self<F>(t).*F)(static_cast<UINT>(header->idFrom), header, &result);
    c.result = result;
    return true;
}
// BOOL fn(HWND sender, COPYDATASTRUCT*)
template <auto F> bool CopyData(CCmdTarget& t, CMsgCall& c)
{
    c.result = (Self<F>(t).*F)(reinterpret_cast<HWND>(c.wParam),
                               reinterpret_cast<COPYDATASTRUCT*>(c.lParam));
    return true;
}
// void fn(UINT key, UINT repeatCount, UINT flags), for key and character messages
template <auto F> bool Key(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    c.result = 0;
    return true;
}
// BOOL fn(HWND window, UINT hitTest, UINT mouseMessage)
template <auto F> bool SetCursor(CCmdTarget& t, CMsgCall& c)
{
    c.result =
        (Self<F>(t).*F)(reinterpret_cast<HWND>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return true;
}
// void fn(UINT code, UINT position, HWND scrollBar)
template <auto F> bool Scroll(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)),
                    reinterpret_cast<HWND>(c.lParam));
    c.result = 0;
    return true;
}
// void fn(WINDOWPOS*)
template <auto F> bool WindowPos(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(reinterpret_cast<WINDOWPOS*>(c.lParam));
    c.result = 0;
    return true;
}
// void fn(UINT state, HWND other, BOOL minimized)
template <auto F> bool Activate(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(LOWORD(c.wParam), reinterpret_cast<HWND>(c.lParam), HIWORD(c.wParam) != 0);
    c.result = 0;
    return true;
}
// void fn(HWND other), for focus messages
template <auto F> bool Focus(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(reinterpret_cast<HWND>(c.wParam));
    c.result = 0;
    return true;
}

// A window still alive when its object goes is destroyed while the whole object exists: each
// class with a table holds one of these as its last member (DECLARE_MESSAGE_MAP), and the most
// derived one's runs first, after the class's destructor body and before its other members go.
class CDestroyGuard
{
public:
    explicit CDestroyGuard(CCmdTarget* owner) : m_owner(owner) {}
    CDestroyGuard(const CDestroyGuard&) = delete;
    CDestroyGuard& operator=(const CDestroyGuard&) = delete;
    inline ~CDestroyGuard();

private:
    CCmdTarget* m_owner;
};

// The class of a table, for the check that a table names its class's real base: the nearest
// table above the class must be the base's own or the one the base inherits.
template <typename C> struct TableTag
{
};
struct AnyClass
{
};
template <typename C, typename B, typename TableAboveClass, typename TableOfBase> struct BaseTable
{
    static_assert(std::is_base_of_v<B, C>, "BEGIN_MESSAGE_MAP names a class that is not a base");
    static_assert(std::is_same_v<TableAboveClass, TableOfBase>,
                  "BEGIN_MESSAGE_MAP names a base above the nearest base with a message table");
    static const CMsgMap* Map() { return B::GetThisMessageMap(); }
};

// void fn(WPARAM, LPARAM), for thread messages
template <auto F> bool ThreadMessage(CCmdTarget& t, CMsgCall& c)
{
    (Self<F>(t).*F)(c.wParam, c.lParam);
    c.result = 0;
    return true;
}
} // namespace msgmap

// In the class body; the class continues in private access after it.
// Put it after the members its handlers use (best last): a window still alive when the object
// goes is destroyed right after the destructor body, with these members still there.
#define DECLARE_MESSAGE_MAP(theClass)                                                              \
private:                                                                                           \
    using ThisClass = theClass;                                                                    \
    msgmap::CDestroyGuard m_classLibDestroyGuard{this};                                            \
    template <typename Q, std::enable_if_t<!std::is_same_v<Q, theClass>, int> = 0>                 \
    friend msgmap::TableTag<theClass> ClassLibTableAbove(const theClass*, const Q*)                \
    {                                                                                              \
        return {};                                                                                 \
    }                                                                                              \
    static const CMsgEntry s_messageEntries[];                                                     \
    static const CMsgMap s_messageMap;                                                             \
                                                                                                   \
protected:                                                                                         \
    const CMsgMap* GetMessageMap() const override                                                  \
    {                                                                                              \
        return &s_messageMap;                                                                      \
    }                                                                                              \
                                                                                                   \
public:                                                                                            \
    static const CMsgMap* GetThisMessageMap()                                                      \
    {                                                                                              \
        return &s_messageMap;                                                                      \
    }                                                                                              \
                                                                                                   \
private:

// In the class's source file.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const CMsgMap theClass::s_messageMap = {                                                       \
        msgmap::BaseTable<theClass, baseClass,                                                     \
                          decltype(ClassLibTableAbove(static_cast<const theClass*>(nullptr),       \
                                                      static_cast<const theClass*>(nullptr))),     \
                          decltype(ClassLibTableAbove(                                             \
                              static_cast<const baseClass*>(nullptr),                              \
                              static_cast<const msgmap::AnyClass*>(nullptr)))>::Map(),             \
        theClass::s_messageEntries};                                                               \
    const CMsgEntry theClass::s_messageEntries[] = {
#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, nullptr                                                                        \
    }                                                                                              \
    }                                                                                              \
    ;

#define ON_MESSAGE(msg, fn) {msg, 0, 0, 0, &msgmap::Message<&ThisClass::fn>},
#define ON_THREAD_MESSAGE(msg, fn) {msg, 0, 0, 0, &msgmap::ThreadMessage<&ThisClass::fn>},
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, id, id, &msgmap::Void<&ThisClass::fn>},
#define ON_COMMAND_RANGE(first, last, fn)                                                          \
    {WM_COMMAND, 0, first, last, &msgmap::CommandRange<&ThisClass::fn>},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, code, id, id, &msgmap::Void<&ThisClass::fn>},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_NOTIFY(code, id, fn)                                                                    \
    {WM_NOTIFY, static_cast<UINT>(code), id, id, &msgmap::Notify<&ThisClass::fn>},
#define ON_CONTROL_REFLECT(code, fn)                                                               \
    {kReflectBase + WM_COMMAND, code, 0, 0, &msgmap::Void<&ThisClass::fn>},
#define ON_CONTROL_REFLECT_EX(code, fn)                                                            \
    {kReflectBase + WM_COMMAND, code, 0, 0, &msgmap::VoidEx<&ThisClass::fn>},
#define ON_NOTIFY_REFLECT(code, fn)                                                                \
    {kReflectBase + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &msgmap::Notify<&ThisClass::fn>},
#define ON_NOTIFY_REFLECT_EX(code, fn)                                                             \
    {kReflectBase + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &msgmap::NotifyEx<&ThisClass::fn>},
#define ON_WM_CTLCOLOR() {kCtlColorAny, 0, 0, 0, &msgmap::CtlColor<&ThisClass::OnCtlColor>},
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    {kReflectBase + kCtlColorAny, 0, 0, 0, &msgmap::CtlColorReflect<&ThisClass::CtlColor>},
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    {kReflectBase + WM_DRAWITEM, 0, 0, 0, &msgmap::DrawItemReflect<&ThisClass::DrawItem>},
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    {kReflectBase + WM_MEASUREITEM, 0, 0, 0, &msgmap::MeasureItemReflect<&ThisClass::MeasureItem>},
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, &msgmap::Create<&ThisClass::OnCreate>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, &msgmap::Void<&ThisClass::OnDestroy>},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, &msgmap::Void<&ThisClass::OnPaint>},
#define ON_WM_ERASEBKGND() {WM_ERASEBKGND, 0, 0, 0, &msgmap::EraseBkgnd<&ThisClass::OnEraseBkgnd>},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, &msgmap::Timer<&ThisClass::OnTimer>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, &msgmap::Size<&ThisClass::OnSize>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, 0, &msgmap::Mouse<&ThisClass::OnMouseMove>},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, &msgmap::Mouse<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, &msgmap::Mouse<&ThisClass::OnLButtonUp>},
#define ON_WM_LBUTTONDBLCLK()                                                                      \
    {WM_LBUTTONDBLCLK, 0, 0, 0, &msgmap::Mouse<&ThisClass::OnLButtonDblClk>},
#define ON_WM_RBUTTONDOWN() {WM_RBUTTONDOWN, 0, 0, 0, &msgmap::Mouse<&ThisClass::OnRButtonDown>},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, &msgmap::Mouse<&ThisClass::OnRButtonUp>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, &msgmap::Void<&ThisClass::OnClose>},
#define ON_WM_COPYDATA() {WM_COPYDATA, 0, 0, 0, &msgmap::CopyData<&ThisClass::OnCopyData>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, &msgmap::Key<&ThisClass::OnKeyDown>},
#define ON_WM_KEYUP() {WM_KEYUP, 0, 0, 0, &msgmap::Key<&ThisClass::OnKeyUp>},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, &msgmap::Key<&ThisClass::OnChar>},
#define ON_WM_SYSKEYDOWN() {WM_SYSKEYDOWN, 0, 0, 0, &msgmap::Key<&ThisClass::OnSysKeyDown>},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, 0, &msgmap::SetCursor<&ThisClass::OnSetCursor>},
// The layer starts the leave tracking at each window's first mouse move after it entered.
#define ON_WM_MOUSELEAVE() {WM_MOUSELEAVE, 0, 0, 0, &msgmap::Void<&ThisClass::OnMouseLeave>},
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, &msgmap::Scroll<&ThisClass::OnHScroll>},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, &msgmap::Scroll<&ThisClass::OnVScroll>},
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    {WM_WINDOWPOSCHANGING, 0, 0, 0, &msgmap::WindowPos<&ThisClass::OnWindowPosChanging>},
#define ON_WM_ACTIVATE() {WM_ACTIVATE, 0, 0, 0, &msgmap::Activate<&ThisClass::OnActivate>},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, &msgmap::Focus<&ThisClass::OnSetFocus>},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, &msgmap::Focus<&ThisClass::OnKillFocus>},
#define ON_CONTROL_RANGE(code, first, last, fn)                                                    \
    {WM_COMMAND, code, first, last, &msgmap::CommandRange<&ThisClass::fn>},
#define ON_NOTIFY_RANGE(code, first, last, fn)                                                     \
    {WM_NOTIFY, static_cast<UINT>(code), first, last, &msgmap::NotifyRange<&ThisClass::fn>},
// void fn(CCmdUI*): sets the state of a menu item or bar control before it is shown
#define ON_UPDATE_COMMAND_UI(id, fn)                                                               \
    {WM_COMMAND, kCnUpdateCommandUI, id, id, &msgmap::UpdateCommandUI<&ThisClass::fn>},
// void fn(UINT id, CCmdUI*)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn)                                                \
    {WM_COMMAND, kCnUpdateCommandUI, first, last, &msgmap::UpdateCommandUIRange<&ThisClass::fn>},
