/*
 * Checks the arithmetic on packed colours and the six shaded bands of a wait bar. The band tests
 * set a foreground and a background, read the shades back by index, and then rotate them or ask
 * for the pixel range of a band. The expected values fix the rounding and the limits as well as
 * the ordinary results.
 */
#include "controls/colour_math.h"
#include "controls/wait_bar_bands.h"

#include <gtest/gtest.h>

namespace
{
TEST(ColourMath, ShiftKeepsTheHueWithinTheChannelRange)
{
    struct Case
    {
        ColorValue colour;
        int offset;
        ColorValue expected;
    };
    // The offset is shortened until every channel fits, and then applied to all three alike. For
    // (200, 50, 50) and 100 the red has only 55 left, giving (255, 105, 105).
    const Case cases[] = {
        {0xFFFFFF, -255, 0x000000},
        {MakeColor(200, 50, 50), 100, MakeColor(255, 105, 105)},
        {MakeColor(10, 200, 30), -50, MakeColor(0, 190, 20)},
        {MakeColor(1, 2, 3), 0, MakeColor(1, 2, 3)},
        {0x000000, -10, 0x000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftColorBy(c.colour, c.offset), c.expected) << std::hex << c.colour;
}

TEST(ColourMath, GreyAndLighten)
{
    EXPECT_EQ(GreyValue(255, 255, 255), 255);
    EXPECT_EQ(GreyValue(100, 0, 0), 29);
    EXPECT_EQ(GreyValue(0, 100, 0), 58);
    // Each channel moves that share of the way to white, rounded down: 128 + 127 × 0.55 = 197.85
    // becomes 197, or 0xC5.
    EXPECT_EQ(LightenColor(0x808080, 0.55), 0xC5C5C5u);
    EXPECT_EQ(LightenColor(0x808080, 0.0), 0x808080u);
    // A share above 1 leaves the colour unchanged instead of being cut to 1.
    EXPECT_EQ(LightenColor(0x808080, 1.5), 0x808080u);
    EXPECT_EQ(LightenColor(0x000000, 1.0), 0xFFFFFFu);
}

TEST(WaitBarBands, ShadeFromTheForegroundInBandThree)
{
    CWaitBarBands bands;
    bands.SetColors(MakeColor(30, 60, 90), 0);
    // Each step away from band 3 is a third of the distance to the background, here (10, 20, 30),
    // on both sides.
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
    // 11 / 3 rounds to a step of 4, giving 11, 7 and 3.
    EXPECT_EQ(RedOf(bands.Band(2)), 7);
    EXPECT_EQ(RedOf(bands.Band(1)), 3);
    EXPECT_EQ(RedOf(bands.Band(0)), 0); // 3 - 4 stops at the background
    bands.SetColors(MakeColor(0, 0, 0), MakeColor(0, 0, 100));
    EXPECT_EQ(BlueOf(bands.Band(2)), 33);
    // The step 100 / 3 rounds to 33, so three steps reach 99, just short of the background.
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
    bands.Rotate(false);
    // The first backward turn undoes the forward one; this second turn moves the colours one band
    // below their start.
    bands.Rotate(false);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bands.Band(i), before[(i + 1) % 6]);
}

TEST(WaitBarBands, TheLastBandTakesTheRemainder)
{
    // 65 / 6 gives bands of 10 pixels, and the last runs from 50 to 65, so no pixels stay
    // unpainted.
    EXPECT_EQ(CWaitBarBands::BandStart(65, 1), 10);
    EXPECT_EQ(CWaitBarBands::BandEnd(65, 4), 50);
    EXPECT_EQ(CWaitBarBands::BandStart(65, 5), 50);
    EXPECT_EQ(CWaitBarBands::BandEnd(65, 5), 65);
}
} // namespace
