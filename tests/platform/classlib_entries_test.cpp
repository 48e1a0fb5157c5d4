// The typed message-table entries decode their messages' parameters; the leave tracking
// starts by itself for windows with a WM_MOUSELEAVE entry.
#include "platform/classlib/wnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const RECT kRect = {20, 20, 220, 120};

class CEntriesWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    // Leaves are counted apart from m_calls, so one caused by the real cursor cannot upset the
    // compared log.
    int m_leaves = 0;

protected:
    void Log(const std::string& text) { m_calls.push_back(text); }
    // Logging in place of the default handling keeps the window open, since the default for
    // WM_CLOSE destroys it.
    void OnClose() { Log("close"); }
    BOOL OnCopyData(HWND sender, COPYDATASTRUCT* data)
    {
        // The length comes from cbData, as the block need not end in a zero byte. Comparing the
        // sender with the own handle logs 1 when the WPARAM was decoded correctly.
        Log("copydata " + std::to_string(sender == m_hWnd) + " " + std::to_string(data->dwData) +
            " " + std::string(static_cast<const char*>(data->lpData), data->cbData));
        return TRUE;
    }
    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        Log("keydown " + std::to_string(key) + " " + std::to_string(repeat) + " " +
            std::to_string(flags));
    }
    void OnChar(UINT ch, UINT repeat, UINT)
    {
        Log("char " + std::to_string(ch) + " " + std::to_string(repeat));
    }
    BOOL OnSetCursor(HWND wnd, UINT hitTest, UINT message)
    {
        Log("setcursor " + std::to_string(wnd == m_hWnd) + " " + std::to_string(hitTest) + " " +
            std::to_string(message));
        return TRUE;
    }
    void OnMouseLeave() { ++m_leaves; }
    void OnHScroll(UINT code, UINT position, HWND bar)
    {
        // The last figure is 1 when the message names no scroll bar control, as with a window's
        // own scroll bar.
        Log("hscroll " + std::to_string(code) + " " + std::to_string(position) + " " +
            std::to_string(bar == nullptr));
    }
    void OnVScroll(UINT code, UINT position, HWND)
    {
        Log("vscroll " + std::to_string(code) + " " + std::to_string(position));
    }
    void OnWindowPosChanging(WINDOWPOS* pos) { Log("poschanging " + std::to_string(pos->cx)); }
    void OnPick(UINT id) { Log("pick " + std::to_string(id)); }
    void OnRangeNotify(UINT id, NMHDR* header, LRESULT* result)
    {
        // The value stored through result becomes the answer to WM_NOTIFY, so the sender gets 7
        // back.
        Log("notify " + std::to_string(id) + " " + std::to_string(header->code));
        *result = 7;
    }
    DECLARE_MESSAGE_MAP(CEntriesWnd)
};

BEGIN_MESSAGE_MAP(CEntriesWnd, CWnd)
ON_WM_CLOSE()
ON_WM_COPYDATA()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETCURSOR()
ON_WM_MOUSELEAVE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_WINDOWPOSCHANGING()
ON_CONTROL_RANGE(EN_CHANGE, 300, 309, OnPick)
ON_NOTIFY_RANGE(NM_CLICK, 400, 409, OnRangeNotify)
END_MESSAGE_MAP()

TEST(ClassLibEntries, TypedEntriesDecodeTheirMessages)
{
    CEntriesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "e", WS_OVERLAPPEDWINDOW, kRect, nullptr, 0));
    // Drops whatever creation has already logged, such as position changes, so the list starts
    // with the first message sent below.
    wnd.m_calls.clear();

    wnd.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(wnd)); // the handler took it
    char bytes[] = "abc";
    // The size of 3 leaves out the terminating zero of the array, and the log shows exactly "abc".
    COPYDATASTRUCT data = {42, 3, bytes};
    EXPECT_EQ(wnd.SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(wnd.GetSafeHwnd()),
                              reinterpret_cast<LPARAM>(&data)),
              TRUE);
    // The low word holds the repeat count 3 and the high word the flags: 0x13C is 316, the last
    // figure of the expected line.
    wnd.SendMessage(WM_KEYDOWN, VK_F2, MAKELPARAM(3, 0x13C));
    wnd.SendMessage(WM_CHAR, 'x', MAKELPARAM(1, 0));
    EXPECT_EQ(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.GetSafeHwnd()),
                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    // SB_THUMBTRACK is 5 and the high word carries the position, giving "hscroll 5 77 1".
    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), 0);
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    HWND control = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, wnd, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
    // The range covers 300 to 309 inclusive: 303 is logged, while 310 lies one past the end and
    // must add nothing to the log.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(303, EN_CHANGE), reinterpret_cast<LPARAM>(control));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(310, EN_CHANGE), reinterpret_cast<LPARAM>(control));
    NMHDR header = {nullptr, 405, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 405, reinterpret_cast<LPARAM>(&header)), 7);
    ::SetWindowPos(wnd, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The whole list is compared, so a missing, extra or reordered call fails the test. NM_CLICK
    // is a negative code kept in an unsigned field, so its text is built through the same cast
    // that the handler's header uses.
    const std::vector<std::string> expected = {
        "close",
        "copydata 1 42 abc",
        "keydown " + std::to_string(VK_F2) + " 3 316",
        "char 120 1",
        "setcursor 1 1 512",
        "hscroll 5 77 1",
        "vscroll 1 0",
        "pick 303",
        "notify 405 " + std::to_string(static_cast<UINT>(NM_CLICK)),
        "poschanging 150"};
    EXPECT_EQ(wnd.m_calls, expected);
}

// Asks the system, not the class, which window is being tracked for a leave. Null stands both for
// a failed query and for no leave tracking.
HWND TrackedWindow()
{
    TRACKMOUSEEVENT query = {sizeof(query), TME_QUERY, nullptr, 0};
    if (!::TrackMouseEvent(&query) || (query.dwFlags & TME_LEAVE) == 0)
        return nullptr;
    return query.hwndTrack;
}

// Ends the system's leave tracking without a WM_MOUSELEAVE being sent, so the test has to send
// that message itself to complete the picture of a real leave.
void CancelTracking(HWND hwnd)
{
    TRACKMOUSEEVENT cancel = {sizeof(cancel), TME_LEAVE | TME_CANCEL, hwnd, 0};
    ::TrackMouseEvent(&cancel);
}

TEST(ClassLibEntries, MouseLeaveIsTrackedForWindowsThatHandleIt)
{
    CEntriesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "l", WS_POPUP | WS_VISIBLE, kRect, nullptr, 0));
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "p", WS_POPUP, kRect, nullptr, 0));
    // Tracking holds while the cursor is over the window.
    ::SetCursorPos(kRect.left + 10, kRect.top + 10);
    // The cursor now stands at 30, 30, inside the window's 20 to 220 by 20 to 120. The loop
    // delivers the messages this caused, and the counter is reset afterwards so that leaves from
    // this phase do not count.
    MSG pending;
    while (::PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&pending);
    wnd.m_leaves = 0;

    // The moves over the window started the tracking.
    EXPECT_EQ(TrackedWindow(), wnd.GetSafeHwnd());

    // The leave ends the tracking; the next move starts it again.
    CancelTracking(wnd);
    wnd.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(wnd.m_leaves, 1);
    EXPECT_EQ(TrackedWindow(), nullptr);
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    EXPECT_EQ(TrackedWindow(), wnd.GetSafeHwnd());

    // A window without the entry is not tracked.
    CancelTracking(wnd);
    // Clears the first window's tracking completely, so any window the query finds after the next
    // move could only come from that move.
    wnd.SendMessage(WM_MOUSELEAVE);
    plain.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(TrackedWindow(), nullptr);
}
} // namespace
