/*
 * Shifts, greys and lightens colours channel by channel, with ShiftColorBy adding the limited
 * amount from ColorShiftAmount to all three.
 */
#include "controls/colour_math.h"

#include <algorithm>

int ColorShiftAmount(ColorValue colour, int offset)
{
    int red = RedOf(colour);
    int green = GreenOf(colour);
    int blue = BlueOf(colour);
    // The channel nearest 255 sets the limit: 200, 100, 50 shifted by 80 moves by 55 to 255, 155,
    // 105.
    if (offset > 0)
        return std::min({offset, 255 - red, 255 - green, 255 - blue});
    if (offset < 0)
        return std::max({offset, -red, -green, -blue});
    return 0;
}

ColorValue ShiftColorBy(ColorValue colour, int offset)
{
    int amount = ColorShiftAmount(colour, offset);
    return MakeColor(RedOf(colour) + amount, GreenOf(colour) + amount, BlueOf(colour) + amount);
}

int GreyValue(int red, int green, int blue)
{
    return static_cast<int>(0.299 * red + 0.587 * green + 0.114 * blue);
}

ColorValue LightenColor(ColorValue c, double f)
{
    // Written as a negation so that NaN also returns c.
    if (!(f > 0.0 && f <= 1.0))
        return c;
    auto lighten = [f](int v) { return static_cast<int>(v + f * (255 - v)); };
    return MakeColor(lighten(RedOf(c)), lighten(GreenOf(c)), lighten(BlueOf(c)));
}
