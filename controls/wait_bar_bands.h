#pragma once
// The six colour bands of the animated wait bar: the foreground in band 3, shading towards
// the background on both sides, rotated by one band at every tick.

#include "controls/colour_math.h"

#include <array>
#include <cstddef>

class CWaitBarBands
{
public:
    static constexpr int kBandCount = 6;
    static constexpr int kStepCount = 3;

    // Computes the bands from the two colours.
    void SetColors(ColorValue foreground, ColorValue background);
    // Moves every colour one band up (band 5's to band 0) or down (band 0's to band 5).
    void Rotate(bool up);

    ColorValue Band(int index) const { return m_bands[static_cast<std::size_t>(index)]; }
    ColorValue Foreground() const { return m_foreground; }
    ColorValue Background() const { return m_background; }

    // The start and end of band index along an extent of length pixels; the last band takes
    // the remainder.
    static int BandStart(int length, int index) { return (length / kBandCount) * index; }
    static int BandEnd(int length, int index)
    {
        return index == kBandCount - 1 ? length : (length / kBandCount) * (index + 1);
    }

private:
    std::array<ColorValue, kBandCount> m_bands = {};
    ColorValue m_foreground = 0;
    ColorValue m_background = 0xFFFFFF;
    std::array<int, 3> m_steps = {};
};
