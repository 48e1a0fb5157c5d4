/*
 * Checks how a gradient is cut into bands of one colour: between two colours, over several stops,
 * for part of the extent and turned by an offset, and how a band is placed in a box. The bands are
 * plain lengths and colours, so no drawing surface is needed. The two numbers after the extent are
 * the start and end of the wanted stretch, and an end of -1 means the full extent.
 */
#include "controls/gradient_bands.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
int TotalLength(const GradientBands& bands)
{
    return std::accumulate(bands.begin(), bands.end(), 0,
                           [](int sum, const GradientBand& band) { return sum + band.length; });
}

TEST(GradientBands, BlackToWhiteOverAHundredPixelsIsOneBandAPixel)
{
    GradientBands bands;
    AddBlendBands(bands, 0x000000, 0xFFFFFF, 100, 0, -1, kNoBandLimit);
    ASSERT_EQ(bands.size(), 100u);
    EXPECT_EQ(bands.front().colour, 0x000000u);
    for (const GradientBand& band : bands)
        EXPECT_EQ(band.length, 1);
    // 255 / 100 a step, truncated per band.
    EXPECT_EQ(bands[50].colour, MakeColor(127, 127, 127));
}

TEST(GradientBands, OneBandPerStepOfTheMostChangingChannel)
{
    GradientBands bands;
    AddBlendBands(bands, 0x000000, MakeColor(128, 64, 0), 1000, 0, -1, kNoBandLimit);
    // Red changes most, by 128, so there are 128 bands although 1000 pixels have room for more;
    // the limit of 16 below cuts that further.
    EXPECT_EQ(bands.size(), 128u);
    EXPECT_EQ(TotalLength(bands), 1000);
    bands.clear();
    AddBlendBands(bands, 0x000000, MakeColor(128, 64, 0), 1000, 0, -1, 16);
    EXPECT_EQ(bands.size(), 16u);
}

TEST(GradientBands, EqualColoursGiveOneBandPerStretch)
{
    GradientStops stops;
    stops.Set({0x808000, 0x808000, 0x808000});
    GradientBands bands;
    MakeBands(stops, bands, 105, 0, -1, kNoBandLimit);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].length, 52); // trunc(50 x 105 / 100)
    EXPECT_EQ(bands[1].length, 53); // the last pair ends at the extent
    EXPECT_EQ(bands[0].colour, 0x808000u);
}

TEST(GradientBands, PopupStopsKeepTheUpperHalfInTheTopColour)
{
    GradientStops stops;
    stops.Set({0x000000, 0x000000, MakeColor(0, 0, 200)});
    GradientBands bands;
    MakeBands(stops, bands, 200, 0, -1, kNoBandLimit);
    ASSERT_GE(bands.size(), 2u);
    EXPECT_EQ(bands[0].colour, 0x000000u);
    // Three stops split the extent in halves, and the first half blends between equal colours, so
    // it is a single band.
    EXPECT_EQ(bands[0].length, 100);
    EXPECT_EQ(TotalLength(bands), 200);
    // Each band has the colour of its start: the last one is step 99, 99 x 2 = 198, and the final
    // colour itself is not reached.
    EXPECT_EQ(bands.back().colour, MakeColor(0, 0, 198)); // 100 bands of 2 steps
}

TEST(GradientBands, PartOfTheExtentKeepsOnlyThatStretch)
{
    GradientStops stops;
    stops.Set({0x000000, 0xFFFFFF});
    GradientBands all;
    MakeBands(stops, all, 100, 0, -1, kNoBandLimit);
    GradientBands part;
    MakeBands(stops, part, 100, 10, 20, kNoBandLimit);
    // The band that ends where the stretch starts is kept with no length.
    ASSERT_EQ(part.size(), 11u);
    EXPECT_EQ(part[0].length, 0);
    // After the empty band come ten bands of one pixel, for positions 10 to 19.
    EXPECT_EQ(part[1].colour, all[10].colour);
    EXPECT_EQ(TotalLength(part), 10);
}

TEST(GradientBands, OffsetTurnsTheGradientCyclically)
{
    GradientStops stops;
    stops.Set({0x000000, 0xFFFFFF});
    GradientBands plain;
    MakeBands(stops, plain, 100, 0, -1, kNoBandLimit);
    GradientBands turned;
    MakeBandsFrom(stops, turned, 30, 100, 0, -1, kNoBandLimit);
    ASSERT_EQ(TotalLength(turned), 100);
    // Turned by 30, position p shows what was at (p + 70) mod 100: position 0 shows 70 and
    // position 30 shows 0.
    EXPECT_EQ(turned.front().colour, plain[70].colour);
    EXPECT_EQ(turned[30].colour, plain[0].colour);
    GradientBands same;
    MakeBandsFrom(stops, same, 0, 100, 0, -1, kNoBandLimit);
    EXPECT_EQ(same.size(), plain.size());
}

TEST(GradientBands, SingleStopAndNoStops)
{
    GradientStops one;
    one.Set({0x123456});
    // Shares belong to pairs of neighbouring stops, and a single stop has none. Its colour fills
    // the stretch in one band, here 50 - 5 = 45 long.
    EXPECT_TRUE(one.shares.empty());
    GradientBands bands;
    MakeBands(one, bands, 50, 5, -1, kNoBandLimit);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].length, 45);
    GradientStops none;
    bands.clear();
    MakeBands(none, bands, 50, 0, -1, kNoBandLimit);
    EXPECT_TRUE(bands.empty());
}

TEST(GradientBands, BandRectByDirection)
{
    const BandBox box = {10, 20, 110, 220};
    struct Case
    {
        GradientDirection direction;
        BandBox expected;
    };
    // 5 and 30 are the band's start and end, not its length. Left to right gives 10 + 5 = 15 to 10
    // + 30 = 40; the reversed directions count back from the far edge, 110 - 30 = 80 to 110 - 5 =
    // 105.
    const Case cases[] = {
        {GradientDirection::LeftToRight, {15, 20, 40, 220}},
        {GradientDirection::RightToLeft, {80, 20, 105, 220}},
        {GradientDirection::TopToBottom, {10, 25, 110, 50}},
        {GradientDirection::BottomToTop, {10, 190, 110, 215}},
    };
    for (const Case& c : cases)
    {
        BandBox band = BandRect(c.direction, box, 5, 30);
        EXPECT_EQ(band.left, c.expected.left);
        EXPECT_EQ(band.top, c.expected.top);
        EXPECT_EQ(band.right, c.expected.right);
        EXPECT_EQ(band.bottom, c.expected.bottom);
    }
    // An end of -1 stretches the band to the far edge of the box.
    BandBox whole = BandRect(GradientDirection::TopToBottom, box, 0, -1);
    EXPECT_EQ(whole.bottom, 220);
}
} // namespace
