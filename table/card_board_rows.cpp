/*
 * Holds the board's rows of card slots and the operations that fill, read and clear them. Every
 * seat has a hand row and a played row of kListLength slots, and a slot counts as a card only
 * while its present flag is set, since an absent slot may still hold an old id. Cards travel in
 * and out as lists of kListLength ids in which kNoCard marks an unused entry. Most setters change
 * only the data and leave painting to the caller, but ClearPlayed and ClearPassMarks repaint as
 * well.
 */
#include "table/card_board.h"

#include <cstring>

CCardBoard::CCardBoard(CTableContext& context, CTableState& state, CCardBoardHost& host)
    : CSeatMap(context), m_context(context), m_state(state), m_host(host)
{
    std::memset(m_hands, 0, sizeof m_hands);
    std::memset(m_played, 0, sizeof m_played);
    std::memset(&m_flipCard, 0, sizeof m_flipCard);
    std::memset(m_deck, 0, sizeof m_deck);
    std::memset(m_offline, 0, sizeof m_offline);
    std::memset(m_passed, 0, sizeof m_passed);
    // Zeroing would not empty this list, because 0 counts as a card and only kNoCard marks an
    // unused entry.
    ClearCardList(m_lastPlay);
    LoadPictures();
}

CCardBoard::~CCardBoard() = default;

const CardRow* CCardBoard::GetHandRow(int seat) const
{
    return Row(seat);
}

const CardRow* CCardBoard::GetPlayedRow(int seat) const
{
    return Played(seat);
}

// Centres a run of count cards in the row. With 5 slots to spare the run starts at slot 2, leaving
// 2 free before it and 3 after. A count above kListLength starts at 0.
int CCardBoard::FirstSlotForCount(int count)
{
    const int first = (kListLength - count) / 2;
    return first < 0 ? 0 : first;
}

// A seat that maps to no chair counts as holding no cards.
int CCardBoard::SeatCardCount(int seat) const
{
    const int chair = SeatToChair(seat);
    if (!IsChair(chair))
        return 0;
    return m_state.GetRecord().chairRecords[chair].heldCount;
}

int CCardBoard::BankerLevel() const
{
    const int banker = m_state.GetBankerChair();
    return IsChair(banker) ? m_state.GetRecord().chairRecords[banker].level : 0;
}

namespace
{
// The list's cards in consecutive present slots from first on.
void PlaceRun(CardRow& row, int first, const CardId* list)
{
    int next = first;
    for (int i = 0; list && i < CCardBoard::kListLength && next < CCardBoard::kListLength; ++i)
    {
        // A gap in the list takes up no slot: the list 7, kNoCard, 9 placed from slot 4 puts 7 in
        // slot 4 and 9 in slot 5. Cards that would run past the end of the row are dropped.
        if (list[i] == kNoCard)
            continue;
        row.slots[next].id = list[i];
        row.slots[next].present = 1;
        ++next;
    }
}
} // namespace

// The count only decides where the run starts, while the list decides how many cards are placed,
// so the two should agree or the hand is off centre. A null list just empties the row. Facing and
// positions stay as they were.
void CCardBoard::PlaceHand(int seat, int count, const CardId* list)
{
    CardRow* row = Row(seat);
    if (!row)
        return;
    for (CardSlot& slot : row->slots)
        slot.selected = slot.present = 0;
    PlaceRun(*row, FirstSlotForCount(count), list);
}

// Marks the slots present without writing their ids, which keep their former values until
// something such as FillPresentIds sets them.
void CCardBoard::PlaceBlankHand(int seat, int count)
{
    CardRow* row = Row(seat);
    if (!row)
        return;
    for (CardSlot& slot : row->slots)
        slot.selected = slot.present = 0;
    const int first = FirstSlotForCount(count);
    for (int i = first; i < first + count && i < kListLength; ++i)
        row->slots[i].present = 1;
}

// Also resets ids and dimming, which PlaceHand leaves alone. Rows at the top and at the own seat
// are centred by count, and those at the sides start at slot 0.
void CCardBoard::PlacePlayed(int seat, int count, const CardId* list)
{
    CardRow* row = Played(seat);
    if (!row)
        return;
    for (CardSlot& slot : row->slots)
    {
        slot.present = 0;
        slot.id = kNoCard;
        slot.dimmed = 0;
    }
    const SeatSide side = SideOfSeat(seat);
    PlaceRun(*row, side == SeatSide::Top || side == SeatSide::Own ? FirstSlotForCount(count) : 0,
             list);
}

// Writes the list's ids into consecutive slots from the first present one and leaves the present
// flags alone, so the present cards should form one unbroken run. Returns 0, or -1 when the seat
// has no row or no present card. In the latter case the row's ids are still cleared.
int CCardBoard::FillPresentIds(int seat, const CardId* list)
{
    CardRow* row = Row(seat);
    if (!row)
        return -1;
    const int first = FirstPresentSlot(seat);
    for (CardSlot& slot : row->slots)
        slot.id = kNoCard;
    if (first < 0)
        return -1;
    int next = first;
    for (int i = 0; list && i < kListLength && next < kListLength; ++i)
        if (list[i] != kNoCard)
            row->slots[next++].id = list[i];
    return 0;
}

// Builds the hand as it would look with the cards filled into its gaps, without changing the row.
// Present ids keep their slot positions and each gap takes the next listed card: 5, gap, 6 merged
// with 8 gives 5, 8, 6. Gaps left over stay kNoCard in out, so the returned count is not always
// the index just past the last card.
int CCardBoard::MergeIntoHand(int seat, CardId* out, const CardId* cards) const
{
    ClearCardList(out);
    const CardRow* row = Row(seat);
    if (!row)
        return 0;
    int next = 0;
    int count = 0;
    for (int i = 0; i < kListLength; ++i)
    {
        CardId id = row->slots[i].present ? row->slots[i].id : kNoCard;
        if (id == kNoCard && cards)
        {
            while (next < kListLength && cards[next] == kNoCard)
                ++next;
            if (next < kListLength)
                id = cards[next++];
        }
        out[i] = id;
        count += id != kNoCard;
    }
    return count;
}

// Cards are compared by id, so one listed id removes every slot that holds it: a hand of 4, 4, 9
// without 4 gives 9. A null list removes nothing.
int CCardBoard::ListWithout(int seat, CardId* out, const CardId* cards) const
{
    ClearCardList(out);
    const CardRow* row = Row(seat);
    if (!row)
        return 0;
    int n = 0;
    for (const CardSlot& slot : row->slots)
        if (slot.present && !(cards && ListContains(cards, slot.id)))
            out[n++] = slot.id;
    return n;
}

// Serves for hands whose ids are not known: only the numbers are subtracted, so 12 cards without 5
// give a list of 7 zeros. More cards than the hand holds give an empty list.
int CCardBoard::BlankListWithout(int seat, CardId* out, const CardId* cards) const
{
    ClearCardList(out);
    int n = CountPresent(seat) - CountCardList(cards);
    if (n < 0)
        n = 0;
    for (int i = 0; i < n; ++i)
        out[i] = 0;
    return n;
}

namespace
{
// Packs the ids of the kept slots to the front of out in slot order. The list is cleared first, so
// it must have room for kListLength ids, and it comes back empty for a seat without a row.
template <typename Keep> int CollectIds(const CardRow* row, CardId* out, Keep keep)
{
    CCardBoard::ClearCardList(out);
    if (!row)
        return 0;
    int n = 0;
    for (const CardSlot& slot : row->slots)
        if (slot.present && keep(slot))
            out[n++] = slot.id;
    return n;
}
} // namespace

int CCardBoard::GetPresentIds(int seat, CardId* out) const
{
    return CollectIds(Row(seat), out, [](const CardSlot&) { return true; });
}

int CCardBoard::GetSelectedIds(int seat, CardId* out) const
{
    return CollectIds(Row(seat), out, [](const CardSlot& s) { return s.selected != 0; });
}

int CCardBoard::GetUnselectedIds(int seat, CardId* out) const
{
    return CollectIds(Row(seat), out, [](const CardSlot& s) { return s.selected == 0; });
}

int CCardBoard::GetPlayedIds(int seat, CardId* out) const
{
    return CollectIds(Played(seat), out, [](const CardSlot&) { return true; });
}

// Counts present slots whatever their ids, so blank cards with id 0 are included.
int CCardBoard::CountPresent(int seat) const
{
    CardId ids[kListLength];
    return GetPresentIds(seat, ids);
}

int CCardBoard::CountSelected(int seat) const
{
    CardId ids[kListLength];
    return GetSelectedIds(seat, ids);
}

int CCardBoard::CountPlayed(int seat) const
{
    CardId ids[kListLength];
    return GetPlayedIds(seat, ids);
}

int CCardBoard::FirstPresentSlot(int seat) const
{
    const CardRow* row = Row(seat);
    for (int i = 0; row && i < kListLength; ++i)
        if (row->slots[i].present)
            return i;
    return -1;
}

int CCardBoard::LastPresentSlot(int seat) const
{
    const CardRow* row = Row(seat);
    for (int i = kListLength - 1; row && i >= 0; --i)
        if (row->slots[i].present)
            return i;
    return -1;
}

// The present flag is tested as well because an absent slot can still hold the id of a card that
// has gone.
int CCardBoard::FindSlotById(int seat, CardId id) const
{
    const CardRow* row = Row(seat);
    for (int i = 0; row && i < kListLength; ++i)
        if (row->slots[i].present && row->slots[i].id == id)
            return i;
    return -1;
}

// The first present card speaks for the whole hand, and an empty hand counts as face down.
int CCardBoard::IsHandFaceUp(int seat) const
{
    const int first = FirstPresentSlot(seat);
    return first < 0 ? 0 : m_hands[seat].slots[first].faceUp;
}

void CCardBoard::SetPresentAll(int seat, int flag)
{
    if (CardRow* row = Row(seat))
        for (CardSlot& slot : row->slots)
            slot.present = flag;
}

// Absent slots are set too, so cards that PlaceHand later puts there show the same side, as it
// does not touch faceUp.
void CCardBoard::SetFaceDown(int seat, int flag)
{
    if (CardRow* row = Row(seat))
        for (CardSlot& slot : row->slots)
            slot.faceUp = !flag;
}

// Acts on the played row, not the hand, and ignores a slot outside it.
void CCardBoard::SetDimmed(int seat, int slot, int flag)
{
    if (CardRow* row = Played(seat); row && slot >= 0 && slot < kListLength)
        row->slots[slot].dimmed = flag;
}

void CCardBoard::ClearPlayed(int seat)
{
    CardRow* row = Played(seat);
    if (!row)
        return;
    // The area is erased only if there is something on it. This comes before the slots are
    // emptied, and the erase plan leaves this seat's played cards out.
    if (CountPlayed(seat) > 0)
    {
        ErasePlayedArea(seat);
        for (CardSlot& slot : row->slots)
        {
            slot.present = 0;
            slot.id = kNoCard;
            slot.dimmed = 0;
        }
    }
    // The flag is cleared before the repaint, and this happens even when no cards had been played.
    m_passed[seat] = 0;
    RedrawPassMark(seat);
}

// A value that is no seat, such as -1, matches none of them and clears every seat.
void CCardBoard::ClearPlayedExcept(int seat)
{
    for (int s = 0; s < kSeats; ++s)
        if (s != seat)
            ClearPlayed(s);
}

// Only records the flag. The caller asks for the repaint, unlike with ClearPassMarks.
void CCardBoard::SetPassMark(int seat, int flag)
{
    if (IsSeat(seat))
        m_passed[seat] = flag;
}

void CCardBoard::ClearPassMarks()
{
    for (int s = 0; s < kSeats; ++s)
        if (m_passed[s])
        {
            m_passed[s] = 0;
            RedrawPassMark(s);
        }
}

void CCardBoard::ClearCardList(CardId* list)
{
    for (int i = 0; list && i < kListLength; ++i)
        list[i] = kNoCard;
}

int CCardBoard::CountCardList(const CardId* list)
{
    return list ? CountCards(list, kListLength) : 0;
}

// Unused entries are compared too, so asking for kNoCard gives 1 whenever the list has a free
// entry.
int CCardBoard::ListContains(const CardId* list, CardId id)
{
    for (int i = 0; list && i < kListLength; ++i)
        if (list[i] == id)
            return 1;
    return 0;
}

void CCardBoard::ResetFlipCard()
{
    std::memset(&m_flipCard, 0, sizeof m_flipCard);
    // Needed after the zeroing, because a face-down flip card has a position other than 0, 0.
    SetFlipCardFaceUp(0);
}

// Keeps size, face and position together: face up means full size at 0, 0, and face down means not
// full size at 10, 14.
void CCardBoard::SetFlipCardFaceUp(int flag)
{
    m_flipCard.fullSize = flag ? 1 : 0;
    m_flipCard.faceUp = flag ? 1 : 0;
    m_flipCard.x = flag ? 0 : 10;
    m_flipCard.y = flag ? 0 : 14;
}

void CCardBoard::ShowDeck()
{
    for (CardSlot& slot : m_deck)
        slot.present = 1;
}

// Zeroes the whole slots, positions included, whereas ShowDeck sets only the present flags.
// RestoreBoard therefore calls LayoutDeck before ShowDeck.
void CCardBoard::ClearDeck()
{
    std::memset(m_deck, 0, sizeof m_deck);
}

// A timer id of 0 means no timer is running, so a second call does nothing.
void CCardBoard::KillLateTimer()
{
    if (m_nLateTimer != 0)
    {
        m_host.KillViewTimer(m_nLateTimer);
        m_nLateTimer = 0;
    }
}

void CCardBoard::KillAutoPassTimer()
{
    if (m_nAutoPassTimer != 0)
    {
        m_host.KillViewTimer(m_nAutoPassTimer);
        m_nAutoPassTimer = 0;
    }
}

void CCardBoard::ClearOfflineMarks()
{
    std::memset(m_offline, 0, sizeof m_offline);
}
