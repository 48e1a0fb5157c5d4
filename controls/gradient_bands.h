#pragma once
// The band maths of the multi-stop gradient: colour stops become solid bands, each one step of
// the most-changing channel wide and never narrower than a pixel.

#include "controls/colour_math.h"

#include <cstdint>
#include <vector>

struct GradientBand
{
    ColorValue colour;
    int length;
};

enum class GradientDirection
{
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3
};

struct BandBox
{
    int left, top, right, bottom;
};

using GradientBands = std::vector<GradientBand>;

// A band count without a limit.
constexpr std::uint32_t kNoBandLimit = 0xFFFFFFFFu;

// The stops with their shares (percent of the extent between stop i and stop i + 1).
struct GradientStops
{
    std::vector<ColorValue> colours;
    std::vector<double> shares;

    // count colours with equal shares.
    void Set(const std::vector<ColorValue>& stops);
};

// The rectangle that [from, to) of the gradient occupies in box; to -1 means the whole extent.
BandBox BandRect(GradientDirection direction, const BandBox& box, int from, int to);

// Blends a into b over length pixels, keeping the part [from, to) (to -1: length).
void AddBlendBands(GradientBands& bands, ColorValue a, ColorValue b, int length, int from, int to,
                   std::uint32_t limit);
// The bands of [from, to) of an extent (to -1: extent).
void MakeBands(const GradientStops& stops, GradientBands& bands, int extent, int from, int to,
               std::uint32_t limit);
// As MakeBands, with the gradient turned cyclically by offset pixels.
void MakeBandsFrom(const GradientStops& stops, GradientBands& bands, int offset, int extent,
                   int from, int to, std::uint32_t limit);
