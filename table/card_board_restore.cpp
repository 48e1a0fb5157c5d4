/*
 * Rebuilds the whole board from the game-state record. RestoreBoard takes over the level, scores
 * and offline marks, then the played cards and the hands, and ends with either the deck or the
 * flip card, turn clock and play buttons. The level is selected first because the own hand is
 * later sorted by the same rules object. The record is indexed by chair and the board by seat, so
 * each index is converted on the way.
 */
#include "table/card_board.h"

void CCardBoard::RestoreBoard()
{
    const GameStateInfo& record = m_state.GetRecord();
    GetRules().SelectLevel(BankerLevel());
    m_match.InitLevelList();

    m_host.RefreshLevelText();
    m_host.RefreshSeatScores();
    for (int seat = 0; seat < kSeats; ++seat)
    {
        const int chair = SeatToChair(seat);
        m_offline[seat] = IsChair(chair) && record.offline[chair] != 0 ? 1 : 0;
    }
    // The own seat is shown as connected whatever the record says.
    m_offline[kOwnSeat] = 0;

    RestorePlayedCards();
    LayoutAllHands();

    // With no state flag set only the deck is added, and the return skips the flip card, clock,
    // buttons and compact setting.
    if (m_state.GetFlags() == 0)
    {
        LayoutDeck();
        ShowDeck();
        return;
    }
    SetFlipCard(record.keptAsideCard);
    if (m_state.HasFlags(TS_WAITING_THROW))
    {
        const int seat = ChairToSeat(m_state.GetTurnChair());
        m_host.RestartTurnClock(seat, m_state.GetTurnTimeLimit(), m_state.IsNewTrick());
        m_host.ShowPlayButtons(seat == kOwnSeat && !m_context.IsLooker());
    }
    // CountPresent reads the slots filled by LayoutAllHands, so this has to come after it. A hand
    // of 11 is compact, one of 10 is not.
    for (int seat = 0; seat < kSeats; ++seat)
        m_host.SetSeatCompact(seat, CountPresent(seat) > 10);
}

void CCardBoard::PlaceTributeCards(int chair)
{
    const int seat = ChairToSeat(chair);
    if (!IsSeat(seat))
        return;
    const int32_t* cards = m_state.GetRecord().tributeCards[chair];
    ErasePlayedArea(seat);
    PlacePlayed(seat, CountCardList(cards), cards);
    RedrawPlayedArea(seat);
}

void CCardBoard::RestorePlayedCards()
{
    const GameStateInfo& record = m_state.GetRecord();
    if (m_state.HasFlags(TS_WAITING_THROW))
    {
        const int seat = ChairToSeat(record.lastPlayChair);
        if (IsSeat(seat))
            PlacePlayed(seat, CountCardList(record.lastPlayCards), record.lastPlayCards);
        // The last play is kept in m_lastPlay even when its chair maps to no seat and no cards are
        // placed.
        for (int i = 0; i < kListLength; ++i)
            m_lastPlay[i] = record.lastPlayCards[i];
        return;
    }
    const bool paying =
        m_state.HasFlags(TS_WAITING_XUANGONG) || m_state.HasFlags(TS_WAITING_JINGONG);
    const bool returning =
        m_state.HasFlags(TS_WAITING_XUANHUANGONG) || m_state.HasFlags(TS_WAITING_HUANGONG);
    // Without a tribute phase the condition is false from the start and the loop does not run. If
    // flags of both phases are set, paying decides which state is read.
    for (int chair = 0; chair < edition::kChairs && (paying || returning); ++chair)
    {
        const int32_t state = paying ? m_state.GetPayState(chair) : m_state.GetReturnState(chair);
        if (state == kTributeDone)
            PlaceTributeCards(chair);
    }
}

void CCardBoard::LayoutAllHands()
{
    CardId blanks[kListLength];
    for (int seat = 0; seat < kSeats; ++seat)
    {
        // The own hand is filled from the record after the loop. For a looker it is laid out blank
        // like the others.
        if (seat == kOwnSeat && !m_context.IsLooker())
            continue;
        int count = SeatCardCount(seat);
        if (count > kListLength)
            count = kListLength;
        ClearCardList(blanks);
        // PlaceRun skips kNoCard, so a blank card needs another id to take up a slot, and 0 serves
        // for that.
        for (int i = 0; i < count; ++i)
            blanks[i] = 0;
        PlaceHand(seat, count, blanks);
        SetFaceDown(seat, 1);
    }
    if (m_context.IsLooker())
        return;
    const int32_t* own = m_state.GetRecord().ownCards;
    PlaceHand(kOwnSeat, CountCardList(own), own);
    SortHand(kOwnSeat);
}
