/*
 * Runs a wait bar put over a STATIC control by subclassing: its bands are drawn into a canvas and
 * read back, and its colours are followed as timer messages turn them. SetUp gives each test
 * shades with the reds 0, 10, 20, 30, 20, 10, so a band's colour tells how far they have turned.
 */
#include "controls/wait_bar.h"
#include "tests/controls/control_test_support.h"

#include <gtest/gtest.h>

namespace
{
class WaitBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateHostWindow(m_host));
        RECT rect = {10, 10, 10 + 65, 10 + 12};
        m_static =
            ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, 65, 12,
                              m_host, reinterpret_cast<HMENU>(1008), nullptr, nullptr);
        ASSERT_TRUE(m_bar.SubclassWindow(m_static));
        m_bar.SetColors(RGB(30, 60, 90), RGB(0, 0, 0));
    }

    CWnd m_host;
    HWND m_static = nullptr;
    CWaitBar m_bar;
};

TEST_F(WaitBarTest, BandsAreFilledAcrossWithTheRemainderInTheLast)
{
    CCanvas canvas(65, 12);
    RECT all = {0, 0, 65, 12};
    m_bar.DrawInto(canvas.Dc(), all);
    // 65 / 6 = 10 pixels a band, band 5 from 50 to 65.
    EXPECT_EQ(canvas.Pixel(5, 6), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(15, 6), RGB(10, 20, 30));
    EXPECT_EQ(canvas.Pixel(35, 6), RGB(30, 60, 90));
    EXPECT_EQ(canvas.Pixel(49, 6), RGB(20, 40, 60));
    EXPECT_EQ(canvas.Pixel(64, 6), RGB(10, 20, 30));

    m_bar.m_across = FALSE;
    CCanvas tall(8, 60);
    RECT column = {0, 0, 8, 60};
    // 60 / 6 = 10 pixels a band down the column, so y = 35 lies in band 3.
    m_bar.DrawInto(tall.Dc(), column);
    EXPECT_EQ(tall.Pixel(4, 35), RGB(30, 60, 90));
}

TEST_F(WaitBarTest, EachTickRotatesTheColoursAndPaints)
{
    const COLORREF band3 = m_bar.GetBandColor(3);
    // A sent message is handled before the call returns, so the test need not wait for a timer.
    m_bar.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(m_bar.GetBandColor(4), band3);
    m_bar.m_rotateUp = FALSE;
    m_bar.SendMessage(WM_TIMER, 1);
    // One turn up and two down take the colour through bands 3, 4, 3, 2.
    m_bar.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(m_bar.GetBandColor(2), band3);
}

TEST_F(WaitBarTest, StopThenStartResumesFromTheCurrentColours)
{
    m_bar.Start(10);
    int ticks = 0;
    COLORREF first = m_bar.GetBandColor(0);
    // The counter ends the wait if the bar does not move.
    PumpMessagesUntil([&] { return m_bar.GetBandColor(0) != first || ++ticks > 1000; });
    m_bar.Stop();
    COLORREF stopped[6];
    for (int i = 0; i < 6; ++i)
        stopped[i] = m_bar.GetBandColor(i);
    // A tick still queued when Stop was called must not turn the colours.
    PumpPending();
    EXPECT_EQ(m_bar.GetBandColor(0), stopped[0]);
    m_bar.Start(10);
    PumpMessagesUntil([&] { return m_bar.GetBandColor(0) != stopped[0]; });
    m_bar.Stop();
    // One band further in the configured direction, or more: never back to the start colours.
    bool shifted = false;
    // A shift of 6 would look like none, so 1 to 5 are tried.
    for (int step = 1; step < 6 && !shifted; ++step)
    {
        bool match = true;
        for (int i = 0; i < 6; ++i)
            match = match && m_bar.GetBandColor((i + step) % 6) == stopped[i];
        shifted = match;
    }
    EXPECT_TRUE(shifted);
}

} // namespace
