#pragma once
// The card board's records: one drawn card place, a screen seat's row of them, and the
// rectangles and points the board's geometry works in (table-view client coordinates).
#include "editions/edition.h"
#include "rules/card.h"
#include "table/table_rect.h"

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
