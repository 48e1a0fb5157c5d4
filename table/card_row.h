#pragma once
// The card board's records: one drawn card place, a screen seat's row of them, and the
// rectangles and points the board's geometry works in (table-view client coordinates).
#include "editions/edition.h"
#include "rules/card.h"

#include <cstdint>

namespace board
{
// Slots of a row and entries of every card list the board takes or gives.
constexpr int kSlots = edition::kCardListLength;
constexpr int kDeckCards = 108;

// Drawn card sizes.
constexpr int kFullWidth = 71, kFullHeight = 96; // own hand, played areas, flip card
constexpr int kSideWidth = 68, kSideHeight = 50; // left and right columns
constexpr int kTopWidth = 50, kTopHeight = 68;   // the top seat, the deck
constexpr int kSelectedRise = 14;                // y of an unselected own card
constexpr int kPassMarkWidth = 35, kPassMarkHeight = 25;
constexpr int kOfflineMarkWidth = 44, kOfflineMarkHeight = 26;
constexpr int kBystanderWidth = 60, kBystanderHeight = 25;
} // namespace board

struct CardSlot
{
    int32_t id;
    int32_t x;
    int32_t y;
    int32_t fullSize;
    int32_t present;
    int32_t faceUp;
    int32_t clickable;
    int32_t selected;
    int32_t dimmed; // only the low byte counts
};
static_assert(sizeof(CardSlot) == 36, "nine ints");

struct CardRow
{
    CardSlot slots[board::kSlots];
};

struct BoardPoint
{
    int x = 0;
    int y = 0;
};

// left/top inside, right/bottom outside.
struct BoardRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(BoardPoint p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool Intersects(const BoardRect& other) const
    {
        return !IsEmpty() && !other.IsEmpty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
    // The union; an empty side is ignored.
    BoardRect Union(const BoardRect& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {left < other.left ? left : other.left, top < other.top ? top : other.top,
                right > other.right ? right : other.right,
                bottom > other.bottom ? bottom : other.bottom};
    }
    bool operator==(const BoardRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

inline BoardRect RectAt(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}

// Where a screen seat sits on the table.
enum class SeatSide
{
    Left,
    Top,
    Right,
    Own,
};

// Six seats: 0 and 1 left, 2 top, 3 and 4 right, 5 own; four seats: 0 left, 1 top, 2 right,
// 3 own.
constexpr SeatSide SideOfSeat(int seat)
{
    if (edition::kChairs == 6)
        return seat <= 1   ? SeatSide::Left
               : seat == 2 ? SeatSide::Top
               : seat <= 4 ? SeatSide::Right
                           : SeatSide::Own;
    return seat == 0   ? SeatSide::Left
           : seat == 1 ? SeatSide::Top
           : seat == 2 ? SeatSide::Right
                       : SeatSide::Own;
}

// The three drawn kinds of card: 0 sideways (columns), 1 small upright (top), 2 full size.
enum class CardKind
{
    Side = 0,
    Top = 1,
    Full = 2,
};

constexpr CardKind KindOfSeat(int seat)
{
    return SideOfSeat(seat) == SeatSide::Top   ? CardKind::Top
           : SideOfSeat(seat) == SeatSide::Own ? CardKind::Full
                                               : CardKind::Side;
}
