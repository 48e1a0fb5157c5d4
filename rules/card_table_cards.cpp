// The card records of the card table: lookups by id and chair, states and owners, the kind
// counts per chair and the counting helpers on kind and value tables.
#include "rules/card_table_logic.h"

#include <algorithm>

// The pointer leads into m_cards and is valid only until that vector changes size. If an id occurs
// twice, the lookups built on this method see the first record only.
const CardRecord* CCardTableLogic::FirstRecordOf(int32_t cardId) const
{
    if (cardId == -1)
        return nullptr;
    for (const CardRecord& card : m_cards)
        if (card.id == cardId)
            return &card;
    return nullptr;
}

int32_t CCardTableLogic::FindCardIndex(int32_t cardId) const
{
    const CardRecord* card = FirstRecordOf(cardId);
    // The subtraction yields an index only because FirstRecordOf points into m_cards itself and
    // not at a copy.
    return card != nullptr ? static_cast<int32_t>(card - m_cards.data()) : -1;
}

int32_t CCardTableLogic::GetCardId(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_cards.size()))
        return -1;
    return m_cards[static_cast<size_t>(index)].id;
}

// Sums the kind counts and does not look at the records, so a change of state or owner shows here
// only if the counts were adjusted with it.
int32_t CCardTableLogic::GetCardCount(int32_t chair) const
{
    if (!InRange(chair))
        return 0;
    return SumInts(m_kindCounts[chair], table::kMaxKinds);
}

// State 1 marks a card in a chair's hand. The owner alone does not prove it, because RemoveCards
// changes the state and leaves the owner in place.
bool CCardTableLogic::ChairHoldsCard(int32_t chair, int32_t cardId) const
{
    const CardRecord* card = FirstRecordOf(cardId);
    return InRange(chair) && card != nullptr && card->state == 1 && card->owner == chair;
}

bool CCardTableLogic::ChairHoldsCards(int32_t chair, const int32_t* cards) const
{
    return ChairHoldsCardsN(chair, cards, table::kListCards);
}

// Entries of -1 are gaps and are skipped, but a list of gaps alone is refused. Duplicates are
// refused too, since one record would otherwise vouch for the same card twice.
bool CCardTableLogic::ChairHoldsCardsN(int32_t chair, const int32_t* cards, int32_t n) const
{
    if (cards == nullptr || CountValid(cards, n) == 0 || HasNoDuplicates(cards, n) == 0)
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (cards[i] != -1 && !ChairHoldsCard(chair, cards[i]))
            return false;
    return true;
}

// The cards come out in record order, which is the shuffled order of the deck. Unused places hold
// -1, also when the chair is out of range, and cards beyond n are dropped.
int32_t CCardTableLogic::GetChairCards(int32_t chair, int32_t* out, int32_t n)
{
    if (out == nullptr || n <= 0)
        return 0;
    FillMinusOne(out, n);
    int32_t count = 0;
    if (!InRange(chair))
        return 0;
    for (const CardRecord& card : m_cards)
        if (card.state == 1 && card.owner == chair && count < n)
            out[count++] = card.id;
    return count;
}

int32_t CCardTableLogic::GetFirstCardOf(int32_t chair) const
{
    if (!InRange(chair))
        return -1;
    for (const CardRecord& card : m_cards)
        if (card.state == 1 && card.owner == chair)
            return card.id;
    return -1;
}

// Still names the last owner after RemoveCards, so check the state as well to learn whether the
// card is held.
int32_t CCardTableLogic::GetCardOwner(int32_t cardId) const
{
    const CardRecord* card = FirstRecordOf(cardId);
    return card != nullptr ? card->owner : -1;
}

int32_t CCardTableLogic::GetCardState(int32_t cardId) const
{
    const CardRecord* card = FirstRecordOf(cardId);
    return card != nullptr ? card->state : table::kNoCardState;
}

// Writes the chosen field in each record with this id and returns the old value of the last one
// changed. A result of 0 can also mean that no record matched. The kind counts are not touched.
int32_t CCardTableLogic::SetRecordsOf(int32_t cardId, int32_t CardRecord::*field, int32_t value)
{
    int32_t previous = 0;
    for (CardRecord& card : m_cards)
        if (card.id == cardId)
        {
            previous = card.*field;
            card.*field = value;
        }
    return previous;
}

int32_t CCardTableLogic::SetCardState(int32_t cardId, int32_t state)
{
    return SetRecordsOf(cardId, &CardRecord::state, state);
}

int32_t CCardTableLogic::SetCardOwner(int32_t cardId, int32_t owner)
{
    return SetRecordsOf(cardId, &CardRecord::owner, owner);
}

// Moves a held card between two different chairs and keeps the kind counts in step, which
// SetCardOwner does not do.
int32_t CCardTableLogic::MoveCard(int32_t cardId, int32_t owner)
{
    const int32_t index = FindCardIndex(cardId);
    if (index < 0 || !InRange(owner))
        return 0;
    CardRecord& card = m_cards[static_cast<size_t>(index)];
    if (card.state != 1 || card.owner == owner || !InRange(card.owner))
        return 0;
    // Must come before the owner is overwritten, as card.owner still names the chair that gives
    // the card up.
    DecKindCountAt(card.owner, index);
    IncKindCountAt(owner, index);
    card.owner = owner;
    return 1;
}

// Reads kListCards entries and passes over cards the chair does not hold. An id listed twice is
// removed once, because its state is no longer 1 at the second look.
void CCardTableLogic::RemoveCards(int32_t chair, const int32_t* cards)
{
    if (cards == nullptr)
        return;
    for (int32_t i = 0; i < table::kListCards; ++i)
    {
        if (cards[i] == -1 || !ChairHoldsCard(chair, cards[i]))
            continue;
        const int32_t index = FindCardIndex(cards[i]);
        m_cards[static_cast<size_t>(index)].state = -1;
        DecKindCountAt(chair, index);
    }
    // Set for any list that is not null, even if no card in it was removed.
    m_lastRemovalTick = Now();
}

int32_t CCardTableLogic::DecKindCount(int32_t chair, int32_t cardId)
{
    return DecKindCountAt(chair, FindCardIndex(cardId));
}

int32_t CCardTableLogic::IncKindCount(int32_t chair, int32_t cardId)
{
    return IncKindCountAt(chair, FindCardIndex(cardId));
}

// Returns 1 only when a count really went down. A count never drops below 0, and the index -1 of
// an unknown card is turned away.
int32_t CCardTableLogic::DecKindCountAt(int32_t chair, int32_t index)
{
    if (!InRange(chair) || index < 0 || index >= static_cast<int32_t>(m_cards.size()))
        return 0;
    const CardRecord& card = m_cards[static_cast<size_t>(index)];
    // Kinds number the shape and value pairs in one row: with 14 values per shape, shape 2 and
    // value 3 give 2 * 14 + 3 = 31.
    const int32_t kind = card.shape * m_valuesPerShape + card.value;
    if (!ValidKind(kind) || m_kindCounts[chair][kind] <= 0)
        return 0;
    --m_kindCounts[chair][kind];
    return 1;
}

int32_t CCardTableLogic::IncKindCountAt(int32_t chair, int32_t index)
{
    if (!InRange(chair) || index < 0 || index >= static_cast<int32_t>(m_cards.size()))
        return 0;
    const CardRecord& card = m_cards[static_cast<size_t>(index)];
    const int32_t kind = card.shape * m_valuesPerShape + card.value;
    if (!ValidKind(kind))
        return 0;
    ++m_kindCounts[chair][kind];
    return 1;
}

// Compares shape and value instead of the id, so further copies of the flipped card match too.
bool CCardTableLogic::IsFlipCard(int32_t cardId)
{
    return m_flipCard != -1 && GetCardShape(cardId) == GetCardShape(m_flipCard) &&
           GetCardValue(cardId) == GetCardValue(m_flipCard);
}

// Adds to what counts already holds, so the caller clears the table first unless several lists are
// to be summed. Negative ids and kinds outside the table are not counted.
int32_t CCardTableLogic::CountKinds(const int32_t* cards, int32_t n, int32_t* counts)
{
    int32_t counted = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        if (cards[i] < 0)
            continue;
        const int32_t kind = GetCardKind(cards[i]);
        if (!ValidKind(kind))
            continue;
        ++counts[kind];
        ++counted;
    }
    return counted;
}

// Cards of kinds 9, 3, 9 come out as 3, 9, 9, with equal kinds in their input order. The table
// only selects kinds by a nonzero entry. Since out is wiped first, it must not be the same array
// as cards.
int32_t CCardTableLogic::OrderByKind(const int32_t* counts, const int32_t* cards, int32_t n,
                                     int32_t* out)
{
    FillMinusOne(out, n);
    int32_t written = 0;
    for (int32_t kind = 0; kind < table::kMaxKinds; ++kind)
    {
        if (counts[kind] == 0)
            continue;
        for (int32_t i = 0; i < n && written < n; ++i)
            if (cards[i] >= 0 && GetCardKind(cards[i]) == kind)
                out[written++] = cards[i];
    }
    return written;
}

int32_t CCardTableLogic::PickCards(const int32_t* counts, int32_t* out, int32_t chair)
{
    FillMinusOne(out, table::kListCards);
    // TakeCard marks the cards it hands out, so it works on a copy and the real records stay as
    // they are.
    std::vector<CardRecord> working = m_cards;
    int32_t taken = 0;
    for (int32_t kind = 0; kind < table::kMaxKinds; ++kind)
        for (int32_t k = 0; k < counts[kind] && taken < table::kListCards; ++k)
        {
            const int32_t id = TakeCard(working, chair, kind);
            // The chair has no more cards of this kind. The search goes on with the next kind, so
            // compare the result with the number wanted to notice a shortfall.
            if (id == -1)
                break;
            out[taken++] = id;
        }
    return taken;
}

// Setting the state to -2 keeps the next call from returning the same record again.
int32_t CCardTableLogic::TakeCard(std::vector<CardRecord>& records, int32_t chair, int32_t kind)
{
    for (CardRecord& card : records)
        if (card.id != -1 && card.state == 1 && card.owner == chair &&
            card.shape * m_valuesPerShape + card.value == kind)
        {
            card.state = -2;
            return card.id;
        }
    return -1;
}

// Ignores state and owner, so the card found may be in any hand or already removed.
int32_t CCardTableLogic::FindCardByKind(int32_t kind)
{
    for (const CardRecord& card : m_cards)
        if (card.shape * m_valuesPerShape + card.value == kind)
            return card.id;
    return -1;
}

int32_t CCardTableLogic::GetCardKind(int32_t cardId)
{
    // The product is formed in 64 bits and then clamped, so large configured values cannot
    // overflow.
    return table::Clamp32(int64_t{GetCardShape(cardId)} * m_valuesPerShape + GetCardValue(cardId));
}

// Looks at the first m_kinds entries only, whereas the value versions below stop at m_valueKinds.
// Each table must go to the matching helper.
int32_t CCardTableLogic::CountKindsPresent(const int32_t* counts) const
{
    return static_cast<int32_t>(
        std::count_if(counts, counts + m_kinds, [](int32_t c) { return c != 0; }));
}

int32_t CCardTableLogic::CountValuesPresent(const int32_t* counts) const
{
    return static_cast<int32_t>(
        std::count_if(counts, counts + m_valueKinds, [](int32_t c) { return c != 0; }));
}

int32_t CCardTableLogic::SumKindCounts(const int32_t* counts) const
{
    return SumInts(counts, m_kinds);
}

int32_t CCardTableLogic::SumValueCounts(const int32_t* counts) const
{
    return SumInts(counts, m_valueKinds);
}

int32_t CCardTableLogic::FirstKindPresent(const int32_t* counts) const
{
    for (int32_t i = 0; i < m_kinds; ++i)
        if (counts[i] != 0)
            return i;
    return -1;
}

int32_t CCardTableLogic::FirstValuePresent(const int32_t* counts) const
{
    for (int32_t i = 0; i < m_valueKinds; ++i)
        if (counts[i] != 0)
            return i;
    return -1;
}

int32_t CCardTableLogic::GetCardShape(int32_t)
{
    return 0;
}
// Values start at 1, and together with the shape 0 above this makes the kind equal to id + 1: card
// 5 has kind 6.
int32_t CCardTableLogic::GetCardValue(int32_t cardId)
{
    return cardId + 1;
}
