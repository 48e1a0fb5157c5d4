/*
 * Shades the foreground in thirds towards the background on both sides of band 3, then turns the
 * finished array like a ring. Rotate moves only the bands, so the stored foreground and background
 * stay as set.
 */
#include "controls/wait_bar_bands.h"

#include <algorithm>
#include <cmath>

namespace
{
// One step of a channel towards the background's value, never past it.
int StepTowards(int value, int step, int background)
{
    int moved = value - step;
    // Rounding can overshoot: 5 towards 0 has step 2 and runs 5, 3, 1, then 0 instead of -1.
    if (step > 0 && moved < background)
        return background;
    if (step < 0 && moved > background)
        return background;
    return moved;
}
} // namespace

void CWaitBarBands::SetColors(ColorValue foreground, ColorValue background)
{
    m_foreground = foreground;
    m_background = background;
    const int fore[3] = {RedOf(foreground), GreenOf(foreground), BlueOf(foreground)};
    const int back[3] = {RedOf(background), GreenOf(background), BlueOf(background)};
    // Black on white gives -85 a channel, so bands 0 to 5 hold 255, 170, 85, 0, 85, 170.
    for (size_t c = 0; c < 3; ++c)
        m_steps[c] = static_cast<int>(std::lround((fore[c] - back[c]) / double(kStepCount)));

    auto away = [&](ColorValue from)
    {
        return MakeColor(StepTowards(RedOf(from), m_steps[0], back[0]),
                         StepTowards(GreenOf(from), m_steps[1], back[1]),
                         StepTowards(BlueOf(from), m_steps[2], back[2]));
    };
    m_bands[kStepCount] = foreground;
    for (int i = kStepCount - 1; i >= 0; --i)
        m_bands[static_cast<size_t>(i)] = away(m_bands[static_cast<size_t>(i) + 1]);
    for (int i = kStepCount + 1; i < kBandCount; ++i)
        m_bands[static_cast<size_t>(i)] = away(m_bands[static_cast<size_t>(i) - 1]);
}

void CWaitBarBands::Rotate(bool up)
{
    if (up)
        std::rotate(m_bands.rbegin(), m_bands.rbegin() + 1, m_bands.rend());
    else
        std::rotate(m_bands.begin(), m_bands.begin() + 1, m_bands.end());
}
