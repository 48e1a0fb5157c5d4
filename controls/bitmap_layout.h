#pragma once
// Where the pieces of a bitmap go when it is tiled over, or placed in, a rectangle.

#include <vector>

struct LayoutRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// One copy of part of the bitmap: the destination rectangle and the source's top left corner;
// a stretch copies the whole bitmap to the destination.
struct BitmapBlit
{
    LayoutRect target;
    int sourceX = 0;
    int sourceY = 0;
    bool stretch = false;
};

// Tiles anchored at the rectangle's origin modulo the bitmap size, clipped at the right and
// bottom edges; nothing for an empty bitmap or rectangle.
std::vector<BitmapBlit> TileBlits(const LayoutRect& area, int bitmapWidth, int bitmapHeight);

enum class BitmapPlacement
{
    Tile = 0,
    Centre = 1,
    Stretch = 2,
    TileTop = 3,
    TileBottom = 4,
    TileLeft = 5,
    TileRight = 6,
    TopLeft = 7,
    TopRight = 8,
    TopCentre = 9,
    BottomLeft = 10,
    BottomRight = 11,
    BottomCentre = 12,
};

// The copies that place the bitmap in the area; nothing for an unknown placement.
std::vector<BitmapBlit> PlaceBitmap(const LayoutRect& area, int bitmapWidth, int bitmapHeight,
                                    int placement);
