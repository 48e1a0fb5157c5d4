/*
 * Checks how a bitmap is laid over a rectangle, either repeated as tiles or placed by a number
 * from 0 to 12. The tiling tests share a helper that replays the returned copies pixel by pixel
 * and counts the coverage, so gaps and overlaps both show. The placement tests compare the first
 * copy and the number of copies with a table for one bitmap size.
 */
#include "controls/bitmap_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Every pixel of the area is covered exactly once, by the bitmap pixel the anchor gives.
void ExpectAnchoredTiling(const LayoutRect& area, int width, int height)
{
    const auto blits = TileBlits(area, width, height);
    std::vector<int> covered(size_t(area.Width() * area.Height()), 0);
    for (const BitmapBlit& b : blits)
    {
        EXPECT_FALSE(b.stretch);
        EXPECT_LE(b.sourceX + b.target.Width(), width);
        EXPECT_LE(b.sourceY + b.target.Height(), height);
        for (int y = b.target.top; y < b.target.bottom; ++y)
            for (int x = b.target.left; x < b.target.right; ++x)
            {
                // These four bounds must stop the test at once, because the index computed below
                // them would otherwise reach outside the counters.
                ASSERT_GE(x, area.left);
                ASSERT_LT(x, area.right);
                ASSERT_GE(y, area.top);
                ASSERT_LT(y, area.bottom);
                ++covered[size_t((y - area.top) * area.Width() + x - area.left)];
                // The remainder is taken twice because % keeps the sign of x: at x = -9 and width
                // 6 it gives -3, and adding 6 brings it to column 3.
                EXPECT_EQ((b.sourceX + x - b.target.left), ((x % width) + width) % width);
                EXPECT_EQ((b.sourceY + y - b.target.top), ((y % height) + height) % height);
            }
    }
    for (int count : covered)
        ASSERT_EQ(count, 1);
}

TEST(BitmapLayout, TilesAreAnchoredAtTheOriginModuloTheBitmap)
{
    ExpectAnchoredTiling({0, 0, 5, 400}, 5, 32);
    ExpectAnchoredTiling({137, 3, 142, 250}, 4, 7);
    ExpectAnchoredTiling({-9, -2, 20, 5}, 6, 3);
    ExpectAnchoredTiling({10, 10, 11, 11}, 1, 1);
    const auto first = TileBlits({7, 5, 20, 9}, 4, 3);
    ASSERT_FALSE(first.empty());
    // The area starts at (7, 5), so the first tile begins at column 7 % 4 = 3 and row 5 % 3 = 2.
    // One column of the bitmap is left, which ends the tile at 8.
    EXPECT_EQ(first[0].sourceX, 3);
    EXPECT_EQ(first[0].sourceY, 2);
    EXPECT_EQ(first[0].target.right, 8);
}

TEST(BitmapLayout, NothingForAnEmptyBitmapOrArea)
{
    EXPECT_TRUE(TileBlits({0, 0, 5, 5}, 0, 4).empty());
    EXPECT_TRUE(TileBlits({0, 0, 5, 5}, 4, 0).empty());
    EXPECT_TRUE(TileBlits({5, 0, 5, 5}, 4, 4).empty());
    EXPECT_TRUE(PlaceBitmap({0, 0, 5, 5}, 0, 0, 1).empty());
    EXPECT_TRUE(PlaceBitmap({0, 0, 50, 50}, 4, 4, 13).empty());
    EXPECT_TRUE(PlaceBitmap({0, 0, 50, 50}, 4, 4, -1).empty());
}

TEST(BitmapLayout, ThirteenPlacements)
{
    const LayoutRect area{0, 0, 100, 40};
    struct Case
    {
        int placement;
        LayoutRect first; // the first copy
        // Copies are rounded up to fill the area: 100 / 30 needs 4 across and 40 / 16 needs 3
        // down.
        size_t copies;
    };
    // A 30 × 16 bitmap.
    const Case cases[] = {
        {0, {0, 0, 30, 16}, 4 * 3}, {1, {35, 12, 65, 28}, 1}, {2, {0, 0, 100, 40}, 1},
        {3, {0, 0, 30, 16}, 4},     {4, {0, 24, 30, 40}, 4},  {5, {0, 0, 30, 16}, 3},
        {6, {70, 0, 100, 16}, 3},   {7, {0, 0, 30, 16}, 1},   {8, {70, 0, 100, 16}, 1},
        {9, {35, 0, 65, 16}, 1},    {10, {0, 24, 30, 40}, 1}, {11, {70, 24, 100, 40}, 1},
        {12, {35, 24, 65, 40}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.placement);
        const auto blits = PlaceBitmap(area, 30, 16, c.placement);
        ASSERT_EQ(blits.size(), c.copies);
        EXPECT_EQ(blits[0].target.left, c.first.left);
        EXPECT_EQ(blits[0].target.top, c.first.top);
        EXPECT_EQ(blits[0].target.right, c.first.right);
        EXPECT_EQ(blits[0].target.bottom, c.first.bottom);
        EXPECT_EQ(blits[0].sourceX, 0);
        EXPECT_EQ(blits[0].sourceY, 0);
        EXPECT_EQ(blits[0].stretch, c.placement == 2);
    }
    // A bitmap larger than the area is clipped, its centre kept in the middle.
    const auto big = PlaceBitmap({0, 0, 10, 10}, 30, 30, 1);
    ASSERT_EQ(big.size(), 1u);
    // Centring leaves (30 - 10) / 2 = 10 bitmap pixels cut on each side.
    EXPECT_EQ(big[0].sourceX, 10);
    EXPECT_EQ(big[0].target.Width(), 10);
}
} // namespace
