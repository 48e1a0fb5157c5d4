/*
 * Computes a gradient as a list of solid bands without drawing anything. MakeBandsFrom turns the
 * gradient by an offset, or passes straight on to MakeBands when there is nothing to turn.
 * MakeBands gives each pair of neighbouring stops its part of the extent and lets AddBlendBands
 * make the steps between the two colours. Bands have no positions, so their order and lengths
 * alone place them, and results are appended to the caller's list.
 */
#include "controls/gradient_bands.h"

#include <algorithm>
#include <cstdlib>

void GradientStops::Set(const std::vector<ColorValue>& stops)
{
    colours = stops;
    shares.clear();
    // Shares are percentages, one for each pair of neighbours: five stops give four shares of 25.
    // The size test avoids a division by zero for a single stop.
    if (stops.size() > 1)
        shares.assign(stops.size() - 1, 100.0 / static_cast<double>(stops.size() - 1));
}

BandBox BandRect(GradientDirection direction, const BandBox& box, int from, int to)
{
    bool vertical =
        direction == GradientDirection::TopToBottom || direction == GradientDirection::BottomToTop;
    if (to == -1)
        to = vertical ? box.bottom - box.top : box.right - box.left;
    BandBox band = box;
    switch (direction)
    {
    case GradientDirection::LeftToRight:
        band.left = box.left + from;
        band.right = box.left + to;
        break;
    case GradientDirection::RightToLeft:
        // The reversed directions measure from the far edge: in a box from 0 to 100, the stretch
        // 10 to 30 lies at 70 to 90.
        band.left = box.right - to;
        band.right = box.right - from;
        break;
    case GradientDirection::TopToBottom:
        band.top = box.top + from;
        band.bottom = box.top + to;
        break;
    case GradientDirection::BottomToTop:
        band.top = box.bottom - to;
        band.bottom = box.bottom - from;
        break;
    }
    return band;
}

void AddBlendBands(GradientBands& bands, ColorValue a, ColorValue b, int length, int from, int to,
                   std::uint32_t limit)
{
    if (to == -1)
        to = length;
    int dr = RedOf(b) - RedOf(a);
    int dg = GreenOf(b) - GreenOf(a);
    int db = BlueOf(b) - BlueOf(a);
    // The channel that changes most sets the number of bands, as more would only repeat colours.
    // The caps by limit and length follow, and the minimum of 1 keeps the divisions below valid. A
    // difference of 100 over 60 pixels with limit 20 gives 20 bands of 3 pixels.
    std::int64_t m = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    m = std::min<std::int64_t>(m, limit);
    m = std::min<std::int64_t>(m, length);
    m = std::max<std::int64_t>(m, 1);
    const float count = static_cast<float>(m);
    const float width = static_cast<float>(length) / count;
    const float stepR = static_cast<float>(dr) / count;
    const float stepG = static_cast<float>(dg) / count;
    const float stepB = static_cast<float>(db) / count;
    for (std::int64_t k = 0; k < m; ++k)
    {
        const float fk = static_cast<float>(k);
        // The last band ends at length itself, so rounding leaves no gap. Length 10 in 3 bands
        // gives 0 to 3, 3 to 6 and 6 to 10.
        int end = k == m - 1 ? length : static_cast<int>(static_cast<float>(k + 1) * width);
        int start = static_cast<int>(fk * width);
        // A band that ends exactly at from passes and is added with length 0, which shifts nothing
        // after it.
        if (end < from)
            continue;
        int keptStart = std::max(start, from);
        int keptEnd = std::min(end, to);
        // Counting from k = 0 starts at a and stops one step short of b: 0 to 100 in 4 bands gives
        // 0, 25, 50, 75.
        ColorValue colour = MakeColor(RedOf(a) + static_cast<int>(fk * stepR),
                                      GreenOf(a) + static_cast<int>(fk * stepG),
                                      BlueOf(a) + static_cast<int>(fk * stepB));
        bands.push_back(GradientBand{colour, keptEnd - keptStart});
        if (end >= to)
            break;
    }
}

void MakeBands(const GradientStops& stops, GradientBands& bands, int extent, int from, int to,
               std::uint32_t limit)
{
    if (to == -1)
        to = extent;
    if (stops.colours.empty())
        return;
    if (stops.colours.size() == 1)
    {
        bands.push_back(GradientBand{stops.colours[0], to - from});
        return;
    }
    const size_t pairs = stops.colours.size() - 1;
    // The limit applies to the whole gradient, so the pairs divide it: 236 over three pairs allows
    // 78 bands each.
    const std::uint32_t perPair = limit / static_cast<std::uint32_t>(pairs);
    double sum = 0.0;
    int start = 0;
    for (size_t i = 0; i < pairs; ++i)
    {
        sum += i < stops.shares.size() ? stops.shares[i] : 0.0;
        // Ends come from the running sum, so truncation errors do not add up, and the last pair
        // takes what is left. An extent of 100 in three equal shares ends at 33, 66 and 100.
        int end = i == pairs - 1 ? extent : static_cast<int>(sum * extent * 0.01);
        if (end >= from)
        {
            // The range is translated into the pair's own coordinates: for a pair starting at 33,
            // from 40 becomes 7.
            AddBlendBands(bands, stops.colours[i], stops.colours[i + 1], end - start,
                          std::max(start, from) - start, std::min(to, end) - start, perPair);
            if (end >= to)
                break;
        }
        start = end;
    }
}

namespace
{
// The part [from, to) of a band list laid end to end.
GradientBands CutBands(const GradientBands& all, int from, int to)
{
    GradientBands cut;
    int pos = 0;
    for (const GradientBand& band : all)
    {
        int start = pos;
        int end = pos + band.length;
        pos = end;
        int keptStart = std::max(start, from);
        int keptEnd = std::min(end, to);
        // Bands outside the range, and those of length 0, are dropped here.
        if (keptEnd > keptStart)
            cut.push_back(GradientBand{band.colour, keptEnd - keptStart});
        if (end >= to)
            break;
    }
    return cut;
}
} // namespace

void MakeBandsFrom(const GradientStops& stops, GradientBands& bands, int offset, int extent,
                   int from, int to, std::uint32_t limit)
{
    // An extent of 0 must leave here, before the remainder by extent. A single stop looks the same
    // however it is turned.
    if (extent == 0 || offset == 0 || stops.colours.size() == 1)
    {
        MakeBands(stops, bands, extent, from, to, limit);
        return;
    }
    if (to == -1)
        to = extent;
    offset %= extent;
    // The remainder keeps the sign of offset: -30 in an extent of 100 becomes 70.
    if (offset < 0)
        offset += extent;
    GradientBands all;
    // The full extent is built first, because turning can bring any part of it into the requested
    // range.
    MakeBands(stops, all, extent, 0, extent, limit);
    // Fewer than two bands means one colour throughout. Without stops this adds a black band,
    // whereas MakeBands adds none.
    if (all.size() < 2)
    {
        ColorValue first = stops.colours.empty() ? 0 : stops.colours[0];
        bands.push_back(GradientBand{first, to - from});
        return;
    }
    // The last offset pixels move in front of the others.
    GradientBands turned = CutBands(all, extent - offset, extent);
    // With extent 100 and offset 30, the stretch 70 to 100 comes first and 0 to 70 follows.
    GradientBands head = CutBands(all, 0, extent - offset);
    turned.insert(turned.end(), head.begin(), head.end());
    // The range is cut after the turn, since from and to count positions in the turned gradient.
    GradientBands cut = CutBands(turned, from, to);
    bands.insert(bands.end(), cut.begin(), cut.end());
}
