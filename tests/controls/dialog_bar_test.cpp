// The bitmap dialog bar under Wine: its delayed initialisation and its background.
#include "tests/controls/controls_test_ids.h"
#include "tests/platform/message_pump.h"

#include "controls/bitmap_dialog_bar.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Counts the calls of the two hooks and binds the edit control, so the tests can see how often
// each hook ran and whether the data exchange took place.
class CTestBar : public CBitmapDialogBar
{
public:
    int m_initialised = 0;
    int m_drawn = 0;
    CEdit m_edit;

protected:
    void DoDataExchange(CDataExchange& dx) override { DDX_Control(dx, IDC_TEST_BAR_EDIT, m_edit); }
    void OnInitialised() override { ++m_initialised; }
    void OnBackgroundDrawn(CDC&) override { ++m_drawn; }
};

class BitmapDialogBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, CWnd::DefaultClassName(), "frame", WS_OVERLAPPEDWINDOW,
                                    RECT{0, 0, 500, 300}, nullptr, 0));
        ASSERT_TRUE(m_bar.Create(&m_host, IDD_TEST_BAR, WS_VISIBLE, 0xE805));
        // Create alone does not finish the bar: its initialisation arrives as a message, so
        // messages are run until the hook has been called.
        PumpMessagesUntil([this] { return m_bar.m_initialised > 0; });
    }

    // The client area after a WM_ERASEBKGND into a white memory context.
    std::vector<COLORREF> Erase(int& width, int& height)
    {
        const RECT client = m_bar.GetClientRect();
        width = client.right;
        height = client.bottom;
        CBitmap canvas;
        void* bits = nullptr;
        EXPECT_TRUE(canvas.CreateDibSection(width, height, &bits));
        {
            CMemDC dc;
            dc.SelectObject(canvas);
            // This near-black is none of the white, red or fill colours the tests look for, so a
            // pixel the bar leaves undrawn does not pass for one of them.
            dc.FillSolidRect(client, RGB(1, 1, 1));
            dc.SetBkColor(RGB(255, 255, 255));
            EXPECT_EQ(m_bar.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())),
                      TRUE);
        }
        ::GdiFlush();
        // The pixels are copied out because the bitmap's memory goes away with the canvas when the
        // function returns.
        std::vector<COLORREF> pixels;
        for (int i = 0; i < width * height; ++i)
        {
            // A pixel holds red in its high byte, a COLORREF in its low one: 0xFF0000 here becomes
            // RGB(255, 0, 0).
            const uint32_t p = static_cast<const uint32_t*>(bits)[i];
            pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
        return pixels;
    }

    // Declared before the bar, so the bar object is destroyed first.
    CWnd m_host;
    CTestBar m_bar;
};

TEST_F(BitmapDialogBar, InitialisesOnceThroughItsOwnMessage)
{
    EXPECT_EQ(m_bar.m_initialised, 1);
    EXPECT_NE(m_bar.m_edit.GetSafeHwnd(), nullptr);
    EXPECT_TRUE((m_bar.GetStyle() & WS_CHILD) != 0);
    EXPECT_EQ(::GetParent(m_bar), m_host.GetSafeHwnd());
    EXPECT_EQ(m_bar.GetDlgCtrlID(), 0xE805);
    // The dialog manager's own messages leave it alone.
    m_bar.SendMessage(DM_SETDEFID, IDC_TEST_BAR_EDIT);
    // DM_SETDEFID has this same number, so the message above is repeated here without an id.
    m_bar.SendMessage(WM_USER + 1);
    EXPECT_EQ(m_bar.m_initialised, 1);
}

TEST_F(BitmapDialogBar, PlainColourBackground)
{
    m_bar.SetFillColour(RGB(10, 20, 30));
    const int drawnBefore = m_bar.m_drawn;
    int width = 0;
    int height = 0;
    const auto pixels = Erase(width, height);
    ASSERT_GT(height, 4);
    EXPECT_EQ(pixels[0], RGB(10, 20, 30));
    // The last pixel of the third row from the bottom still has the fill colour; the two rows
    // below it are a border in the button face colour.
    EXPECT_EQ(pixels[size_t((height - 3) * width + width - 1)], RGB(10, 20, 30));
    for (int y : {height - 2, height - 1})
        EXPECT_EQ(pixels[size_t(y * width + 5)], ::GetSysColor(COLOR_BTNFACE)) << y;
    EXPECT_EQ(m_bar.m_drawn, drawnBefore + 1);
}

TEST_F(BitmapDialogBar, BitmapPlacedInTheBottomRightCorner)
{
    CBitmap red;
    void* bits = nullptr;
    ASSERT_TRUE(red.CreateDibSection(8, 8, &bits));
    // 64 is the whole 8 x 8 bitmap, filled with red.
    std::fill(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + 64, 0xFF0000u);
    m_bar.SetBitmap(red, 11);
    int width = 0;
    int height = 0;
    const auto pixels = Erase(width, height);
    // Flush with the client's bottom, the bitmap takes the rows from height - 8 on. Row height - 5
    // is therefore red and row height - 9 is just above it. The border covers the bitmap's last
    // two rows.
    EXPECT_EQ(pixels[size_t((height - 5) * width + width - 4)], RGB(255, 0, 0));
    EXPECT_EQ(pixels[size_t((height - 9) * width + width - 4)], RGB(255, 255, 255));
    EXPECT_EQ(pixels[0], RGB(255, 255, 255));
    EXPECT_EQ(pixels[size_t((height - 1) * width + width - 4)], ::GetSysColor(COLOR_BTNFACE));
}
} // namespace
