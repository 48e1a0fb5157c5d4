// The information panel drawn into a bitmap of the panel's size, and saved as a picture.
#include "table_test_support.h"

#include "platform/classlib/gdi.h"
#include "table/info_panel.h"
#include "tests/support/png_writer.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kWidth = CTableState::kInfoPanelWidth;
constexpr int kHeight = CTableState::kInfoPanelHeight;
// Pixel values are 0x00RRGGBB, while a COLORREF has red in the lowest byte. RGB(16, 96, 16) reads
// the same both ways, but yellow must be written in pixel order.
constexpr uint32_t kBackground = 0x00106010;
constexpr uint32_t kYellow = 0x00FFFF00;

// The pixels are copied because the bitmap they come from is gone when Draw returns.
struct Drawn
{
    std::vector<uint32_t> pixels;
    // Yellow pixels in each 20-pixel band from the top.
    int bands[3] = {};
};

Drawn Draw(const CTableState& state, const char* picture)
{
    CBitmap bitmap;
    void* bits = nullptr;
    EXPECT_TRUE(bitmap.CreateDibSection(kWidth, kHeight, &bits));
    CFont font;
    EXPECT_TRUE(font.CreatePointFont(105, "Tahoma", FW_BOLD));
    Drawn drawn;
    {
        CMemDC dc;
        dc.SelectObject(bitmap);
        dc.FillSolidRect(RECT{0, 0, kWidth, kHeight}, RGB(16, 96, 16));
        DrawInfoPanel(state, dc, font);
        ::GdiFlush();
        // GDI may hold back drawing calls, so the flush above has to come before the bitmap's
        // memory is read directly.
        const auto* pixels = static_cast<const uint32_t*>(bits);
        drawn.pixels.assign(pixels, pixels + kWidth * kHeight);
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            drawn.bands[y / 20] += drawn.pixels[y * kWidth + x] == kYellow;
    if (picture != nullptr)
    {
        EXPECT_TRUE(WritePng(ScreenshotPath(TEST_FIXTURE_DIR, picture), kWidth, kHeight,
                             drawn.pixels.data()));
    }
    return drawn;
}

TEST(InfoPanel, BaseBankerAndLevelLines)
{
    CTestContext context;
    CTableState state(context);
    state.GetRecord().baseScore = 50;
    state.GetRecord().levelChair = 1;
    // The level belongs to the chair named by levelChair, so both must be set for the lower lines.
    state.GetRecord().chairRecords[1].level = 14;
    state.SetInfoPanelVisible(1);
    const Drawn drawn = Draw(state, kSix ? "info_panel_vomb.png" : "info_panel_tazu.png");
    EXPECT_GT(drawn.bands[0], 0);
    EXPECT_GT(drawn.bands[1], 0);
    EXPECT_GT(drawn.bands[2], 0);
}

TEST(InfoPanel, WithoutABankerOnlyTheBaseLine)
{
    CTestContext context;
    CTableState state(context);
    state.GetRecord().baseScore = 50;
    // kChairs is one past the last chair and so names no banker, which must leave the two lower
    // bands empty.
    state.GetRecord().levelChair = kChairs;
    state.SetInfoPanelVisible(1);
    const Drawn drawn = Draw(state, nullptr);
    EXPECT_GT(drawn.bands[0], 0);
    EXPECT_EQ(drawn.bands[1], 0);
    EXPECT_EQ(drawn.bands[2], 0);
}

TEST(InfoPanel, HiddenDrawsNothing)
{
    CTestContext context;
    CTableState state(context);
    // There is a banker to show, but the panel is never made visible, so its lines must stay away.
    state.GetRecord().levelChair = 1;
    const Drawn drawn = Draw(state, nullptr);
    for (uint32_t pixel : drawn.pixels)
        ASSERT_EQ(pixel & 0x00FFFFFF, kBackground);
}
} // namespace
