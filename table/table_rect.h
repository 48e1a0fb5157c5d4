/*
 * Plain integer value types for layout arithmetic, zero by default and compared field by field. A
 * rectangle is kept as four edges with right and bottom exclusive, so sizes are simple differences
 * and neighbours sharing an edge do not overlap.
 */
#pragma once
// Rectangles, points and sizes of the table's layouts, in pixels, apart from any window type.

struct TablePoint
{
    int x = 0;
    int y = 0;
    bool operator==(const TablePoint& other) const { return x == other.x && y == other.y; }
};

struct TableSize
{
    int width = 0;
    int height = 0;
    bool operator==(const TableSize& other) const
    {
        return width == other.width && height == other.height;
    }
};

struct TableRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static TableRect At(int x, int y, int width, int height)
    {
        return TableRect{x, y, x + width, y + height};
    }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Inverted edges count as empty too; Width or Height is negative for such a rectangle.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // left/top inside, right/bottom outside.
    bool Contains(TablePoint p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool Intersects(const TableRect& other) const
    {
        // Strict comparisons keep touching rectangles apart: At(0, 0, 10, 10) and At(10, 0, 5, 5)
        // fail on 10 < 10.
        return !IsEmpty() && !other.IsEmpty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
    // The union; an empty side is ignored.
    TableRect Union(const TableRect& other) const
    {
        // Otherwise an all-zero rectangle would stretch the union to the origin.
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {left < other.left ? left : other.left, top < other.top ? top : other.top,
                right > other.right ? right : other.right,
                bottom > other.bottom ? bottom : other.bottom};
    }
    bool operator==(const TableRect& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};
