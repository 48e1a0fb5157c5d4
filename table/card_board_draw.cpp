// The card board's drawing: card pictures through their masks, the marks, the deck and the
// flip card, each at the place the layout gives it.
#include "framework/drawing_utilities.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "table/card_board.h"
#include "table/card_board_pictures.h"
#include "table/card_pictures.h"
#include "table/table_drawing.h"

#include <windows.h>

namespace
{
// 80 of 255, so the dim picture makes up about 31 percent of the result and the card stays visible
// beneath it.
constexpr BYTE kDimAlpha = 0x50;

SIZE KindSize(CardKind kind)
{
    switch (kind)
    {
    case CardKind::Side:
        return {board::kSideWidth, board::kSideHeight};
    case CardKind::Top:
        return {board::kTopWidth, board::kTopHeight};
    case CardKind::Full:
        break;
    }
    return {board::kFullWidth, board::kFullHeight};
}

// The picture through the mask at (x, y); nothing when either is missing.
void DrawMasked(CDC& dc, int x, int y, SIZE size, HBITMAP picture, HBITMAP mask)
{
    if (!picture || !mask)
        return;
    CMemDC source(dc);
    source.SelectObject(picture);
    CMemDC maskDc(dc);
    maskDc.SelectObject(mask);
    TransparentBltWithMask(dc, x, y, size.cx, size.cy, source, maskDc, 0, 0, 0);
}

// The whole of a mark at rect, white left out.
void DrawMark(CDC& dc, const TableRect& rect, HBITMAP bitmap)
{
    DrawKeyed(dc, bitmap, TableRect::At(0, 0, rect.Width(), rect.Height()), rect.left, rect.top,
              RGB(255, 255, 255));
}
} // namespace

// Slot positions are offsets from the origin: with an origin of (100, 50) and a slot at (30, 0),
// the card is drawn at (130, 50). Absent slots, and face-up cards for which CardFace gives a
// negative index, draw nothing.
void CCardBoard::DrawCard(CDC& dc, TablePoint origin, CardKind kind, const CardSlot& slot) const
{
    if (!slot.present || !m_pictures)
        return;
    // The numeric value of the kind indexes the backs, masks and faces, so the order of CardKind
    // has to agree with those arrays.
    const int k = static_cast<int>(kind);
    const SIZE size = KindSize(kind);
    const int x = origin.x + slot.x;
    const int y = origin.y + slot.y;
    if (!slot.faceUp)
    {
        DrawMasked(dc, x, y, size, m_pictures->m_backs[k], m_pictures->m_masks[k]);
        return;
    }
    const int face = CardFace(slot.id);
    if (face < 0)
        return;
    DrawMasked(dc, x, y, size, m_pictures->m_faces[k][face], m_pictures->m_masks[k]);
    // Only the low byte of dimmed counts, and only full-size cards are dimmed. The blend comes
    // after the picture because it darkens or tints what is already on the DC.
    if (kind == CardKind::Full && (slot.dimmed & 0xFF) != 0 && m_pictures->m_dim)
    {
        CMemDC dim(dc);
        dim.SelectObject(m_pictures->m_dim);
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, kDimAlpha, 0};
        ::AlphaBlend(dc, x, y, size.cx, size.cy, dim, 0, 0, size.cx, size.cy, blend);
    }
}

void CCardBoard::DrawSeatHand(CDC& dc, int seat, TablePoint origin) const
{
    const CardRow* row = Row(seat);
    if (!row)
        return;
    const CardKind kind = KindOfSeat(seat);
    // Cards overlap, so the paint order decides which one lies on top. PositionSeatRow puts the
    // last slot of a top row at the left, so drawing starts there and each card covers part of its
    // left neighbour.
    if (SideOfSeat(seat) == SeatSide::Top)
        for (int i = kListLength - 1; i >= 0; --i)
            DrawCard(dc, origin, kind, row->slots[i]);
    else
        for (int i = 0; i < kListLength; ++i)
            DrawCard(dc, origin, kind, row->slots[i]);
    // Marks come after the cards so that they lie over them. An offline seat does not get the
    // bystander mark as well.
    if (IsOffline(seat))
        DrawOfflineMark(dc, seat);
    else if (m_state.GetDeclaration(SeatToChair(seat)) == kDeclaredAside)
        DrawBystanderMark(dc, seat);
}

void CCardBoard::DrawHand(CDC& dc, int seat) const
{
    TableRect area;
    if (GetHandArea(seat, area))
        DrawSeatHand(dc, seat, {area.left, area.top});
}

void CCardBoard::DrawPlayed(CDC& dc, int seat) const
{
    DrawPlayedCards(dc, seat);
}

void CCardBoard::DrawPlayedCards(CDC& dc, int seat) const
{
    const CardRow* row = Played(seat);
    TableRect area;
    if (!row || !GetPlayedArea(seat, area))
        return;
    const TablePoint origin{area.left, area.top};
    int drawn = 0;
    // The right seat's slots run from right to left, so reading them backwards still paints from
    // left to right, as for the other seats.
    const bool reversed = SideOfSeat(seat) == SeatSide::Right;
    for (int n = 0; n < kListLength; ++n)
    {
        const CardSlot& slot = row->slots[reversed ? kListLength - 1 - n : n];
        // Counts the present cards, so that the pass mark appears only over an empty row.
        drawn += slot.present != 0;
        DrawCard(dc, origin, CardKind::Full, slot);
    }
    // The four-seat table view draws its pass marks itself.
    if (drawn == 0 && IsPassed(seat) && edition::kChairs == 6)
        DrawPassMark(dc, seat);
}

void CCardBoard::DrawDeckCard(CDC& dc, int k) const
{
    // The index arrives from a paint item and is checked before it reaches m_deck.
    if (k < 0 || k >= board::kDeckCards || !m_pictures)
        return;
    const CardSlot& slot = m_deck[k];
    if (!slot.present || slot.faceUp)
        return;
    const TableRect deck = GetDeckRect();
    DrawMasked(dc, deck.left + slot.x, deck.top + slot.y, {board::kTopWidth, board::kTopHeight},
               m_pictures->m_deckBack, m_pictures->m_masks[static_cast<int>(CardKind::Top)]);
}

void CCardBoard::DrawDeck(CDC& dc) const
{
    // Painted from the last index down, so card 0 ends up on top of its column. DealOne removes
    // cards from index 0 upwards, so the uppermost cards leave first.
    for (int k = board::kDeckCards - 1; k >= 0; --k)
        DrawDeckCard(dc, k);
}

void CCardBoard::DrawFlipCard(CDC& dc) const
{
    if (!m_flipCard.present)
        return;
    const TableRect rect = GetFlipRect();
    // The slot's own offset is added to the corner of GetFlipRect, and fullSize chooses between
    // the two picture sizes.
    DrawCard(dc, {rect.left, rect.top}, m_flipCard.fullSize ? CardKind::Full : CardKind::Top,
             m_flipCard);
}

void CCardBoard::DrawPassMark(CDC& dc, int seat) const
{
    if (IsPassed(seat) && m_pictures)
        DrawMark(dc, GetPassMarkRect(seat), m_pictures->m_passMark);
}

void CCardBoard::DrawOfflineMark(CDC& dc, int seat) const
{
    // A looker sees no offline marks, and the own seat never gets one.
    if (seat == kOwnSeat || m_context.IsLooker() || !m_pictures)
        return;
    DrawMark(dc, GetOfflineMarkRect(seat), m_pictures->m_offlineMark);
}

void CCardBoard::DrawBystanderMark(CDC& dc, int seat) const
{
    const TableRect rect = GetBystanderMarkRect(seat);
    // An empty rectangle means that the seat has no hand area.
    if (!m_pictures || !m_pictures->m_bystander || rect.IsEmpty())
        return;
    // Black is the transparent colour here, unlike the marks drawn by DrawMark, which leave out
    // white.
    TransparentBltBitmap(dc, rect.left, rect.top, rect.Width(), rect.Height(),
                         m_pictures->m_bystander, 0, 0, RGB(0, 0, 0));
}

void CCardBoard::DrawPaintItem(CDC& dc, const PaintItem& item) const
{
    switch (item.what)
    {
    case BoardPaint::Hand:
        DrawHand(dc, item.seat);
        break;
    case BoardPaint::HandCard:
    {
        TableRect area;
        // Row is tested first because the seat then indexes m_hands directly.
        if (Row(item.seat) && item.slot >= 0 && item.slot < kListLength &&
            GetHandArea(item.seat, area))
            DrawCard(dc, {area.left, area.top}, item.kind, m_hands[item.seat].slots[item.slot]);
        break;
    }
    case BoardPaint::Played:
        DrawPlayed(dc, item.seat);
        break;
    case BoardPaint::PassMark:
        DrawPassMark(dc, item.seat);
        break;
    case BoardPaint::Deck:
        DrawDeck(dc);
        break;
    case BoardPaint::DeckCard:
        // For a deck card the seat field carries the index in the deck.
        DrawDeckCard(dc, item.seat);
        break;
    case BoardPaint::FlipCard:
        DrawFlipCard(dc);
        break;
    case BoardPaint::OfflineMark:
        DrawOfflineMark(dc, item.seat);
        break;
    // The board draws nothing for the panels; CCardBoardPainter passes them to its own callback
    // before they get here.
    case BoardPaint::SeatPanel:
    case BoardPaint::InfoPanel:
        break;
    }
}
