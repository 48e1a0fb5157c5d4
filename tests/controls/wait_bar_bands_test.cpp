/*
 * Checks the six shades of a wait bar: band 3 has the foreground, the bands on both sides step
 * towards the background, and rotation moves them round by one. It also checks how a length is cut
 * into six bands. SetColors comes first in the colour tests, as it lays the shades out afresh.
 */
#include "controls/wait_bar_bands.h"

#include <gtest/gtest.h>

namespace
{
TEST(WaitBarBands, ShadeFromTheForegroundInBandThree)
{
    CWaitBarBands bands;
    bands.SetColors(MakeColor(30, 60, 90), 0);
    const ColorValue expected[] = {MakeColor(0, 0, 0),    MakeColor(10, 20, 30),
                                   MakeColor(20, 40, 60), MakeColor(30, 60, 90),
                                   MakeColor(20, 40, 60), MakeColor(10, 20, 30)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bands.Band(i), expected[i]) << i;
}

TEST(WaitBarBands, StepsRoundAndNeverPassTheBackground)
{
    CWaitBarBands bands;
    bands.SetColors(MakeColor(11, 0, 0), 0);
    // 11 / 3 rounds to a step of 4: 11, 7, 3.
    EXPECT_EQ(RedOf(bands.Band(2)), 7);
    EXPECT_EQ(RedOf(bands.Band(1)), 3);
    EXPECT_EQ(RedOf(bands.Band(0)), 0); // 3 - 4 stops at the background
    bands.SetColors(MakeColor(0, 0, 0), MakeColor(0, 0, 100));
    // 100 / 3 rounds to 33, so three steps reach 99.
    EXPECT_EQ(BlueOf(bands.Band(2)), 33);
    EXPECT_EQ(BlueOf(bands.Band(0)), 99);
    bands.SetColors(0x445566, 0x445566);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bands.Band(i), 0x445566u);
}

TEST(WaitBarBands, RotationMovesEveryColourOneBand)
{
    CWaitBarBands bands;
    bands.SetColors(MakeColor(30, 60, 90), 0);
    ColorValue before[6];
    for (int i = 0; i < 6; ++i)
        before[i] = bands.Band(i);
    bands.Rotate(true);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bands.Band((i + 1) % 6), before[i]);
    // The first turn back undoes the turn above; the second leaves each colour one band lower.
    bands.Rotate(false);
    bands.Rotate(false);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bands.Band(i), before[(i + 1) % 6]);
}

TEST(WaitBarBands, TheLastBandTakesTheRemainder)
{
    EXPECT_EQ(CWaitBarBands::BandStart(65, 1), 10);
    EXPECT_EQ(CWaitBarBands::BandEnd(65, 4), 50);
    EXPECT_EQ(CWaitBarBands::BandStart(65, 5), 50);
    EXPECT_EQ(CWaitBarBands::BandEnd(65, 5), 65);
}
} // namespace
