/*
 * Drives a link label through real window messages on a host window: a plain static control is
 * created and subclassed, then mouse, cursor and colour messages are sent to it. Results are read
 * back from the label, its tooltip, the mouse capture and the colours set for WM_CTLCOLORSTATIC.
 * The tests share the host, but each attaches its own label.
 */
#include "controls/link_label.h"
#include "tests/controls/control_test_support.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kLabelId = 301;

class LinkLabelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateHostWindow(m_host)); }
    // Makes the raw control, 80 by 20 pixels and without SS_NOTIFY, so attaching a label has to
    // add that style itself.
    HWND MakeStatic(const char* text)
    {
        return ::CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 80, 20,
                                 m_host, reinterpret_cast<HMENU>(INT_PTR{kLabelId}), nullptr,
                                 nullptr);
    }
    std::string TipText(const CLinkLabel& label)
    {
        // Zeroed, so a tool that the tooltip does not know reads as an empty text.
        char text[128] = {};
        TTTOOLINFOA tool = {};
        // The structure size without its last field, which older common controls also accept.
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        // The window and the id together name the tool; the label registers itself under id 1.
        tool.hwnd = label.GetSafeHwnd();
        tool.uId = 1;
        tool.lpszText = text;
        label.GetToolTip().SendMessage(TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
        return text;
    }
    // The text colour the parent's WM_CTLCOLORSTATIC leaves in a context, and the brush.
    COLORREF TextColour(const CLinkLabel& label, HBRUSH* brush = nullptr)
    {
        // Only a device context is needed, so the canvas is tiny. The message goes to the host, as
        // a real static control would send it, and the host has to pass it on to the label.
        CCanvas canvas(4, 4);
        LRESULT result =
            m_host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Dc()),
                               reinterpret_cast<LPARAM>(label.GetSafeHwnd()));
        if (brush != nullptr)
            *brush = reinterpret_cast<HBRUSH>(result);
        EXPECT_EQ(::GetBkMode(canvas.Dc()), TRANSPARENT);
        return ::GetTextColor(canvas.Dc());
    }

    CWnd m_host;
};

TEST_F(LinkLabelTest, AttachingSetsNotifyFontCursorAndTooltip)
{
    CLinkLabel label;
    ASSERT_TRUE(label.SubclassWindow(MakeStatic("张三")));
    EXPECT_TRUE(label.GetStyle() & SS_NOTIFY);
    // No tip was set beforehand, so the window text is taken over.
    EXPECT_EQ(label.GetTipText(), "张三");
    EXPECT_EQ(TipText(label), "张三");
    EXPECT_EQ(label.GetLinkCursor(), ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
    LOGFONTA font = {};
    // A static control without a font of its own answers null here, so a handle proves that the
    // label set one.
    HFONT handle = reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT));
    ASSERT_NE(handle, nullptr);
    ::GetObjectA(handle, sizeof(font), &font);
    // A negative height asks for 12 pixels of character height, not of cell height.
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
    EXPECT_STREQ(font.lfFaceName, "宋体");
}

TEST_F(LinkLabelTest, TooltipTextSetBeforeAttachingWins)
{
    CLinkLabel named;
    // Set before there is a window, and attaching must not overwrite it with the window text.
    named.SetTipText("提示");
    ASSERT_TRUE(named.SubclassWindow(MakeStatic("窗口文字")));
    EXPECT_EQ(TipText(named), "提示");
    CLinkLabel empty;
    HWND second = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 40, 80, 20, m_host,
                                    nullptr, nullptr, nullptr);
    // With neither a tip nor a window text, attaching still succeeds and the tip stays empty.
    ASSERT_TRUE(empty.SubclassWindow(second));
    EXPECT_EQ(empty.GetTipText(), "");
}

TEST_F(LinkLabelTest, PointerOverTheLabelLightsItAndHoldsTheCapture)
{
    CLinkLabel label;
    ASSERT_TRUE(label.SubclassWindow(MakeStatic("同意")));
    // The first colour shows at rest and the third under the pointer.
    label.SetColors(RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255));
    HBRUSH brush = nullptr;
    EXPECT_EQ(TextColour(label, &brush), RGB(0, 0, 0));
    EXPECT_EQ(brush, static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));

    // The position is in client coordinates, so (5, 5) lies inside the 80 by 20 label.
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(label.IsHovered());
    EXPECT_EQ(::GetCapture(), label.GetSafeHwnd());
    EXPECT_EQ(TextColour(label), RGB(255, 255, 255));
    // A second move inside must keep the hover on, not toggle it.
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    EXPECT_TRUE(label.IsHovered());

    // x = 200 is past the width of 80. A label gets such a move only while it holds the capture,
    // which is how it notices that the pointer has left.
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 5));
    EXPECT_FALSE(label.IsHovered());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(TextColour(label), RGB(0, 0, 0));
}

TEST_F(LinkLabelTest, HoverEndsWhenTheCaptureGoesElsewhere)
{
    CLinkLabel label;
    ASSERT_TRUE(label.SubclassWindow(MakeStatic("拒绝")));
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The state has to be lit first, or the loss of the capture below would prove nothing.
    ASSERT_TRUE(label.IsHovered());
    ::SetCapture(m_host);
    EXPECT_FALSE(label.IsHovered());
    ::ReleaseCapture();
    // And it lights again on the next move.
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(label.IsHovered());
    ::ReleaseCapture();
    EXPECT_FALSE(label.IsHovered());
}

TEST_F(LinkLabelTest, CursorOnlyWithALinkCursor)
{
    CLinkLabel label;
    ASSERT_TRUE(label.SubclassWindow(MakeStatic("名字")));
    // WM_SETCURSOR carries the hit test in the low word and the mouse message in the high word.
    const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_EQ(
        label.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(label.GetSafeHwnd()), client),
        TRUE);
    // Without a link cursor the label must not claim the message, so the default handling stays in
    // charge.
    label.SetLinkCursor(nullptr);
    EXPECT_EQ(
        label.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(label.GetSafeHwnd()), client),
        FALSE);
}

TEST_F(LinkLabelTest, HoverColourMinusOneIsTheSystemHighlight)
{
    CLinkLabel label;
    ASSERT_TRUE(label.SubclassWindow(MakeStatic("x")));
    // RGB() leaves the top byte zero, so -1, all bits set, cannot be a real colour and is free to
    // serve as a marker.
    label.SetColors(RGB(1, 1, 1), RGB(2, 2, 2), static_cast<COLORREF>(-1));
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(TextColour(label), ::GetSysColor(COLOR_HIGHLIGHT));
    ::ReleaseCapture();
}

TEST_F(LinkLabelTest, ClicksReachTheParentAsStaticNotifications)
{
    class CClicks : public CWnd
    {
    public:
        // Counts clicks that arrive from this id and passes every message on, so the host
        // otherwise behaves as usual.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED &&
                LOWORD(wParam) == kLabelId)
                ++m_clicks;
            return CWnd::WindowProc(message, wParam, lParam);
        }
        int m_clicks = 0;
    };
    CClicks host;
    ASSERT_TRUE(CreateHostWindow(host));
    HWND raw = ::CreateWindowExA(0, "STATIC", "点我", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, host,
                                 reinterpret_cast<HMENU>(INT_PTR{kLabelId}), nullptr, nullptr);
    CLinkLabel label;
    ASSERT_TRUE(label.SubclassWindow(raw));
    // The raw control has no SS_NOTIFY, so the click reaches the parent only because attaching
    // added it. The press and release together must count once.
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(host.m_clicks, 1);
}
} // namespace
