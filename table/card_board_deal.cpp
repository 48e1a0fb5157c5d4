/*
 * Deals a whole round in one call: the layouts are reset, the own cards and the flip card are
 * taken from the state record, and the deck is emptied card by card. DealOne works on a shared
 * cursor of seat, slot and dealt count, so StartDeal has to zero the count before DealAll loops.
 * The last card runs DealFinished, which reports the deal and sorts the hands.
 */
#include "table/card_board.h"

#include <cstdio>

void CCardBoard::StartDeal()
{
    m_bDealing = 0;
    LayoutPlayedAreas();
    LayoutOwnHand();
    const GameStateInfo& record = m_state.GetRecord();
    // Has to follow LayoutOwnHand, which zeroes the hand rows. The cards stay undrawn until
    // DealOne sets their present flag.
    for (int i = 0; i < kListLength; ++i)
        m_hands[kOwnSeat].slots[i].id = record.ownCards[i];
    SetFlipCard(record.keptAsideCard);
    LayoutDeck();
    ShowDeck();
    m_nNextSlot = m_nNextSeat = m_nCardsDealt = 0;
    DealAll();
}

void CCardBoard::DealAll()
{
    m_nNextSlot = 0;
    m_nNextSeat = ChairToSeat(m_state.GetFirstDealChair());
    if (!IsSeat(m_nNextSeat))
        m_nNextSeat = kOwnSeat;
    m_host.LayoutTemplate();
    for (int i = 0; i < board::kDeckCards && m_nCardsDealt < board::kDeckCards; ++i)
        DealOne();
}

void CCardBoard::DealOne()
{
    if (m_nCardsDealt >= board::kDeckCards)
        return;
    m_bDealing = 1;
    m_deck[m_nCardsDealt].present = 0;
    ++m_nCardsDealt;
    RedrawDeckStep(m_nCardsDealt);

    const int firstSeat = ChairToSeat(m_state.GetFirstDealChair());
    if (m_nNextSlot < kListLength)
    {
        CardSlot& slot = m_hands[m_nNextSeat].slots[m_nNextSlot];
        // A kNoCard slot stays absent unless the viewer is a looker, but the turn still moves on.
        if (slot.id != kNoCard || m_context.IsLooker())
        {
            slot.present = 1;
            if (m_nNextSeat == kOwnSeat)
                m_host.PlaySound(kSoundDealOwnCard, kSoundFlags);
            DrawDealtCard(m_nNextSeat, m_nNextSlot);
        }
    }
    m_nNextSeat = PreviousSeat(m_nNextSeat);
    // The slot advances only when the turn is back at the first seat. The fallback must match the
    // one in DealAll, or an invalid first chair would keep the slot from advancing at the right
    // seat.
    if (m_nNextSeat == (IsSeat(firstSeat) ? firstSeat : kOwnSeat))
        ++m_nNextSlot;

    if (m_nCardsDealt == board::kDeckCards)
    {
        DealFinished();
        m_host.PaintNow({{BoardPaint::SeatPanel, m_nNextSeat}});
        m_host.LayoutTemplate();
    }
}

void CCardBoard::DealFinished()
{
    m_host.SendDealOk();
    m_bDealing = 0;
    ClearDeck();
    if (m_state.GetHandCounter() == 1)
    {
        // Only the low byte of the drawn chair is used.
        const std::string name = m_host.GetSeatDisplayName(m_state.GetRecord().drawnChair & 0xFF);
        char line[256];
        std::snprintf(line, sizeof line, "<c=%d>%s</c> 抓到翻牌\r\n", 255, name.c_str());
        m_host.AppendChatText(line);
    }
    for (int seat = 0; seat < kSeats; ++seat)
        if (seat != kOwnSeat)
            SortHand(seat);

    SetSelectedAll(kOwnSeat, 0);
    CardId ids[kListLength];
    const int count = GetPresentIds(kOwnSeat, ids);
    if (m_context.IsLooker())
        PlaceBlankHand(kOwnSeat, count);
    else
        PlaceHand(kOwnSeat, count, ids);
    SortOwnHandByMode(m_host.GetSortFlag());

    m_state.SetInfoPanelVisible(1);
    m_state.RedrawInfoPanel();
    RedrawSeat(kOwnSeat);
    m_host.RefreshSeatMarks();
    m_host.PlaySound(kSoundDealt, kSoundFlags);
}
