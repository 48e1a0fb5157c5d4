/*
 * Runs real popup windows through their life: created, slid up, hidden and deleted by themselves.
 * Because the object is gone at the end, a test reads what happened from a log it owns, filled in
 * by the popup's overrides and destructor. The movement needs messages, so each wait pumps them
 * until the log shows the expected event. The global count of open popups has to return to zero,
 * since it also decides where the next popup is placed.
 */
#include "controls/slide_popup.h"
#include "tests/controls/control_test_support.h"
#include "tests/controls/controls_test_ids.h"

#include <gtest/gtest.h>

namespace
{
// What the test popups tell about themselves after they have deleted themselves.
struct PopupLog
{
    int fullyShown = 0;
    bool deleted = false;
    RECT risen = {};
};

class CTestPopup : public CSlidePopup
{
public:
    CTestPopup(PopupLog& log, HWND owner = nullptr) : CSlidePopup(owner), m_log(log) {}
    ~CTestPopup() override { m_log.deleted = true; }
    // Opens the inherited PostToOwner to the tests; the result tells whether the message was
    // posted.
    BOOL Answer(UINT message, WPARAM wParam) { return PostToOwner(message, wParam, 0); }

protected:
    void OnFullyShown() override
    {
        ++m_log.fullyShown;
        // The position is copied at this moment, because the window later slides away and is
        // destroyed.
        m_log.risen = GetWindowRect();
    }

private:
    // A reference to a log on the test's stack. The popup writes to it in its destructor, so a
    // test must wait for the deletion before it returns.
    PopupLog& m_log;
};

RECT WorkArea()
{
    RECT area = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

CTestPopup* MakePopup(PopupLog& log, int cx, int cy, HWND owner = nullptr)
{
    // Nobody deletes this pointer: the popup deletes itself after hiding, or at once when Show
    // fails.
    CTestPopup* popup = new CTestPopup(log, owner);
    popup->SetSize(cx, cy);
    // Long enough that the popup doesn't start hiding by itself during a test.
    popup->SetDisplaySeconds(30);
    popup->SetTopColor(0x808000);
    popup->SetBottomColor(0x808000);
    return popup;
}

TEST(SlidePopup, RisesToItsFullHeightAtTheBottomRight)
{
    PopupLog log;
    CTestPopup* popup = MakePopup(log, 200, 105);
    ASSERT_TRUE(popup->Show(IDD_TEST_POPUP, nullptr, nullptr));
    EXPECT_EQ(g_openPopupCount, 1);
    PumpMessagesUntil([&] { return log.fullyShown > 0; });
    // Stops here if the wait ended without the popup rising, since the positions below would then
    // be empty.
    ASSERT_EQ(log.fullyShown, 1);
    const RECT area = WorkArea();
    // 200 pixels of width plus a gap of 10 to the right edge of the work area.
    EXPECT_EQ(log.risen.left, area.right - 210);
    EXPECT_EQ(log.risen.right, area.right - 10);
    EXPECT_EQ(log.risen.top, area.bottom - 105);
    EXPECT_EQ(log.risen.bottom, area.bottom);
    // From here on the popup may delete itself while messages are pumped, so only the log is read
    // afterwards.
    popup->StartHide();
    PumpMessagesUntil([&] { return log.deleted; });
    EXPECT_TRUE(log.deleted);
    EXPECT_EQ(g_openPopupCount, 0);
}

TEST(SlidePopup, AHeightOffTheStepEndsExactlyRisen)
{
    PopupLog log;
    CTestPopup* popup = MakePopup(log, 160, 83);
    ASSERT_TRUE(popup->Show(IDD_TEST_POPUP, nullptr, nullptr));
    PumpMessagesUntil([&] { return log.fullyShown > 0; });
    // 83 is no multiple of 5: the popup reaches 80 and then adds only the missing 3.
    EXPECT_EQ(log.risen.bottom - log.risen.top, 83);
    popup->StartHide();
    PumpMessagesUntil([&] { return log.deleted; });
    EXPECT_TRUE(log.deleted);
}

TEST(SlidePopup, ASecondPopupSitsFurtherLeftAndTheCountReturnsToZero)
{
    PopupLog first;
    PopupLog second;
    CTestPopup* a = MakePopup(first, 200, 105);
    ASSERT_TRUE(a->Show(IDD_TEST_POPUP, nullptr, nullptr));
    CTestPopup* b = MakePopup(second, 200, 105);
    // The first popup is still open, so the count is 1 when this one is placed and it lands 10
    // pixels further left.
    ASSERT_TRUE(b->Show(IDD_TEST_POPUP, nullptr, nullptr));
    EXPECT_EQ(g_openPopupCount, 2);
    PumpMessagesUntil([&] { return first.fullyShown && second.fullyShown; });
    EXPECT_EQ(second.risen.left, first.risen.left - 10);
    a->StartHide();
    b->StartHide();
    PumpMessagesUntil([&] { return first.deleted && second.deleted; });
    EXPECT_EQ(g_openPopupCount, 0);
}

TEST(SlidePopup, StartHideWhileRisingTurnsItBack)
{
    PopupLog log;
    CTestPopup* popup = MakePopup(log, 200, 105);
    ASSERT_TRUE(popup->Show(IDD_TEST_POPUP, nullptr, nullptr));
    // No messages have been pumped since Show, so the popup can't have risen yet. It must still
    // fall and delete itself, without reporting that it was fully shown.
    popup->StartHide();
    PumpMessagesUntil([&] { return log.deleted; });
    EXPECT_TRUE(log.deleted);
    EXPECT_EQ(log.fullyShown, 0);
}

TEST(SlidePopup, APopupThatCannotBeCreatedDeletesItself)
{
    PopupLog log;
    CTestPopup* popup = MakePopup(log, 200, 105);
    // The pointer is dead after this call. The count must be back at zero too, or later popups
    // would be shifted for one that never appeared.
    EXPECT_FALSE(popup->Show(IDD_TEST_MISSING, nullptr, nullptr));
    EXPECT_TRUE(log.deleted);
    EXPECT_EQ(g_openPopupCount, 0);
}

TEST(SlidePopup, AnswersReachOnlyAnOwnerThatIsAWindow)
{
    CWnd owner;
    ASSERT_TRUE(CreateHostWindow(owner));
    PopupLog log;
    CTestPopup* popup = MakePopup(log, 200, 105, owner);
    ASSERT_TRUE(popup->Show(IDD_TEST_POPUP, nullptr, nullptr));
    const UINT answer = WM_APP + 3358;
    EXPECT_TRUE(popup->Answer(answer, 1));
    MSG msg = {};
    // The filter admits just this one message number, so other messages waiting for the owner
    // can't satisfy the check.
    EXPECT_TRUE(::PeekMessageA(&msg, owner, answer, answer, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    // The popup outlives its owner's window here and has to notice that before posting.
    owner.DestroyWindow();
    EXPECT_FALSE(popup->Answer(answer, 0));
    popup->StartHide();
    PumpMessagesUntil([&] { return log.deleted; });
    EXPECT_TRUE(log.deleted);
}

TEST(SlidePopup, BackgroundIsTheGradientAndStaticsAreTransparent)
{
    PopupLog log;
    CTestPopup* popup = MakePopup(log, 200, 100);
    // Replaces the single colour set by MakePopup, so the gradient becomes visible.
    popup->SetTopColor(RGB(0, 0, 0));
    popup->SetBottomColor(RGB(0, 0, 200));
    ASSERT_TRUE(popup->Show(IDD_TEST_POPUP, nullptr, nullptr));
    PumpMessagesUntil([&] { return log.fullyShown > 0; });
    CCanvas canvas(200, 100);
    // The message carries the DC to paint on, so the background can be drawn into a canvas of the
    // popup's size.
    popup->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()));
    EXPECT_EQ(canvas.Pixel(100, 10), RGB(0, 0, 0));
    // Row 49 is the last of the upper half and still has the plain top colour. The blend runs
    // through the lower half and comes close to blue 200 in row 99.
    EXPECT_EQ(canvas.Pixel(100, 49), RGB(0, 0, 0));
    EXPECT_GT(GetBValue(canvas.Pixel(100, 99)), 190);
    HWND text = popup->GetDlgItem(IDC_POPUP_TEXT);
    // Sent by hand in place of the static control. An empty brush and transparent text mode let
    // the gradient show behind the text instead of a filled box.
    LRESULT brush = popup->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Dc()),
                                       reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(::GetBkMode(canvas.Dc()), TRANSPARENT);
    popup->StartHide();
    PumpMessagesUntil([&] { return log.deleted; });
}
} // namespace
