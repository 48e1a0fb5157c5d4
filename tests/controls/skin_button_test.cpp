/*
 * Exercises an owner-drawn button on real BUTTON windows, by sending messages, calling setters and
 * comparing pixels. All tests share one shown host window, while the buttons are created,
 * subclassed and destroyed again around each test. Drawing is checked by handing DrawItem a memory
 * canvas and a chosen state, so results don't depend on what is on the screen. Clicks arrive at
 * the host as notifications and are counted there, which takes a pumped message loop.
 */
#include "controls/skin_button.h"
#include "tests/controls/control_test_support.h"
#include "tests/controls/controls_test_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr int kButtonA = 201;
constexpr int kButtonB = 202;
constexpr int kButtonC = 203;
// The size MakeButton gives its windows, so a canvas of 60 by 30 shows the whole button.
const RECT kButtonRect = {0, 0, 60, 30};

HICON MakeIcon(COLORREF colour)
{
    return MakeTestIcon([colour](int, int) { return colour; });
}

// GetIconInfo fails for a destroyed handle, which is the test for life here. On success it hands
// out two new bitmaps that the caller must delete, or each call would leak them.
bool IconAlive(HICON icon)
{
    ICONINFO info = {};
    if (!::GetIconInfo(icon, &info))
        return false;
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return true;
}

class CClickCounter : public CWnd
{
public:
    int m_clicks = 0;

protected:
    void OnClickA() { ++m_clicks; }
    DECLARE_MESSAGE_MAP(CClickCounter)
};

// Only button A is mapped, so clicks on the other buttons leave the count alone.
BEGIN_MESSAGE_MAP(CClickCounter, CWnd)
ON_BN_CLICKED(kButtonA, OnClickA)
END_MESSAGE_MAP()

class SkinButtonTest : public ::testing::Test
{
protected:
    // One shown window for the suite: hover and focus need one.
    static void SetUpTestSuite()
    {
        s_host = new CClickCounter;
        // The result is not examined here; SetUp asserts the window handle before each test.
        CreateHostWindow(*s_host, Shown::Yes);
    }
    static void TearDownTestSuite()
    {
        delete s_host;
        s_host = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(m_host.GetSafeHwnd(), nullptr);
        // The host outlives the single test, so clicks from an earlier one have to be cleared.
        m_host.m_clicks = 0;
        // A starts as the default button. Subclassing replaces the type bits with owner-draw, so
        // the control has to note the default state before that.
        m_rawA = MakeButton(kButtonA, 10, "", BS_DEFPUSHBUTTON);
        m_rawB = MakeButton(kButtonB, 80, "B", BS_PUSHBUTTON);
        m_rawC = MakeButton(kButtonC, 150, "C", BS_PUSHBUTTON);
        ASSERT_TRUE(m_a.SubclassWindow(m_rawA));
        ASSERT_TRUE(m_b.SubclassWindow(m_rawB));
    }
    void TearDown() override
    {
        // The host stays for the next test, which creates buttons with the same ids. The m_a and
        // m_b objects are still alive at this point, so their handlers can run while the windows
        // are destroyed.
        for (HWND raw : {m_rawA, m_rawB, m_rawC})
            ::DestroyWindow(raw);
    }
    HWND MakeButton(int id, int x, const char* text, DWORD type)
    {
        return ::CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, x,
                                 10, 60, 30, m_host, reinterpret_cast<HMENU>(INT_PTR{id}), nullptr,
                                 nullptr);
    }
    // The button drawn into a canvas in the given state.
    void Draw(CSkinButton& button, CCanvas& canvas, UINT state)
    {
        DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Dc(), kButtonRect, state);
        button.DrawItem(&item);
    }
    // The point (20, 15) lies inside the 60 by 30 client area. The message is sent directly, so
    // the real pointer doesn't matter.
    void Hover(CSkinButton& button) { button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 15)); }

    static CClickCounter* s_host;
    // The fixture is constructed after SetUpTestSuite has run, so s_host already points to the
    // host when this reference is bound.
    CClickCounter& m_host = *s_host;
    HWND m_rawA = nullptr;
    HWND m_rawB = nullptr;
    HWND m_rawC = nullptr; // a plain button after B in the tab order
    CSkinButton m_a;
    CSkinButton m_b;
};

CClickCounter* SkinButtonTest::s_host = nullptr;

TEST_F(SkinButtonTest, AttachingMakesTheButtonOwnerDrawnAndKeepsTheDefault)
{
    EXPECT_EQ(m_a.GetStyle() & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
    EXPECT_TRUE(m_a.IsDefault());
    EXPECT_FALSE(m_b.IsDefault());
    // A dialog asks with WM_GETDLGCODE which button is the default. The window style now says only
    // owner-drawn, so the answer must come from the button's own record.
    EXPECT_TRUE(m_a.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(m_b.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
    // Dialogs move the default mark with BM_SETSTYLE. The button must take over the mark without
    // letting the new type overwrite owner-draw, or it would no longer be asked to draw itself.
    m_b.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(m_b.IsDefault());
    EXPECT_EQ(m_b.GetStyle() & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
    m_b.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(m_b.IsDefault());
}

TEST_F(SkinButtonTest, SettersReturnTheirSmallCodes)
{
    struct Case
    {
        int result;
        int expected;
    };
    // The initialisers run from top to bottom, so the calls act on the button in this order. The
    // codes seen are 0 for success, 1 for a bad icon handle, 3 for a colour index out of range, 5
    // for a shift beyond 255 either way and 6 for an unknown pressed style. Index 5 is accepted
    // and 6 is not.
    const Case cases[] = {
        {m_a.SetColor(6, RGB(1, 2, 3), FALSE), 3},
        {m_a.SetColor(5, RGB(1, 2, 3), FALSE), 0},
        {m_a.ShiftColor(0, 256, FALSE), 5},
        {m_a.ShiftColor(0, -256, FALSE), 5},
        {m_a.ShiftColor(9, 10, FALSE), 3},
        {m_a.SetPressedStyle(2, FALSE), 6},
        {m_a.SetPressedStyle(1, FALSE), 0},
        {m_a.SetFlat(FALSE, TRUE), 0},
        {m_a.SetIcon(reinterpret_cast<HICON>(INT_PTR{0x1234}), nullptr), 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
    // The refused calls after it have left the accepted colour in place.
    EXPECT_EQ(m_a.GetColor(5), RGB(1, 2, 3));
    EXPECT_EQ(m_a.GetIcon(0), nullptr);
}

TEST_F(SkinButtonTest, FacePickerColoursTurnBlackUnderThePointer)
{
    m_a.SetColor(0, RGB(255, 255, 255), FALSE);
    m_a.SetColor(2, RGB(255, 255, 255), FALSE);
    // The largest shift allowed: 255 - 255 = 0 in each channel, so white becomes black.
    EXPECT_EQ(m_a.ShiftColor(0, -255, FALSE), 0);
    EXPECT_EQ(m_a.GetColor(0), RGB(0, 0, 0));
    CCanvas canvas(60, 30);
    // At rest the background is colour 2; under the pointer it is colour 0.
    Draw(m_a, canvas, 0);
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(255, 255, 255));
    Hover(m_a);
    ASSERT_TRUE(m_a.IsHovered());
    Draw(m_a, canvas, 0);
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(0, 0, 0)); // flat: no border at all
    m_a.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_a.IsHovered());
    Draw(m_a, canvas, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 255, 255));
}

TEST_F(SkinButtonTest, HoverIsCancelledByFocusActivationModeAndDisabling)
{
    // Message and wParam of the events that must end hovering even though the pointer hasn't left.
    // Without this the button could stay highlighted.
    const UINT cancels[][2] = {{WM_KILLFOCUS, 0}, {WM_CANCELMODE, 0}, {WM_ACTIVATE, WA_INACTIVE}};
    for (const auto& cancel : cancels)
    {
        // Hover again on each pass, since the previous message has just ended it.
        Hover(m_a);
        ASSERT_TRUE(m_a.IsHovered());
        m_a.SendMessage(cancel[0], cancel[1]);
        EXPECT_FALSE(m_a.IsHovered()) << cancel[0];
    }
    Hover(m_a);
    m_a.EnableWindow(FALSE);
    EXPECT_FALSE(m_a.IsHovered());
    m_a.EnableWindow(TRUE);
    // The 3-D look never hovers.
    m_b.SetFlat(FALSE, FALSE);
    Hover(m_b);
    EXPECT_FALSE(m_b.IsHovered());
}

TEST_F(SkinButtonTest, DisablingMovesTheFocusOnlyFromTheFocusedButton)
{
    ::SetForegroundWindow(m_host);
    m_a.SetFocus();
    // The system may refuse to bring the test window to the foreground, and then focus can't be
    // tested. That is a property of the machine, so the test is skipped and not failed.
    if (::GetFocus() != m_a.GetSafeHwnd())
        GTEST_SKIP() << "the test window could not take the focus";
    // A holds the focus. Were the focus moved regardless of who has it, it would jump to C here.
    m_b.EnableWindow(FALSE); // B's next tab stop is C
    EXPECT_EQ(::GetFocus(), m_a.GetSafeHwnd());
    m_b.EnableWindow(TRUE);
    // Now the focused button is the one disabled, so the focus passes to B, its next tab stop. A
    // disabled window holding the focus would leave the keyboard dead.
    m_a.EnableWindow(FALSE);
    EXPECT_EQ(::GetFocus(), m_b.GetSafeHwnd());
}

TEST_F(SkinButtonTest, ThreeDLookPressedFocusedAndDefault)
{
    m_a.SetFlat(FALSE, FALSE);
    // Three distinct backgrounds show which state was drawn: green at rest, dark red when pressed,
    // dark blue with the focus.
    m_a.SetColor(2, RGB(0, 128, 0), FALSE);
    m_a.SetColor(0, RGB(128, 0, 0), FALSE);
    m_a.SetColor(4, RGB(0, 0, 128), FALSE);
    CCanvas canvas(60, 30);
    Draw(m_a, canvas, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 0, 0)); // the default's black frame
    // The default frame takes the outermost pixel, so the raised edge starts at x 1.
    EXPECT_EQ(canvas.Pixel(1, 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.Pixel(30, 27), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(30, 15), RGB(0, 128, 0));

    Draw(m_a, canvas, ODS_SELECTED);
    // Pressing swaps the edge: the left side changes from highlight to shadow and the button looks
    // sunken.
    EXPECT_EQ(canvas.Pixel(1, 5), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(30, 15), RGB(128, 0, 0));

    Draw(m_b, canvas, 0);
    EXPECT_NE(canvas.Pixel(0, 0), RGB(0, 0, 0)); // flat, not default: no frame
    m_b.SetFlat(FALSE, FALSE);
    m_b.SetColor(4, RGB(0, 0, 128), FALSE);
    Draw(m_b, canvas, ODS_FOCUS);
    // B is not the default, yet the focus gives it the black frame too.
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 0, 0));
    // This point is away from the centred caption, so it shows the background.
    EXPECT_EQ(canvas.Pixel(10, 8), RGB(0, 0, 128));

    Draw(m_b, canvas, ODS_DISABLED);
    // The middle of the button, where the caption B is drawn. A disabled caption contains the
    // shadow colour.
    RECT caption = {20, 5, 40, 25};
    EXPECT_TRUE(canvas.AnyPixel(caption, ::GetSysColor(COLOR_BTNSHADOW)));
}

TEST_F(SkinButtonTest, GreyCopyShowsAtRestAndColourUnderThePointer)
{
    HICON red = MakeIcon(RGB(200, 0, 0));
    // The second argument is a special value asking for a grey version of the first icon, not a
    // real icon.
    ASSERT_EQ(m_a.SetIcon(red, CSkinButton::GreyCopyOfFirst()), 0);
    ASSERT_NE(m_a.GetIcon(1), nullptr);
    CCanvas canvas(60, 30);
    Draw(m_a, canvas, 0);
    // Centred: (60 - 16) / 2 = 22, (30 - 16) / 2 = 7.
    const int grey = static_cast<int>(0.299 * 200);
    // The icon is pure red, so only the red weight counts: 0.299 * 200 = 59.8, cut to 59.
    EXPECT_EQ(canvas.Pixel(30, 15), RGB(grey, grey, grey));
    Hover(m_a);
    Draw(m_a, canvas, 0);
    EXPECT_EQ(canvas.Pixel(30, 15), RGB(200, 0, 0));
    // Pressed moves the icon by the pressed offset.
    Draw(m_a, canvas, ODS_SELECTED);
    // The icon moved from (22, 7) to (23, 8), one pixel each way, so its old corner now shows the
    // pressed background.
    EXPECT_EQ(canvas.Pixel(22, 7), m_a.GetColor(0));
    EXPECT_EQ(canvas.Pixel(23, 8), RGB(200, 0, 0));
}

TEST_F(SkinButtonTest, IconsFromTheResources)
{
    ASSERT_EQ(m_a.SetIconById(IDI_TEST_ICON, 0), 0);
    ASSERT_NE(m_a.GetIcon(0), nullptr);
    EXPECT_EQ(m_a.GetIcon(1), nullptr);
    CCanvas canvas(60, 30);
    Draw(m_a, canvas, 0);
    // The icon starts at (22, 7), so this is its pixel (8, 8), and the next check at (23, 8) is
    // its pixel (1, 1). The two colours differ, which shows the picture is in place and not just
    // some solid fill.
    EXPECT_EQ(canvas.Pixel(30, 15), RGB(200, 0, 0));
    EXPECT_EQ(canvas.Pixel(23, 8), RGB(0, 160, 0));

    // As a resource id, -2 asks for the grey copy of the first icon in the second place.
    ASSERT_EQ(m_a.SetIconById(IDI_TEST_ICON, static_cast<UINT>(-2)), 0);
    ASSERT_NE(m_a.GetIcon(1), nullptr);
    Draw(m_a, canvas, 0);
    // The sampled pixel is pure green, so 0.587 * 160 = 93.92, cut to 93.
    const int grey = static_cast<int>(0.587 * 160);
    EXPECT_EQ(canvas.Pixel(23, 8), RGB(grey, grey, grey));
}

TEST_F(SkinButtonTest, AnIconPassedAgainStaysAlive)
{
    HICON blue = MakeIcon(RGB(0, 0, 200));
    HICON green = MakeIcon(RGB(0, 200, 0));
    // One handle fills both places, so releasing the two places separately must not destroy it
    // twice.
    ASSERT_EQ(m_a.SetIcon(blue, blue), 0);
    // Blue is both the old icon and the new one. Destroying the old icons without comparing
    // handles would leave the button holding a dead one.
    ASSERT_EQ(m_a.SetIcon(blue, green), 0);
    EXPECT_TRUE(IconAlive(blue));
    // Green moves from the second place to the first, so it must survive while the second place is
    // emptied.
    ASSERT_EQ(m_a.SetIcon(green, nullptr), 0);
    EXPECT_TRUE(IconAlive(green));
    EXPECT_EQ(m_a.GetIcon(0), green);
    EXPECT_EQ(m_a.GetIcon(1), nullptr);
}

TEST_F(SkinButtonTest, SystemColourChangeRestoresTheSystemColours)
{
    m_a.SetColor(2, RGB(1, 2, 3), FALSE);
    m_a.SetColor(3, RGB(4, 5, 6), FALSE);
    // Colours set by the caller don't survive this message; the current system colours take their
    // place.
    m_a.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_a.GetColor(2), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(m_a.GetColor(3), ::GetSysColor(COLOR_BTNTEXT));
}

TEST_F(SkinButtonTest, ADoubleClickMakesTwoClicks)
{
    const LPARAM at = MAKELPARAM(20, 15);
    // Windows delivers the second press of a quick pair as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN. The button must treat it as a press, or fast clicking would lose every other
    // click.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        m_a.PostMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    PumpThroughObjects([&] { return m_host.m_clicks >= 2; });
    // The wait ends at the second click. Draining the queue gives a surplus third one the chance
    // to show up before the exact count is checked.
    PumpPending();
    EXPECT_EQ(m_host.m_clicks, 2);
}

TEST_F(SkinButtonTest, SpaceOnTheButtonClicks)
{
    m_a.PostMessage(WM_KEYDOWN, VK_SPACE, 0x00390001);
    // A button clicks when the space bar is released, so both key messages are needed.
    m_a.PostMessage(WM_KEYUP, VK_SPACE, 0xC0390001);
    PumpThroughObjects([&] { return m_host.m_clicks >= 1; });
    EXPECT_EQ(m_host.m_clicks, 1);
}

TEST_F(SkinButtonTest, ALongCaptionWrapsAndStaysCentred)
{
    ::SetWindowTextA(m_rawB, "WW WW WW");
    // Only 40 pixels wide, too narrow for the three words on one line, and tall enough for
    // several.
    const RECT tall = {0, 0, 40, 60};
    CCanvas canvas(40, 60);
    // Pure black on white lets the scan below look for one exact colour.
    m_b.SetColor(CSkinButton::kBackNormal, RGB(255, 255, 255), FALSE);
    m_b.SetColor(CSkinButton::kTextNormal, RGB(0, 0, 0), FALSE);
    DRAWITEMSTRUCT item = DrawItemFor(m_b, canvas.Dc(), tall, 0);
    m_b.DrawItem(&item);
    // Rows with text: more than one line, as many above the middle as below it.
    int first = -1;
    int last = -1;
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < 60; ++y)
    {
        bool text = canvas.AnyPixel(RECT{0, y, 40, y + 1}, RGB(0, 0, 0));
        if (text && first < 0)
            first = y;
        if (text)
            last = y;
        // A line begins at a row with text that follows a row without, so adjacent text rows count
        // once.
        if (text && !inLine)
            ++lines;
        inLine = text;
    }
    EXPECT_GE(lines, 2);
    // Rows run from 0 to 59, so a centred block has first + last = 59, for example 15 and 44. The
    // slack of 3 allows the block to be off by one and a half rows.
    EXPECT_LE(std::abs((first + last) - 59), 3);
}

TEST_F(SkinButtonTest, CheckStateAndTooltip)
{
    m_a.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    // The third state reads back as plain checked: 2 goes in and 1 comes out.
    EXPECT_EQ(m_a.SendMessage(BM_GETCHECK), 1);
    m_a.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_EQ(m_a.GetCheck(), 0);

    m_a.SetTooltipText(nullptr, TRUE);
    // A null text creates no tooltip window.
    EXPECT_EQ(m_a.GetToolTip().GetSafeHwnd(), nullptr);
    m_a.SetTooltipText("微笑", TRUE);
    m_a.SetTooltipText("大笑", TRUE);
    ASSERT_NE(m_a.GetToolTip().GetSafeHwnd(), nullptr);
    // The second text must update the existing tool and not add another beside it.
    EXPECT_EQ(m_a.GetToolTip().GetToolCount(), 1);
    char text[64] = {};
    TTTOOLINFOA tool = {};
    // The size without the structure's last reserved field, which older versions of the common
    // controls also accept.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = m_a;
    tool.uId = 1;
    tool.lpszText = text;
    m_a.GetToolTip().SendMessage(TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "大笑");
}

TEST_F(SkinButtonTest, CheckBoxStyleTogglesOnClick)
{
    HWND raw = MakeButton(204, 220, "D", BS_AUTOCHECKBOX);
    // The fixture doesn't know this button, so the test destroys its window itself at the end.
    CSkinButton box;
    ASSERT_TRUE(box.SubclassWindow(raw));
    box.SendMessage(BM_CLICK);
    PumpPending();
    EXPECT_EQ(box.GetCheck(), 1);
    CCanvas canvas(60, 30);
    box.SetColor(0, RGB(9, 9, 9), FALSE);
    // The state passed is 0, so the pressed colour can come only from the check mark set by the
    // click.
    Draw(box, canvas, 0);
    EXPECT_EQ(canvas.Pixel(2, 2), RGB(9, 9, 9)); // drawn pressed while checked
    ::DestroyWindow(raw);
}
} // namespace
