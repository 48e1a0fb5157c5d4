/*
 * Computes which parts of a bitmap go where in an area, without drawing. Each placement comes down
 * to one clipped copy, a grid of tiles or a single stretched piece, returned as a list for the
 * caller to draw. Empty bitmaps give an empty list. Tiling can start inside the bitmap, which
 * TileBlits uses to tie the pattern to the coordinate origin, while PlaceBitmap starts its tiles
 * at the corner of the area or strip.
 */
#include "controls/bitmap_layout.h"

#include <algorithm>

namespace
{
// The % operator keeps the sign of the value: -3 % 10 is -3, which becomes 7 here. The divisor
// must be positive; the result then lies from 0 to divisor - 1.
int PositiveModulo(int value, int divisor)
{
    const int rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// The bitmap once at (x, y), clipped to the area.
std::vector<BitmapBlit> Once(const LayoutRect& area, int x, int y, int width, int height)
{
    BitmapBlit blit;
    blit.target = {std::max(x, area.left), std::max(y, area.top), std::min(x + width, area.right),
                   std::min(y + height, area.bottom)};
    if (blit.target.Width() <= 0 || blit.target.Height() <= 0)
        return {};
    // What was clipped at the left or top is skipped in the source. A bitmap 140 wide centred in
    // an area from 0 to 100 has x = -20, so the target is 0 to 100 and sourceX is 20.
    blit.sourceX = blit.target.left - x;
    blit.sourceY = blit.target.top - y;
    return {blit};
}

// Tiles whose first one starts at (firstX, firstY) inside the bitmap.
std::vector<BitmapBlit> TileFrom(const LayoutRect& area, int bitmapWidth, int bitmapHeight,
                                 int firstX, int firstY)
{
    std::vector<BitmapBlit> blits;
    if (bitmapWidth <= 0 || bitmapHeight <= 0 || area.Width() <= 0 || area.Height() <= 0)
        return blits;
    // The start offsets must lie inside the bitmap, or a step could be zero or negative and the
    // loops would not end. For a bitmap 10 wide, an area from 3 to 25 and firstX 3, the pieces are
    // 3 to 10, 10 to 20 and 20 to 25.
    int sourceY = firstY;
    for (int y = area.top; y < area.bottom;)
    {
        const int height = std::min(bitmapHeight - sourceY, area.bottom - y);
        int sourceX = firstX;
        for (int x = area.left; x < area.right;)
        {
            const int width = std::min(bitmapWidth - sourceX, area.right - x);
            BitmapBlit blit;
            blit.target = {x, y, x + width, y + height};
            blit.sourceX = sourceX;
            blit.sourceY = sourceY;
            blits.push_back(blit);
            x += width;
            // Just the first piece of a row starts inside the bitmap; later ones begin at its left
            // edge. sourceY is reset likewise after the first row.
            sourceX = 0;
        }
        y += height;
        sourceY = 0;
    }
    return blits;
}

// Tiles that start with the bitmap's corner at the area's corner.
std::vector<BitmapBlit> Tiles(const LayoutRect& area, int width, int height)
{
    return TileFrom(area, width, height, 0, 0);
}
} // namespace

std::vector<BitmapBlit> TileBlits(const LayoutRect& area, int bitmapWidth, int bitmapHeight)
{
    if (bitmapWidth <= 0 || bitmapHeight <= 0)
        return {};
    // The offset follows from the area's own position, so two neighbouring areas tiled separately
    // in the same coordinates join without a seam.
    return TileFrom(area, bitmapWidth, bitmapHeight, PositiveModulo(area.left, bitmapWidth),
                    PositiveModulo(area.top, bitmapHeight));
}

std::vector<BitmapBlit> PlaceBitmap(const LayoutRect& area, int width, int height, int placement)
{
    if (width <= 0 || height <= 0 || area.Width() <= 0 || area.Height() <= 0)
        return {};
    // Negative offsets arise when the bitmap is larger than the area; Once then cuts off both
    // sides.
    const int centreX = area.left + (area.Width() - width) / 2;
    const int centreY = area.top + (area.Height() - height) / 2;
    const int right = area.right - width;
    const int bottom = area.bottom - height;
    // A number outside the listed placements matches no case and ends in the empty list, so
    // nothing is drawn.
    switch (static_cast<BitmapPlacement>(placement))
    {
    case BitmapPlacement::Tile:
        return Tiles(area, width, height);
    case BitmapPlacement::Centre:
        return Once(area, centreX, centreY, width, height);
    case BitmapPlacement::Stretch:
    {
        BitmapBlit blit;
        blit.target = area;
        blit.stretch = true;
        return {blit};
    }
    case BitmapPlacement::TileTop:
        return Tiles({area.left, area.top, area.right, std::min(area.top + height, area.bottom)},
                     width, height);
    // The strip is one bitmap high and never starts above the area. With a height of 30 and a
    // bitmap of 50, bottom is 20 above the top, so the strip shows rows 0 to 29, whereas
    // BottomLeft shows rows 20 to 49.
    case BitmapPlacement::TileBottom:
        return Tiles({area.left, std::max(bottom, area.top), area.right, area.bottom}, width,
                     height);
    case BitmapPlacement::TileLeft:
        return Tiles({area.left, area.top, std::min(area.left + width, area.right), area.bottom},
                     width, height);
    case BitmapPlacement::TileRight:
        return Tiles({std::max(right, area.left), area.top, area.right, area.bottom}, width,
                     height);
    case BitmapPlacement::TopLeft:
        return Once(area, area.left, area.top, width, height);
    case BitmapPlacement::TopRight:
        return Once(area, right, area.top, width, height);
    case BitmapPlacement::TopCentre:
        return Once(area, centreX, area.top, width, height);
    case BitmapPlacement::BottomLeft:
        return Once(area, area.left, bottom, width, height);
    case BitmapPlacement::BottomRight:
        return Once(area, right, bottom, width, height);
    case BitmapPlacement::BottomCentre:
        return Once(area, centreX, bottom, width, height);
    }
    return {};
}
