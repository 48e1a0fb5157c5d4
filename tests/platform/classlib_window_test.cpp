/*
 * Exercises the window class layer against real windows: message tables, command routing,
 * reflection, subclassing, timers, pre-translation, thread messages and owner-drawn menus. The
 * small window, control and thread classes count or log what their handlers receive, and the tests
 * compare those records with what they sent. A message sent within one thread is handled before
 * SendMessage returns, so its effect can be checked at once. Posted messages and timers need a
 * CWinThread loop, which ends when a handler or the test posts a quit message. Child objects are
 * declared after their parents, so they are destructed first.
 */
#include "platform/classlib/common_controls.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/menu_drawer.h"
#include "platform/classlib/user_objects.h"
#include "platform/classlib/win_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr UINT kMsgA = WM_APP + 1;
constexpr UINT kMsgB = WM_APP + 2;
// No table in the tests has an entry for this one, so it falls through to the default handling,
// which answers 0.
constexpr UINT kMsgUnhandled = WM_APP + 3;
constexpr UINT kPanelId = 500;
constexpr UINT kButtonId = 501;
constexpr UINT kStaticId = 502;
constexpr UINT kEditId = 503;

// Left, top, right and bottom, so 400 by 300 pixels. The pre-translation test also gives it to a
// child panel, where it counts from the parent's client area.
const RECT kFrameRect = {50, 50, 450, 350};
const RECT kChildRect = {10, 10, 200, 60};

// Logs its message and command handlers in m_calls in the order they run. The results 11 and 12
// differ from the 22 of CDerivedWnd, so the value a SendMessage returns tells which table
// answered.
class CBaseWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    int m_created = 0;

protected:
    // Returning 0 lets the creation go on; -1 would make the system destroy the window and the
    // creation fail.
    int OnCreate(CREATESTRUCT*)
    {
        ++m_created;
        return 0;
    }
    LRESULT OnA(WPARAM w, LPARAM)
    {
        m_calls.push_back("base A " + std::to_string(w));
        return 11;
    }
    LRESULT OnB(WPARAM, LPARAM)
    {
        m_calls.push_back("base B");
        return 12;
    }
    void OnSave() { m_calls.push_back("base save"); }

    DECLARE_MESSAGE_MAP(CBaseWnd)
};

// The second argument names the class whose table is searched next when this one has no entry.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_CREATE()
ON_MESSAGE(kMsgA, OnA)
ON_MESSAGE(kMsgB, OnB)
ON_COMMAND(100, OnSave)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd
{
protected:
    // Needs neither the base handler's name nor a virtual function: the derived table finds it by
    // message number.
    LRESULT OnB2(WPARAM, LPARAM)
    {
        m_calls.push_back("derived B");
        return 22;
    }
    // Gets the command id as an argument, because one table entry serves the six ids 200 to 205.
    void OnRange(UINT id) { m_calls.push_back("range " + std::to_string(id)); }

    DECLARE_MESSAGE_MAP(CDerivedWnd)
};

// This table is searched before the base's, so its kMsgB entry hides the one of CBaseWnd, while
// kMsgA and command 100 still chain through.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_MESSAGE(kMsgB, OnB2)
ON_COMMAND_RANGE(200, 205, OnRange)
END_MESSAGE_MAP()

TEST(ClassLibWindow, TablesDispatchAndChainToTheBase)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_OVERLAPPEDWINDOW, kFrameRect, nullptr, 0));
    EXPECT_EQ(wnd.m_created, 1); // bound before WM_CREATE
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd), &wnd);
    EXPECT_EQ(wnd.SendMessage(kMsgA, 7), 11);
    EXPECT_EQ(wnd.SendMessage(kMsgB), 22);
    EXPECT_EQ(wnd.SendMessage(kMsgUnhandled), 0);
    // kMsgA has no entry in the derived table and reaches the base with its wParam 7. kMsgB stops
    // at the derived entry, so "base B" must not appear.
    std::vector<std::string> expected = {"base A 7", "derived B"};
    EXPECT_EQ(wnd.m_calls, expected);
    // Copied out first, because the object's handle is null after DestroyWindow and the last
    // lookup needs the old value.
    HWND hwnd = wnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(ClassLibWindow, DestructorDestroysTheWindow)
{
    HWND hwnd = nullptr;
    {
        CBaseWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_POPUP, kFrameRect, nullptr, 0));
        // Kept outside the scope, so the system can still be asked about the window once its
        // object is gone.
        hwnd = wnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

// A command target outside the window tree, asked first by the routing window.
class CRouteTarget : public CCmdTarget
{
public:
    int m_saved = 0;

protected:
    void OnSave() { ++m_saved; }
    DECLARE_MESSAGE_MAP(CRouteTarget)
};

BEGIN_MESSAGE_MAP(CRouteTarget, CCmdTarget)
ON_COMMAND(300, OnSave)
END_MESSAGE_MAP()

class CRoutingWnd : public CDerivedWnd
{
public:
    CRouteTarget m_target;
    int m_clicks = 0;

    // The || stops at the first taker. Command 300 is taken by m_target and never reaches the
    // window's tables; command 100 is refused there and goes on to the window. Although the second
    // call names CDerivedWnd, the lookup still finds the entries of CRoutingWnd itself, as the
    // button click in the test shows.
    bool OnCmdMsg(UINT id, UINT code, CMsgCall& call) override
    {
        return m_target.OnCmdMsg(id, code, call) || CDerivedWnd::OnCmdMsg(id, code, call);
    }

protected:
    void OnButton() { ++m_clicks; }
    DECLARE_MESSAGE_MAP(CRoutingWnd)
};

BEGIN_MESSAGE_MAP(CRoutingWnd, CDerivedWnd)
ON_BN_CLICKED(kButtonId, OnButton)
END_MESSAGE_MAP()

TEST(ClassLibWindow, CommandsRouteThroughTargetsTablesAndControls)
{
    CRoutingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_OVERLAPPEDWINDOW, kFrameRect, nullptr, 0));
    CButton button;
    // The button has to be a child of wnd, since it sends its BN_CLICKED to its parent as a
    // WM_COMMAND with kButtonId in the low word.
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_PUSHBUTTON, kChildRect, &wnd, kButtonId));

    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0)); // menu, base table
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 1)); // accelerator, same entry
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(203, 0)); // range in the derived table
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0)); // routed target
    // One past the end of the range 200 to 205, which includes both of its ends.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(206, 0)); // nobody's
    button.SendMessage(BM_CLICK);                    // real click from the control
    // Five commands leave three lines: 300 was counted by m_target instead, and 206 found no
    // entry.
    std::vector<std::string> expected = {"base save", "base save", "range 203"};
    EXPECT_EQ(wnd.m_calls, expected);
    EXPECT_EQ(wnd.m_target.m_saved, 1);
    EXPECT_EQ(wnd.m_clicks, 1);
}

// Controls that take reflected messages back from their parent.
class CReflectButton : public CButton
{
public:
    int m_clicks = 0;
    int m_drawn = 0;
    int m_measured = 0;
    int m_notified = 0;
    // The sense is reversed in OnClicked: TRUE here makes the handler return FALSE, which is what
    // hands the click on to the parent.
    BOOL m_passOn = TRUE;

protected:
    BOOL OnClicked()
    {
        ++m_clicks;
        return m_passOn ? FALSE : TRUE;
    }
    void DrawItem(DRAWITEMSTRUCT* item)
    {
        ++m_drawn;
        ::FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    void MeasureItem(MEASUREITEMSTRUCT* item)
    {
        ++m_measured;
        // Written into the sender's own structure, where the test looks for the 33 afterwards.
        item->itemHeight = 33;
    }
    // As a plain reflected handler it has no say in the routing: the notification ends at the
    // control, and the value stored in *result becomes the answer to WM_NOTIFY.
    void OnCustom(NMHDR*, LRESULT* result)
    {
        ++m_notified;
        *result = 77;
    }
    // Leaves *result alone, because FALSE sends the notification on and the parent's handler
    // supplies the answer.
    BOOL OnShared(NMHDR*, LRESULT*)
    {
        ++m_notified;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP(CReflectButton)
};

// Unsigned forms of negative codes, as the common controls use them: read as a signed 32-bit
// number, 0xFFFFF000 is -4096 and the next one -4095.
constexpr UINT kCustomNotify = 0xFFFFF000u;
constexpr UINT kSharedNotify = 0xFFFFF001u;

BEGIN_MESSAGE_MAP(CReflectButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_WM_DRAWITEM_REFLECT()
ON_WM_MEASUREITEM_REFLECT()
ON_NOTIFY_REFLECT(kCustomNotify, OnCustom)
ON_NOTIFY_REFLECT_EX(kSharedNotify, OnShared)
END_MESSAGE_MAP()

class CReflectStatic : public CStatic
{
public:
    // A stock object, so it needs no deletion.
    HBRUSH m_brush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));

protected:
    // A null result means that the control has no answer, and the parent's base handling then
    // picks a brush. The background mode is set on the sender's device context, which the test
    // reads back.
    HBRUSH CtlColor(HDC dc, UINT type)
    {
        ::SetBkMode(dc, TRANSPARENT);
        return type == CTLCOLOR_STATIC ? m_brush : nullptr;
    }
    DECLARE_MESSAGE_MAP(CReflectStatic)
};

BEGIN_MESSAGE_MAP(CReflectStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    int m_clicks = 0;
    int m_notified = 0;
    int m_colourRequests = 0;
    // What the base handling gave for the latest request, kept apart because OnCtlColor may return
    // another brush.
    HBRUSH m_controlAnswer = nullptr;

protected:
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type)
    {
        ++m_colourRequests;
        // This base call is what offers the message to the control. Without it the label's
        // CtlColor would not be asked and its brush would not arrive here.
        m_controlAnswer = CWnd::OnCtlColor(dc, control, type);
        return type == CTLCOLOR_EDIT ? static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))
                                     : m_controlAnswer;
    }
    void OnButton() { ++m_clicks; }
    void OnCustom(NMHDR*, LRESULT* result)
    {
        ++m_notified;
        *result = 5;
    }
    DECLARE_MESSAGE_MAP(CParentWnd)
};

// Both notification codes have an entry, so a count that stays put proves that the control stopped
// the message, not that the parent had no handler.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(kButtonId, OnButton)
ON_NOTIFY(kCustomNotify, kButtonId, OnCustom)
ON_NOTIFY(kSharedNotify, kButtonId, OnCustom)
END_MESSAGE_MAP()

TEST(ClassLibWindow, NotificationsAreReflectedToTheSendingControl)
{
    CParentWnd parent;
    // The parent has to be visible: a hidden window gets no paint, and the drawing check further
    // down relies on a real one.
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect, nullptr, 0));
    CReflectButton button;
    // BS_OWNERDRAW makes the button ask its parent to draw it with WM_DRAWITEM, which comes back
    // to DrawItem by reflection.
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_OWNERDRAW, kChildRect, &parent, kButtonId));
    CReflectStatic label;
    RECT labelRect = {10, 80, 100, 100};
    ASSERT_TRUE(label.Create("s", WS_VISIBLE, labelRect, &parent, kStaticId));

    // BN_CLICKED: the control first; returning FALSE passes it on to the parent.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.m_clicks, 1);
    EXPECT_EQ(parent.m_clicks, 1);
    // OnClicked now returns TRUE, so the next click raises the button's count to 2 while the
    // parent's stays at 1.
    button.m_passOn = FALSE;
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.m_clicks, 2);
    EXPECT_EQ(parent.m_clicks, 1);

    // WM_NOTIFY: taken by the control, so the parent's entry does not run.
    NMHDR header = {button, kButtonId, kCustomNotify};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 77);
    EXPECT_EQ(button.m_notified, 1);
    EXPECT_EQ(parent.m_notified, 0);
    // The _EX form lets the parent have it too.
    NMHDR shared = {button, kButtonId, kSharedNotify};
    // The button counts first and returns FALSE; then the parent's OnCustom runs and writes the 5.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&shared)), 5);
    EXPECT_EQ(button.m_notified, 2);
    EXPECT_EQ(parent.m_notified, 1);

    // Owner drawing from a real paint, and measuring by control id.
    button.Invalidate();
    // Sends the WM_PAINT directly, so the drawing happens without a message loop.
    button.UpdateWindow();
    // A lower bound only, because the window may have been painted before this point as well.
    EXPECT_GE(button.m_drawn, 1);
    // This structure has no window handle. The parent can find the button only through kButtonId,
    // the second field.
    MEASUREITEMSTRUCT measure = {ODT_BUTTON, kButtonId, 0, 0, 0, 0};
    EXPECT_EQ(parent.SendMessage(WM_MEASUREITEM, kButtonId, reinterpret_cast<LPARAM>(&measure)),
              TRUE);
    EXPECT_EQ(button.m_measured, 1);
    EXPECT_EQ(measure.itemHeight, 33u);

    // WM_CTLCOLORSTATIC comes back to the static, which gives its brush.
    HDC dc = ::GetDC(label);
    int requestsBefore = parent.m_colourRequests; // painting asks too
    LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(label.GetSafeHwnd()));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), label.m_brush);
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
    // The parent's own handler took the control's answer through the base handling.
    EXPECT_EQ(parent.m_colourRequests, requestsBefore + 1);
    EXPECT_EQ(parent.m_controlAnswer, label.m_brush);
    // The label is named again, but the type is now that of an edit. Its CtlColor therefore gives
    // null, and the parent answers with the black brush in place of what the base handling
    // returned.
    brush = parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(label.GetSafeHwnd()));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), ::GetStockObject(BLACK_BRUSH));
    // The static gives nothing for an edit's colours: the default answer.
    EXPECT_NE(parent.m_controlAnswer, label.m_brush);
    ::ReleaseDC(label, dc);
}

// Subclassing keeps the control's own procedure for everything it does not take.
class CCountingEdit : public CEdit
{
public:
    int m_chars = 0;
    int m_preSubclassed = 0;
    HWND m_handleAtPreSubclass = nullptr;

protected:
    // Runs during the subclassing with m_hWnd already set, which the test checks by comparing the
    // recorded handle.
    void PreSubclassWindow() override
    {
        ++m_preSubclassed;
        m_handleAtPreSubclass = m_hWnd;
    }
    LRESULT OnChar(WPARAM, LPARAM)
    {
        ++m_chars;
        // Hands the current message to the control's previous procedure, which inserts the
        // character. Without it the edit would stay empty and the test's "xy" would not appear.
        return Default();
    }
    DECLARE_MESSAGE_MAP(CCountingEdit)
};

BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

TEST(ClassLibWindow, SubclassedControlKeepsItsProcedureAndIsReleased)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPEDWINDOW, kFrameRect, nullptr, 0));
    // Made with the plain system call, so no object is bound to it until SubclassDlgItem finds it
    // by its id. For a child window the menu argument carries that id.
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr,
                                  nullptr);
    // Read before the subclassing, as the value that the end of the control object has to put
    // back.
    WNDPROC original = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(edit, GWLP_WNDPROC));
    {
        CCountingEdit control;
        ASSERT_TRUE(control.SubclassDlgItem(kEditId, &parent));
        EXPECT_EQ(control.m_preSubclassed, 1);
        EXPECT_EQ(control.m_handleAtPreSubclass, edit);
        // The object already has a window, so a second attempt is refused. It must also leave the
        // first binding intact, since the characters below still have to arrive.
        EXPECT_FALSE(control.SubclassDlgItem(kEditId, &parent));
        ::SendMessageA(edit, WM_CHAR, 'x', 0);
        ::SendMessageA(edit, WM_CHAR, 'y', 0);
        EXPECT_EQ(control.m_chars, 2);
        EXPECT_EQ(control.GetWindowText(), "xy");
    }
    // The object went first: the window is back on its own procedure.
    EXPECT_TRUE(::IsWindow(edit));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(edit, GWLP_WNDPROC)), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
}

class CTimerWnd : public CWnd
{
public:
    std::vector<UINT_PTR> m_ticks;

protected:
    void OnTimer(UINT_PTR id)
    {
        m_ticks.push_back(id);
        // The third tick ends both the timer and the loop, so Run returns the 0 posted here and
        // m_ticks holds exactly three entries.
        if (m_ticks.size() == 3)
        {
            KillTimer(id);
            ::PostQuitMessage(0);
        }
    }
    DECLARE_MESSAGE_MAP(CTimerWnd)
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(ClassLibWindow, TimersReachTheirHandlerUntilKilled)
{
    CTimerWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_POPUP, kFrameRect, nullptr, 0));
    ASSERT_NE(wnd.SetTimer(7, 10), 0u);
    // CreateThread is not called on this object: Run works on the test's own thread, which owns
    // the window and so receives its timer messages.
    CWinThread loop;
    EXPECT_EQ(loop.Run(), 0);
    std::vector<UINT_PTR> expected = {7, 7, 7};
    EXPECT_EQ(wnd.m_ticks, expected);
    EXPECT_FALSE(wnd.KillTimer(7)); // already gone
}

// Records the walk of a keyboard message from the focus window up to the frame.
class CWalkWnd : public CWnd
{
public:
    // The log is held by reference and shared by the three windows of a test, which is how their
    // order shows. It has to outlive them.
    CWalkWnd(std::vector<std::string>& log, const char* name, BOOL take)
        : m_log(log), m_name(name), m_take(take)
    {
    }
    // Only key presses are logged, but m_take decides for whatever message reaches this window.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            m_log.push_back(m_name);
        return m_take;
    }
    int m_keys = 0;

protected:
    // Runs only when the loop dispatches the message, so m_keys tells a dispatched key from one
    // taken earlier.
    LRESULT OnKey(WPARAM, LPARAM)
    {
        ++m_keys;
        return 0;
    }
    std::vector<std::string>& m_log;
    const char* m_name;
    BOOL m_take;
    DECLARE_MESSAGE_MAP(CWalkWnd)
};

BEGIN_MESSAGE_MAP(CWalkWnd, CWnd)
ON_MESSAGE(WM_KEYDOWN, OnKey)
END_MESSAGE_MAP()

TEST(ClassLibWindow, PreTranslationWalksFromTheFocusWindowUpToTheFrame)
{
    for (BOOL panelTakes : {FALSE, TRUE})
    {
        std::vector<std::string> log;
        CWalkWnd frame(log, "frame", FALSE);
        CWalkWnd panel(log, "panel", panelTakes);
        CWalkWnd field(log, "field", FALSE);
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "f", WS_OVERLAPPEDWINDOW, kFrameRect, nullptr, 0));
        ASSERT_TRUE(panel.Create(nullptr, "p", WS_VISIBLE, kFrameRect, &frame, kPanelId));
        ASSERT_TRUE(field.Create(nullptr, "e", WS_VISIBLE, kChildRect, &panel, kEditId));
        CWinThread thread;
        // Tells the loop which window is its frame. The frame lives on the stack and outlives the
        // thread object.
        thread.m_pMainWnd = &frame;
        // Addressed to the field directly, so no real keyboard focus is needed. The quit posted
        // next is reported only after the queued messages, so the key is still handled before Run
        // ends.
        field.PostMessage(WM_KEYDOWN, VK_SPACE);
        ::PostQuitMessage(0);
        EXPECT_EQ(thread.Run(), 0);
        // With panelTakes FALSE the walk is field, panel, frame and the key is dispatched. With
        // TRUE it stops at the panel, so the frame logs nothing and m_keys stays 0.
        std::vector<std::string> expected = {"field", "panel"};
        if (!panelTakes)
            expected.push_back("frame");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(field.m_keys, panelTakes ? 0 : 1); // taken messages are not dispatched
    }
}

// A user-interface thread with a message of its own.
class CWorkerThread : public CWinThread
{
public:
    int m_value = 0;
    DWORD m_ranOn = 0;

protected:
    // Runs on the worker's own loop. The quit code 3 ends that loop and is what ExitInstance
    // returns later.
    void OnJob(WPARAM value, LPARAM)
    {
        m_value = static_cast<int>(value);
        m_ranOn = ::GetCurrentThreadId();
        ::PostQuitMessage(3);
    }
    DECLARE_MESSAGE_MAP(CWorkerThread)
};

BEGIN_MESSAGE_MAP(CWorkerThread, CWinThread)
ON_THREAD_MESSAGE(WM_APP + 50, OnJob)
END_MESSAGE_MAP()

TEST(ClassLibWindow, ThreadMessagesReachTheThreadsTable)
{
    CWorkerThread worker;
    ASSERT_TRUE(worker.CreateThread());
    // The system refuses a thread message while the target thread has no queue, so posting right
    // after CreateThread also checks that the worker is ready by then.
    EXPECT_TRUE(worker.PostThreadMessage(WM_APP + 50, 41, 0));
    // The fields are written by the worker without a lock, so they may be read only after it has
    // ended.
    worker.Join();
    EXPECT_EQ(worker.m_value, 41);
    EXPECT_EQ(worker.m_ranOn, worker.GetThreadId());
    EXPECT_NE(worker.m_ranOn, ::GetCurrentThreadId());
    EXPECT_EQ(worker.ExitInstance(), 3);
}
} // namespace

namespace
{
// A hidden window of a named class, the way socket windows are made.
class CHiddenWnd : public CWnd
{
public:
    int m_events = 0;

protected:
    LRESULT OnEvent(WPARAM w, LPARAM l)
    {
        m_events += static_cast<int>(w + l);
        return 1;
    }
    DECLARE_MESSAGE_MAP(CHiddenWnd)
};

BEGIN_MESSAGE_MAP(CHiddenWnd, CWnd)
ON_MESSAGE(WM_USER + 10001, OnEvent)
END_MESSAGE_MAP()

TEST(ClassLibWindow, MessageOnlyWindowsOfANamedClass)
{
    const char kClass[] = "ClassLibTest Hidden Window";
    ASSERT_TRUE(CWnd::RegisterWindowClass(kClass));
    {
        // The inner scope destroys the window before the class is unregistered; the system refuses
        // that while a window of the class exists.
        CHiddenWnd hidden;
        ASSERT_TRUE(hidden.CreateMessageWindow(kClass));
        char name[64] = {};
        ::GetClassNameA(hidden, name, sizeof(name));
        EXPECT_STREQ(name, kClass);
        EXPECT_FALSE(hidden.IsWindowVisible());
        EXPECT_EQ(hidden.SendMessage(WM_USER + 10001, 2, 3), 1);
        hidden.PostMessage(WM_USER + 10001, 4, 0);
        ::PostQuitMessage(0);
        CWinThread loop;
        loop.Run();
        // The sent message added 2 + 3 and the posted one 4 + 0. The second is handled only once
        // Run takes it from the queue.
        EXPECT_EQ(hidden.m_events, 9);
    }
    EXPECT_TRUE(CWnd::UnregisterWindowClass(kClass));
}
} // namespace

namespace
{
class CTestDrawer : public CMenuDrawer
{
public:
    int m_drawn = 0;
    int m_measured = 0;
    void DrawItem(DRAWITEMSTRUCT*) override { ++m_drawn; }
    void MeasureItem(MEASUREITEMSTRUCT* item) override
    {
        ++m_measured;
        item->itemWidth = 80;
        item->itemHeight = 19;
    }
    // A WM_MEASUREITEM for a menu item names no menu, only the item's data, so this answer is how
    // a drawer can be matched to it.
    bool OwnsItemData(ULONG_PTR data) const override { return data == 0x5150; }
};

TEST(ClassLibWindow, MenuItemsAreDrawnAndMeasuredByTheirDrawer)
{
    CBaseWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "o", WS_POPUP, kFrameRect, nullptr, 0));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // With MF_OWNERDRAW the last argument is not a text but the item's data: the value comes back
    // in itemData and is not read as a pointer.
    ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, 9, reinterpret_cast<const char*>(0x5150)));
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, 9, 0, 0, 0x5150};
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = 9;
    // For a menu item this field carries the menu's handle instead of a window's.
    draw.hwndItem = reinterpret_cast<HWND>(menu.GetHandle());
    draw.itemData = 0x5150;
    {
        CTestDrawer drawer;
        drawer.RegisterMenu(menu);
        EXPECT_EQ(owner.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
        EXPECT_EQ(owner.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
        EXPECT_EQ(drawer.m_measured, 1);
        EXPECT_EQ(drawer.m_drawn, 1);
        EXPECT_EQ(measure.itemHeight, 19u);
    }
    // The drawer is gone: nobody takes the menu's items any more.
    EXPECT_EQ(CMenuDrawer::FromMenu(menu), nullptr);
    // The menu and its item still exist, so the changed answer comes from the end of the drawer
    // alone.
    EXPECT_EQ(owner.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), FALSE);
}
} // namespace
