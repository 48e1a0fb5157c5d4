#pragma once
// Colour arithmetic of the skinned controls, on 0x00BBGGRR colour values.

#include <cstdint>

using ColorValue = std::uint32_t;

constexpr int RedOf(ColorValue c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(ColorValue c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorValue c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr ColorValue MakeColor(int red, int green, int blue)
{
    return static_cast<ColorValue>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The amount added to all three channels when colour is shifted by offset: as much of offset
// as keeps every channel within 0 ... 255, so that the hue stays.
int ColorShiftAmount(ColorValue colour, int offset);
ColorValue ShiftColorBy(ColorValue colour, int offset);

// trunc(0.299 red + 0.587 green + 0.114 blue).
int GreyValue(int red, int green, int blue);

// Every channel v becomes trunc(v + f (255 - v)) for 0 < f <= 1; other f leave c unchanged.
ColorValue LightenColor(ColorValue c, double f);
