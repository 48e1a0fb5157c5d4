/*
 * Handles selecting and sorting the cards of a hand. Selection goes through SetSelected, which
 * also moves own cards up or down, so the flag and the position stay in step. Sorting moves only
 * the ids between slots while flags and positions stay with the slot. The sorts of the own hand
 * therefore save the selected ids first and select them again afterwards.
 */
#include "table/card_board.h"

#include <algorithm>

void CCardBoard::SetSelected(int seat, int slot, int flag)
{
    CardRow* row = Row(seat);
    if (!row || slot < 0 || slot >= kListLength)
        return;
    row->slots[slot].selected = flag ? 1 : 0;
    // In the own hand a selected card lies at y 0 and an unselected one kSelectedRise lower. For
    // other seats only the flag changes.
    if (seat == kOwnSeat)
        row->slots[slot].y = flag ? 0 : board::kSelectedRise;
}

int CCardBoard::IsSelected(int seat, int slot) const
{
    const CardRow* row = Row(seat);
    if (!row || slot < 0 || slot >= kListLength)
        return 0;
    return row->slots[slot].selected;
}

void CCardBoard::SetSelectedAll(int seat, int flag)
{
    for (int i = 0; Row(seat) && i < kListLength; ++i)
        SetSelected(seat, i, flag);
}

// Replaces the current selection. Every present slot whose id is in the list is selected, so slots
// with equal ids are selected together.
void CCardBoard::SelectCards(int seat, const CardId* list)
{
    SetSelectedAll(seat, 0);
    const CardRow* row = Row(seat);
    for (int i = 0; row && i < kListLength; ++i)
        if (row->slots[i].present && ListContains(list, row->slots[i].id))
            SetSelected(seat, i, 1);
}

// Adds the cards of the clicked card's rank to the selection and returns how many matched,
// including any already selected.
int CCardBoard::SelectSameRank(int seat, int slot)
{
    const CardRow* row = Row(seat);
    if (!row || slot < 0 || slot >= kListLength)
        return 0;
    const CardId clicked = row->slots[slot].id;
    const bool joker = CardSuit(clicked) == kJokerSuit;
    int n = 0;
    for (int i = 0; i < kListLength; ++i)
    {
        const CardSlot& card = row->slots[i];
        if (!card.present || CardRank(card.id) != CardRank(clicked))
            continue;
        // A joker matches only jokers and an ordinary card only ordinary ones, even if their rank
        // numbers are equal.
        if ((CardSuit(card.id) == kJokerSuit) != joker)
            continue;
        SetSelected(seat, i, 1);
        ++n;
    }
    return n;
}

// Selects the groups of exactly n cards of equal value: with 9, 9, 9, 4, 4 and n = 3 only the
// nines are taken. Cards selected before stay selected.
void CCardBoard::SelectGroupsOfSize(int seat, int n)
{
    CardId ids[kListLength];
    const int count = GetPresentIds(seat, ids);
    const CardRow* row = Row(seat);
    for (int i = 0; row && i < kListLength; ++i)
        if (row->slots[i].present &&
            GetRules().CountValue(ids, count, OrderTable::Plain, Value(row->slots[i].id)) == n)
            SetSelected(seat, i, 1);
}

// Selects every card whose value occurs at least four times. Values 15 and 16, the jokers, are
// counted together, so two of each make 4 and all of them are selected, while three jokers are
// not.
void CCardBoard::SelectBombs(int seat)
{
    CardId ids[kListLength];
    const int count = GetPresentIds(seat, ids);
    const CCardRules& rules = GetRules();
    const int jokers = rules.CountValue(ids, count, OrderTable::Plain, 15) +
                       rules.CountValue(ids, count, OrderTable::Plain, 16);
    const CardRow* row = Row(seat);
    for (int i = 0; row && i < kListLength; ++i)
    {
        const CardSlot& card = row->slots[i];
        if (!card.present)
            continue;
        const int value = Value(card.id);
        const bool joker = value == 15 || value == 16;
        if (joker ? jokers > 3 : rules.CountValue(ids, count, OrderTable::Plain, value) > 3)
            SetSelected(seat, i, 1);
    }
}

void CCardBoard::SelectLastCard(int seat)
{
    SetSelectedAll(seat, 0);
    const int last = LastPresentSlot(seat);
    if (last >= 0)
        SetSelected(seat, last, 1);
}

// Sorts the ids in slots first to last, both included, without looking at the present flags, so
// callers pass a range filled with cards. An invalid range or a single slot is left as it is.
void CCardBoard::SortSlotRange(int seat, int first, int last)
{
    CardRow* row = Row(seat);
    if (!row || first == last || first < 0 || last >= kListLength || first > last)
        return;
    CardId ids[kListLength];
    const int n = last - first + 1;
    for (int i = 0; i < n; ++i)
        ids[i] = row->slots[first + i].id;
    GetRules().SortCards(ids, n, SortMode::Weight, true);
    for (int i = 0; i < n; ++i)
        row->slots[first + i].id = ids[i];
}

void CCardBoard::SortHand(int seat)
{
    const int first = FirstPresentSlot(seat);
    if (first >= 0)
        SortSlotRange(seat, first, LastPresentSlot(seat));
}

// Sets every slot from the first to the last present one, so cards not in the list are deselected
// and own cards get the matching height.
void CCardBoard::RestoreSelection(int seat, const CardId* selected, int count)
{
    CardRow* row = Row(seat);
    const int first = FirstPresentSlot(seat);
    if (!row || first < 0)
        return;
    for (int i = first; i <= LastPresentSlot(seat); ++i)
        SetSelected(seat, i,
                    std::find(selected, selected + count, row->slots[i].id) != selected + count);
}

void CCardBoard::SortByRules()
{
    CardId selected[kListLength];
    // The ids are saved before the sort, since afterwards the selected flags would sit on other
    // cards.
    const int count = GetSelectedIds(kOwnSeat, selected);
    SortHand(kOwnSeat);
    RestoreSelection(kOwnSeat, selected, count);
}

void CCardBoard::SortReversed()
{
    CardId selected[kListLength];
    const int count = GetSelectedIds(kOwnSeat, selected);
    SortHand(kOwnSeat);
    const int first = FirstPresentSlot(kOwnSeat);
    // Reverses the sorted run by swapping ids from both ends towards the middle.
    if (first >= 0)
        for (int a = first, b = LastPresentSlot(kOwnSeat); a < b; ++a, --b)
            std::swap(m_hands[kOwnSeat].slots[a].id, m_hands[kOwnSeat].slots[b].id);
    RestoreSelection(kOwnSeat, selected, count);
}

// Puts the larger groups of equal value first and sorts within each size: 4, 7, 9, 4, 9, 9 becomes
// the nines, the fours, then the 7.
void CCardBoard::SortByGroupSize(int seat)
{
    constexpr int kLargestGroup = 12;
    CardRow* row = Row(seat);
    const int first = FirstPresentSlot(seat);
    if (!row || first < 0)
        return;
    CardId selected[kListLength];
    const int selectedCount = GetSelectedIds(seat, selected);
    CardId ids[kListLength];
    const int count = GetPresentIds(seat, ids);
    int groupOf[kListLength];
    for (int i = 0; i < count; ++i)
    {
        groupOf[i] = GetRules().CountValue(ids, count, OrderTable::Plain, Value(ids[i]));
        // Sizes above kLargestGroup are not covered by the loop below, so the hand is left
        // unsorted before any slot has been written.
        if (groupOf[i] > kLargestGroup)
            return;
    }
    int next = first;
    for (int size = kLargestGroup; size >= 1; --size)
    {
        const int blockStart = next;
        for (int i = 0; i < count; ++i)
            if (groupOf[i] == size)
                row->slots[next++].id = ids[i];
        // All groups of one size form a single block, and sorting it brings cards of the same
        // value together.
        if (next > blockStart)
            SortSlotRange(seat, blockStart, next - 1);
    }
    if (seat == kOwnSeat)
        RestoreSelection(seat, selected, selectedCount);
}

void CCardBoard::SortOwnHandByMode(int mode)
{
    switch (mode)
    {
    case 0:
        SortByRules();
        break;
    case 1:
        SortReversed();
        break;
    case 2:
        SortByGroupSize(kOwnSeat);
        break;
    // An unknown mode leaves the hand in its present order.
    default:
        break;
    }
}
