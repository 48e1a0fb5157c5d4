#include "controls/colour_math.h"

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
    EXPECT_EQ(LightenColor(0x808080, 0.55), 0xC5C5C5u);
    EXPECT_EQ(LightenColor(0x808080, 0.0), 0x808080u);
    EXPECT_EQ(LightenColor(0x808080, 1.5), 0x808080u);
    EXPECT_EQ(LightenColor(0x000000, 1.0), 0xFFFFFFu);
}
} // namespace
