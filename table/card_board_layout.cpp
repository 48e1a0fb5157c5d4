/*
 * Works out where everything on the board lies. Areas come from the layout template or the view's
 * centre, and slots hold offsets within them, so a card's place is the area's corner plus its slot
 * offset. The layout functions clear and fill the rows and the deck, and the rectangle functions
 * build on those offsets. Side and top hand areas take their length from the spacing found in the
 * slots, so a row has to be positioned before its area is right.
 */
#include "table/card_board.h"
#include "table/seat_layout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr bool kSix = edition::kChairs == 6;
// The own hand's card step, and the played rows' step.
constexpr int kOwnStep = 15, kOwnStepSmall = 13;
constexpr int kPlayedStep = 14;
constexpr int kDeckColumnX = 58;

bool TemplateRect(const CCardBoardHost& host, LayoutKind kind, int seat, TableRect& rect)
{
    return host.GetLayoutRect(LayoutKey(kind, seat).c_str(), rect);
}
} // namespace

int CCardBoard::GetRowSpacing(int seat) const
{
    const CardRow* row = Row(seat);
    if (!row)
        return 0;
    // The spacing is read back from the first two slots rather than stored. Taking the larger
    // absolute difference serves horizontal and vertical rows in either direction: slots at y 24
    // and 12 give 12.
    const int dx = std::abs(row->slots[1].x - row->slots[0].x);
    const int dy = std::abs(row->slots[1].y - row->slots[0].y);
    return dx > dy ? dx : dy;
}

bool CCardBoard::GetHandArea(int seat, TableRect& rect) const
{
    rect = {};
    if (!IsSeat(seat) || !TemplateRect(m_host, LayoutKind::Hand, seat, rect))
        return false;
    const int n = SeatCardCount(seat);
    // Every card but the last shows only its spacing. Ten cards 12 pixels apart need 108 pixels
    // plus the last card.
    const int length = GetRowSpacing(seat) * (n - 1) + board::kSideHeight;
    switch (SideOfSeat(seat))
    {
    case SeatSide::Left:
        rect.right = rect.left + board::kSideWidth;
        [[fallthrough]];
    case SeatSide::Right:
        // Centres the row in the template's rectangle. With top 100, bottom 300 and length 120,
        // the new top is 140 and the bottom 260. The bottom is set second because it builds on the
        // new top.
        rect.top = rect.top + (rect.bottom - rect.top) / 2 - length / 2;
        rect.bottom = rect.top + length;
        break;
    case SeatSide::Top:
        rect.bottom = rect.top + board::kTopHeight;
        rect.left = rect.left + (rect.right - rect.left) / 2 - length / 2;
        rect.right = rect.left + length;
        break;
    // The own area stays as the template gives it, whatever the number of cards.
    case SeatSide::Own:
        break;
    }
    return true;
}

bool CCardBoard::GetPlayedArea(int seat, TableRect& rect) const
{
    rect = {};
    return IsSeat(seat) && TemplateRect(m_host, LayoutKind::Played, seat, rect);
}

namespace
{
// Absent slots add nothing, and each present card counts with the full size, whatever kind its
// seat draws. GetHandBox reports a row without cards by returning 0.
TableRect RowBox(const CardRow& row, const TableRect& area)
{
    TableRect box;
    for (const CardSlot& slot : row.slots)
        if (slot.present)
            box = box.Union(TableRect::At(area.left + slot.x, area.top + slot.y, board::kFullWidth,
                                          board::kFullHeight));
    return box;
}
} // namespace

int CCardBoard::GetHandBox(int seat, TableRect& rect) const
{
    rect = {};
    TableRect area;
    if (!Row(seat) || !GetHandArea(seat, area))
        return 0;
    rect = RowBox(*Row(seat), area);
    return rect.IsEmpty() ? 0 : 1;
}

void CCardBoard::GetPlayedBox(int seat, TableRect& rect) const
{
    rect = {};
    TableRect area;
    if (Played(seat) && GetPlayedArea(seat, area))
        rect = RowBox(*Played(seat), area);
}

TableRect CCardBoard::GetFlipRect() const
{
    // Placed from the view's centre: in a view of 800 by 600 the corner is at (365, 232).
    return TableRect::At(GetViewWidth() / 2 - 35, GetViewHeight() / 2 - 68, board::kFullWidth,
                         board::kFullHeight);
}

TableRect CCardBoard::GetDeckRect() const
{
    // Subtracted from the centre height, so the deck begins 50 pixels above the centre on a small
    // screen and 80 pixels above it otherwise.
    const int c = GetContext().IsSmallScreen() ? -10 : 20;
    return TableRect::At(GetViewWidth() / 2 - 54, GetViewHeight() / 2 - c - 60, 108, 121);
}

TableRect CCardBoard::GetDeckCardRect(int k) const
{
    if (k < 0 || k >= board::kDeckCards)
        return {};
    const TableRect deck = GetDeckRect();
    return TableRect::At(deck.left + m_deck[k].x, deck.top + m_deck[k].y, board::kTopWidth,
                         board::kTopHeight);
}

TableRect CCardBoard::GetPassMarkRect(int seat) const
{
    TableRect area;
    if (!GetPlayedArea(seat, area))
        return {};
    const int w = board::kPassMarkWidth, h = board::kPassMarkHeight;
    const int centreX = area.left + (area.Width() - w) / 2;
    const int centreY = area.top + (area.Height() - h) / 2;
    // Each mark is centred along one axis and set a fixed distance in from the seat's own edge
    // along the other. The left seat uses the return after the switch.
    switch (SideOfSeat(seat))
    {
    case SeatSide::Top:
        return TableRect::At(centreX, area.top + 20, w, h);
    case SeatSide::Right:
        return TableRect::At(area.right - w - 5, centreY, w, h);
    case SeatSide::Own:
        return TableRect::At(centreX, area.bottom - h - 20, w, h);
    case SeatSide::Left:
        break;
    }
    return TableRect::At(area.left + 15, centreY, w, h);
}

TableRect CCardBoard::GetOfflineMarkRect(int seat) const
{
    TableRect area;
    // The hand area is fitted to the row, so the mark moves with the row as its length changes.
    if (SideOfSeat(seat) == SeatSide::Own || !GetHandArea(seat, area))
        return {};
    const int w = board::kOfflineMarkWidth, h = board::kOfflineMarkHeight;
    const int x = area.left + (area.Width() - w) / 2;
    if (SideOfSeat(seat) == SeatSide::Top)
        return TableRect::At(x, area.top + 2, w, h);
    return TableRect::At(x, area.top + (area.Height() - h) / 2, w, h);
}

TableRect CCardBoard::GetBystanderMarkRect(int seat) const
{
    TableRect area;
    if (!GetHandArea(seat, area))
        return {};
    const int w = board::kBystanderWidth;
    int x = area.left;
    const SeatSide side = SideOfSeat(seat);
    // Top and own seats place the mark near the middle of the area, side seats at their outer
    // edge. Unlike the offline mark, this one has a place at the own seat too.
    if (side == SeatSide::Top || side == SeatSide::Own)
        x = (area.left + area.right) / 2 - 30;
    else if (side == SeatSide::Right)
        x = area.right - w;
    return TableRect::At(x, (area.top + area.bottom - board::kBystanderHeight) / 2, w,
                         board::kBystanderHeight);
}

int CCardBoard::GetHandAreaSize(int seat, int& width, int& height) const
{
    // The same step as in LayoutOwnHand; the two have to agree for the row to fill the width given
    // here. The sizes are written even for an invalid seat, and only the return value tells the
    // difference.
    const int step = GetContext().IsSmallScreen() ? kOwnStepSmall : kOwnStep;
    width = (kListLength - 1) * step + board::kFullWidth;
    height = board::kFullHeight;
    return IsSeat(seat) ? 1 : 0;
}

int CCardBoard::GetPlayedAreaSize(int seat, int& width, int& height) const
{
    width = (kListLength - 1) * kPlayedStep + board::kFullWidth;
    height = board::kFullHeight;
    return IsSeat(seat) ? 1 : 0;
}

int CCardBoard::SeatSpacing(bool compact) const
{
    if (compact)
        return 2;
    return GetContext().IsSmallScreen() ? 10 : 12;
}

void CCardBoard::LayoutOwnHand()
{
    // Clears the rows of all seats, not just the own one, so card ids must be filled in
    // afterwards.
    std::memset(m_hands, 0, sizeof m_hands);
    const int step = GetContext().IsSmallScreen() ? kOwnStepSmall : kOwnStep;
    const bool looker = m_context.IsLooker();
    for (int i = 0; i < kListLength; ++i)
    {
        CardSlot& slot = m_hands[kOwnSeat].slots[i];
        slot.x = step * i;
        slot.y = board::kSelectedRise;
        slot.clickable = 1;
        slot.faceUp = looker ? 0 : 1;
    }
    // Comes after the clearing because the host positions each seat's row again in response, and
    // the memset would wipe those offsets.
    for (int seat = 0; seat < kSeats; ++seat)
        m_host.SetSeatCompact(seat, true);
}

void CCardBoard::PositionSeatRow(int seat, int spacing)
{
    CardRow* row = Row(seat);
    if (!row || seat == kOwnSeat)
        return;
    // The chair's count, or the run's end when the row holds cards beyond it.
    int n = SeatCardCount(seat);
    // With a count of 5 but a card in slot 7, n becomes 8, so that no present card is left without
    // a position. The limit below keeps n within the row.
    if (LastPresentSlot(seat) + 1 > n)
        n = LastPresentSlot(seat) + 1;
    if (n > kListLength)
        n = kListLength;
    const SeatSide side = SideOfSeat(seat);
    for (int i = 0; i < kListLength; ++i)
    {
        if (side == SeatSide::Left)
        {
            row->slots[i].x = 0;
            row->slots[i].y = i * spacing;
            continue;
        }
        // Top and right rows lay their last card first.
        const int slot = n - 1 - i;
        // With n = 3 and a spacing of 12, slots 2, 1 and 0 land at 0, 12 and 24. The next step
        // would give slot -1, so the loop ends, and slots from n upwards keep their earlier
        // offsets.
        if (slot < 0)
            break;
        row->slots[slot].x = side == SeatSide::Top ? i * spacing : 0;
        row->slots[slot].y = side == SeatSide::Top ? 0 : i * spacing;
    }
}

void CCardBoard::LayoutPlayedAreas()
{
    std::memset(m_played, 0, sizeof m_played);
    if constexpr (kSix)
    {
        for (int seat = 0; seat < kSeats; ++seat)
            for (int i = 0; i < kListLength; ++i)
            {
                CardSlot& slot = m_played[seat].slots[i];
                // The right seat's row runs leftwards from 266, which is 19 steps of 14: slot 0 is
                // at 266, slot 1 at 252 and slot 19 at 0.
                slot.x =
                    SideOfSeat(seat) == SeatSide::Right ? 266 - kPlayedStep * i : kPlayedStep * i;
                slot.id = kNoCard;
                slot.faceUp = 1;
            }
        return;
    }
    const int leftCount = SeatCardCount(0);
    for (int seat = 0; seat < kSeats; ++seat)
    {
        int n = SeatCardCount(seat);
        if (n > kListLength)
            n = kListLength;
        for (int i = 0; i < n; ++i)
        {
            CardSlot& slot = m_played[seat].slots[i];
            switch (SideOfSeat(seat))
            {
            case SeatSide::Left:
                slot.x = kPlayedStep * i;
                break;
            case SeatSide::Right:
                // Here the row's start depends on the count. With n = 5, slot 0 is at 84 and slot
                // 4 at 28.
                slot.x = kPlayedStep * (n + 1 - i);
                break;
            default:
                slot.x = i < leftCount ? kPlayedStep * i : 0;
                break;
            }
            slot.id = kNoCard;
            slot.faceUp = 1;
        }
    }
}

void CCardBoard::LayoutDeck()
{
    std::memset(m_deck, 0, sizeof m_deck);
    constexpr int kColumn = board::kDeckCards / 2;
    int lastY = 0;
    for (int k = 0; k < board::kDeckCards; ++k)
    {
        const int inColumn = k % kColumn;
        m_deck[k].x = k < kColumn ? 0 : kDeckColumnX;
        // Integer division gives two neighbouring cards the same height: cards 0 and 1 of a column
        // are at 0, cards 2 and 3 at 2, and so on. This makes each column look like a stack.
        m_deck[k].y = 2 * (inColumn / 2);
        lastY = m_deck[k].y;
    }
    // Centres the columns vertically within 53 pixels, which is possible only once the last offset
    // is known. A lastY of 26 moves every card down by 13.
    const int shift = (53 - lastY) / 2;
    for (CardSlot& slot : m_deck)
        slot.y += shift;
}

int CCardBoard::HitTestOwnCard(TablePoint point) const
{
    TableRect area;
    if (!GetHandArea(kOwnSeat, area))
        return -1;
    const CardRow& row = m_hands[kOwnSeat];
    // Searched from the last slot because later cards are painted over earlier ones. Where cards 0
    // and 1 both cover the point, the visible one, slot 1, is returned. Absent or unclickable
    // cards let the point through to the card beneath.
    for (int i = kListLength - 1; i >= 0; --i)
    {
        const CardSlot& slot = row.slots[i];
        if (slot.present && slot.clickable &&
            TableRect::At(area.left + slot.x, area.top + slot.y, board::kFullWidth,
                          board::kFullHeight)
                .Contains(point))
            return i;
    }
    return -1;
}
