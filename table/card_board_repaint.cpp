/*
 * Works out what has to be painted again when a part of the board changes. The Plan methods are
 * const and only build a list of BoardPaint entries for a rectangle, while most of the Redraw and
 * Erase methods choose the rectangle, ask for a plan where other parts may overlap it, and pass
 * both to the host's PaintBoard. An empty rectangle means there is nothing to paint, and the host
 * is then not called.
 */
#include "table/card_board.h"

namespace
{
// Seat 0's neighbours are 1 and the own seat, every other seat's the seats before and after.
void Neighbours(int seat, int& a, int& b)
{
    a = seat == 0 ? 1 : seat - 1;
    b = seat == 0 ? CSeatMap::kOwnSeat : seat + 1;
    // The -1 equals no seat, so the comparison with kOwnSeat in PlanRedrawSeat fails for it.
    if (!CSeatMap::IsSeat(b))
        b = -1;
}
} // namespace

// Lists the other hands that overlap the rectangle, then the info panel without an overlap test,
// then the seat's own hand.
PaintPlan CCardBoard::PlanRedrawSeat(int seat, const TableRect& rect) const
{
    PaintPlan plan;
    TableRect area;
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && GetHandArea(s, area) && area.Intersects(rect))
            plan.push_back({BoardPaint::Hand, s});
    // Seats 0 and kOwnSeat - 1 are the two beside the own seat, and their panels are added whether
    // or not they overlap.
    if (seat == kOwnSeat)
    {
        for (int side : {0, kOwnSeat - 1})
            plan.push_back({BoardPaint::SeatPanel, side});
    }
    plan.push_back({BoardPaint::InfoPanel});
    plan.push_back({BoardPaint::Hand, seat});
    if (seat != kOwnSeat)
    {
        int a = 0, b = 0;
        Neighbours(seat, a, b);
        // The loop above has already listed the own hand. It is listed again here so that it also
        // comes after the hand of the seat next to it.
        if ((a == kOwnSeat || b == kOwnSeat) && GetHandArea(kOwnSeat, area) &&
            area.Intersects(rect))
            plan.push_back({BoardPaint::Hand, kOwnSeat});
    }
    return plan;
}

// Unlike PlanRedrawSeat, this tests the seat's own hand for overlap like the others, and puts the
// seat's played cards last.
PaintPlan CCardBoard::PlanRedrawPlayedArea(int seat, const TableRect& rect) const
{
    PaintPlan plan;
    TableRect area;
    for (int s = 0; s < kSeats; ++s)
        if (GetHandArea(s, area) && area.Intersects(rect))
            plan.push_back({BoardPaint::Hand, s});
    plan.push_back({BoardPaint::InfoPanel});
    plan.push_back({BoardPaint::Played, seat});
    return plan;
}

// The seat's own played cards are left out of the plan, so its area is repainted without them even
// while their slots are still filled. ClearPlayed relies on this.
PaintPlan CCardBoard::PlanErasePlayedArea(int seat, const TableRect& rect) const
{
    PaintPlan plan;
    TableRect box;
    for (int s = 0; s < kSeats; ++s)
    {
        GetPlayedBox(s, box);
        if (s != seat && box.Intersects(rect))
            plan.push_back({BoardPaint::Played, s});
    }
    for (int s = 0; s < kSeats; ++s)
        if (GetHandArea(s, box) && box.Intersects(rect))
            plan.push_back({BoardPaint::Hand, s});
    if (GetDeckRect().Intersects(rect))
        plan.push_back({BoardPaint::Deck});
    if (GetFlipRect().Intersects(rect))
        plan.push_back({BoardPaint::FlipCard});
    return plan;
}

// Gives both the rectangle and its plan for deck step k. Outside 1 to kDeckCards the rectangle
// comes back empty, which makes RedrawDeckStep paint nothing.
PaintPlan CCardBoard::PlanRedrawDeckStep(int k, TableRect& rect) const
{
    PaintPlan plan;
    rect = {};
    if (k <= 0 || k > board::kDeckCards)
        return plan;
    constexpr int kColumn = board::kDeckCards / 2;
    constexpr int kStripWidth = 52;
    const TableRect deck = GetDeckRect();
    // At the end of either half of the deck the strip is taken from the top of card k - 1, and no
    // deck card is added to the plan. With k equal to kDeckCards, card k would lie past the last
    // one.
    if (k == kColumn || k == board::kDeckCards)
    {
        const TableRect last = GetDeckCardRect(k - 1);
        rect = TableRect::At(last.left, last.top, kStripWidth, board::kTopHeight);
    }
    else
    {
        const TableRect card = GetDeckCardRect(k);
        // The strip runs from the top of the whole deck down to the bottom of card k, and card k
        // itself is planned only while it is present and face down.
        rect = {card.left, deck.top, card.left + kStripWidth, card.bottom};
        if (m_deck[k].present && !m_deck[k].faceUp)
            plan.push_back({BoardPaint::DeckCard, k});
    }
    TableRect box;
    for (int s = 0; s < kSeats; ++s)
    {
        GetPlayedBox(s, box);
        if (box.Intersects(rect))
            plan.push_back({BoardPaint::Played, s});
    }
    return plan;
}

// A null rect stands for the seat's whole hand area, and nothing is painted if there is none. A
// given rect is used as it is, without asking for the hand area.
void CCardBoard::RedrawSeat(int seat, const TableRect* rect)
{
    TableRect area;
    if (rect)
        area = *rect;
    else if (!GetHandArea(seat, area))
        return;
    m_host.PaintBoard(area, PlanRedrawSeat(seat, area));
}

void CCardBoard::RedrawPlayedArea(int seat)
{
    TableRect box;
    GetPlayedBox(seat, box);
    if (!box.IsEmpty())
        m_host.PaintBoard(box, PlanRedrawPlayedArea(seat, box));
}

// ClearPlayed and PlaceTributeCards both call this before they change the played slots.
void CCardBoard::ErasePlayedArea(int seat)
{
    TableRect box;
    GetPlayedBox(seat, box);
    if (!box.IsEmpty())
        m_host.PaintBoard(box, PlanErasePlayedArea(seat, box));
}

void CCardBoard::RedrawFlipCard()
{
    m_host.PaintBoard(GetFlipRect(), {{BoardPaint::FlipCard}});
}

void CCardBoard::RedrawPassMark(int seat)
{
    const TableRect rect = GetPassMarkRect(seat);
    if (!rect.IsEmpty())
        m_host.PaintBoard(rect, {{BoardPaint::PassMark, seat}});
}

void CCardBoard::RedrawDeckStep(int k)
{
    TableRect rect;
    PaintPlan plan = PlanRedrawDeckStep(k, rect);
    if (!rect.IsEmpty())
        m_host.PaintBoard(rect, plan);
}

// Another seat's card is painted alone through PaintNow in the given kind. An own card is painted
// by planning the whole own hand within that card's rectangle, and kind is not used.
void CCardBoard::DrawOneCard(int seat, int slot, CardKind kind)
{
    if (!IsSeat(seat) || slot < 0 || slot >= kListLength)
        return;
    if (seat != kOwnSeat)
    {
        m_host.PaintNow({{BoardPaint::HandCard, seat, slot, kind}});
        return;
    }
    TableRect area;
    if (!GetHandArea(seat, area))
        return;
    const CardSlot& card = m_hands[seat].slots[slot];
    m_host.PaintBoard(
        TableRect::At(area.left + card.x, area.top + card.y, board::kFullWidth, board::kFullHeight),
        {{BoardPaint::Hand, seat}});
}

void CCardBoard::DrawDealtCard(int seat, int slot)
{
    DrawOneCard(seat, slot, KindOfSeat(seat));
}
