/*
 * Sorts card lists, finds groups of equal value in a hand that beat what was played, picks the
 * heaviest or lightest card and shuffles ids. SearchBeatingHand classifies the played cards,
 * gathers the hand's same-value groups into a candidate list and lets SearchList go through it by
 * rising type class. Whole groups are tried first, and smaller parts of groups only when those
 * fail. Values and weights come from the lookups of CCardRules, and -1 is treated as having none.
 */
#include "rules/card_rules.h"

#include <algorithm>
#include <numeric>

namespace
{
// A card with its sort keys looked up once, so that comparing two entries needs no further table
// access.
struct SortEntry
{
    int32_t id;
    int32_t value;
    int32_t weight;
    int32_t sameValueCount;
    int32_t sequenceRank;
    int32_t spare;
};

// Larger keys come first. A tie gives false in both directions, which std::sort requires of its
// comparison.
bool Before(const SortEntry& a, const SortEntry& b, SortMode mode)
{
    switch (mode)
    {
    case SortMode::SameValueCount:
        return a.sameValueCount > b.sameValueCount;
    case SortMode::Weight:
        return a.weight > b.weight;
    case SortMode::CountThenWeight:
        if (a.sameValueCount != b.sameValueCount)
            return a.sameValueCount > b.sameValueCount;
        return a.weight > b.weight;
    case SortMode::SequenceThenWeight:
        if (a.sequenceRank != b.sequenceRank)
            return a.sequenceRank > b.sequenceRank;
        return a.weight > b.weight;
    case SortMode::SpareThenWeight:
        if (a.spare != b.spare)
            return a.spare > b.spare;
        return a.weight > b.weight;
    }
    return false;
}

bool IsKnownMode(SortMode mode)
{
    const int code = static_cast<int>(mode);
    return code >= 0 && code <= 4;
}
} // namespace

void CCardRules::SortCards(CardId* cards, int count, SortMode mode, bool bySuit) const
{
    SortCardsBy(cards, count, bySuit ? OrderTable::Suit : OrderTable::Plain, mode);
}

// Rearranges the list in place and keeps its length: real cards move to the front and kNoCard
// slots gather at the end.
void CCardRules::SortCardsBy(CardId* cards, int count, OrderTable table, SortMode mode) const
{
    if (!cards || count <= 0)
        return;
    SortEntry local[kCardCount];
    std::vector<SortEntry> spill;
    SortEntry* entries = local;
    // Lists of up to kCardCount cards are sorted in the local array without an allocation. The
    // vector is declared outside this block because entries still points into it during the sort
    // and the copy back.
    if (count > kCardCount)
    {
        spill.resize(static_cast<size_t>(count));
        entries = spill.data();
    }
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        if (cards[i] == kNoCard)
            continue;
        SortEntry& entry = entries[n++];
        // A card without an order row keeps these defaults and so sorts behind the others by
        // weight. The last field, spare, stays -1 for each entry, which leaves SpareThenWeight to
        // decide by weight.
        entry = {cards[i], -1, -1, 0, -1, -1};
        if (const CardOrder* row = OrderRow(cards[i], table))
        {
            entry.value = row->value;
            entry.weight = row->weight;
            entry.sequenceRank = row->sequenceRank;
        }
    }
    // Counts the other cards of the same value, so values 5, 5 and 9 give 1, 1 and 0. Cards
    // without a value are left out, since they would otherwise all match each other at -1.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && entries[i].value != -1 && entries[j].value == entries[i].value)
                ++entries[i].sameValueCount;
    // An unknown mode keeps the input order, though blank slots are still closed up below.
    // std::sort is not stable, so cards with equal keys may change places.
    if (IsKnownMode(mode))
        std::sort(entries, entries + n,
                  [mode](const SortEntry& a, const SortEntry& b) { return Before(a, b, mode); });
    for (int i = 0; i < count; ++i)
        cards[i] = i < n ? entries[i].id : kNoCard;
}

// Gathers the hand by value, then appends classified groups size by size. With exact, a value
// passes only at the size equal to its count; without it, at each size up to that count. Three
// cards of a value thus give size 3 alone, or sizes 1, 2 and 3, provided kMaxGroupSize is at least
// 3.
void CCardRules::CollectGroups(const CardId* hand, int count, bool exact, HandList& list) const
{
    if (!hand)
        return;
    // Each value held among the first list entries, counted once, with its first cards.
    struct ValueGroup
    {
        int value;
        int count;
        CardId cards[kMaxGroupSize];
    };
    const int limit = std::min(count, edition::kCardListLength);
    ValueGroup groups[edition::kCardListLength];
    int groupOf[edition::kCardListLength];
    int groupCount = 0;
    const auto find = [&](int value)
    {
        for (int g = 0; g < groupCount; ++g)
            if (groups[g].value == value)
                return g;
        return -1;
    };
    for (int j = 0; j < limit; ++j)
    {
        const int value = GetCardValue(hand[j]);
        int g = value == -1 ? -1 : find(value);
        if (value != -1 && g < 0)
        {
            g = groupCount++;
            groups[g].value = value;
            groups[g].count = 0;
        }
        groupOf[j] = g;
        // The count runs on past kMaxGroupSize while only that many cards are stored, so an exact
        // search sees that the group is too large and skips it.
        if (g >= 0 && groups[g].count++ < kMaxGroupSize)
            groups[g].cards[groups[g].count - 1] = hand[j];
    }
    // Entries past the list have no cards gathered unless their value is held within it.
    const auto groupOfEntry = [&](int i)
    {
        if (i < limit)
            return groupOf[i];
        const int value = GetCardValue(hand[i]);
        return value == -1 ? -1 : find(value);
    };

    // Room for every entry at once: a value held n times adds one exact group or up to
    // kMaxGroupSize partial ones per card.
    size_t needed = 0;
    for (int i = 0; i < count; ++i)
    {
        const int g = groupOfEntry(i);
        if (g >= 0)
            needed += exact ? (groups[g].count <= kMaxGroupSize ? 1 : 0)
                            : static_cast<size_t>(std::min(groups[g].count, kMaxGroupSize));
    }
    list.reserve(list.size() + needed);

    for (int size = 1; size <= kMaxGroupSize; ++size)
    {
        // Where each group's classification went in the list (-1 not yet, -2 no hand): a group
        // is appended once for each of its cards, classified only the first time.
        int appendedAt[edition::kCardListLength];
        std::fill(appendedAt, appendedAt + groupCount, -1);
        for (int i = 0; i < count; ++i)
        {
            const int g = groupOfEntry(i);
            if (g < 0 || (exact ? groups[g].count != size : groups[g].count < size))
                continue;
            if (appendedAt[g] == -1)
            {
                const size_t before = list.size();
                ClassifyAll(size, groups[g].cards, list);
                // An index is kept rather than a pointer, because it stays valid however the list
                // grows.
                appendedAt[g] = list.size() > before ? static_cast<int>(before) : -2;
            }
            else if (appendedAt[g] >= 0)
            {
                list.push_back(list[static_cast<size_t>(appendedAt[g])]);
            }
        }
    }
}

void CCardRules::CollectFullGroups(const CardId* hand, int count, HandList& list) const
{
    CollectGroups(hand, count, true, list);
}

void CCardRules::CollectPartialGroups(const CardId* hand, int count, HandList& list) const
{
    CollectGroups(hand, count, false, list);
}

// The class in top must be one of 10, 20 and so on up to kTypeClassSteps * 10, or nothing is
// searched. Only a hit writes to out.
int CCardRules::SearchList(const HandList& previous, int top, const HandList& candidates,
                           ClassifiedHand& out) const
{
    int first = -1;
    for (int k = 0; k < kTypeClassSteps; ++k)
        if ((k + 1) * 10 == top)
            first = k;
    if (first < 0)
        return 0;
    // The candidates in the order SortHandsByKey would put them, without moving them, and
    // each one's class, asked once.
    std::vector<int> order;
    SortHandIndicesByKey(candidates, order);
    std::vector<int> classes(order.size());
    // Bit k stands for class (k + 1) * 10, so class 30 sets bit 2. Classes without a candidate are
    // then skipped without a scan, which needs kTypeClassSteps to be at most 64.
    uint64_t present = 0;
    for (size_t i = 0; i < order.size(); ++i)
    {
        const ClassifiedHand& candidate = candidates[static_cast<size_t>(order[i])];
        classes[i] = candidate.type < 0 ? -1 : GetTypeClass(candidate.type);
        if (classes[i] > 0 && classes[i] % 10 == 0 && classes[i] / 10 <= kTypeClassSteps)
            present |= uint64_t(1) << (classes[i] / 10 - 1);
    }
    for (int k = first; k < kTypeClassSteps; ++k)
    {
        if (!(present & (uint64_t(1) << k)))
            continue;
        const int step = (k + 1) * 10;
        // Goes from the back of the sorted order, and the first hit ends the search. The test
        // before the decrement lets the unsigned index stop at 0 without wrapping.
        for (size_t i = order.size(); i-- > 0;)
        {
            if (classes[i] != step)
                continue;
            const ClassifiedHand& candidate = candidates[static_cast<size_t>(order[i])];
            // Beating a single marked hand with a valid type is enough.
            for (const ClassifiedHand& played : previous)
                if (played.mark && played.type >= 0 && Compare(candidate, played) == 1)
                {
                    out = candidate;
                    out.mark = 1;
                    return 1;
                }
        }
    }
    return 0;
}

// Clears out first, so a failed search leaves the caller a cleared hand and not an old result.
int CCardRules::SearchBeatingHand(const CardId* previous, int previousCount, const CardId* hand,
                                  int handCount, ClassifiedHand& out) const
{
    out.Clear();
    HandList played;
    ClassifyAndMark(previousCount, previous, played);
    if (played.empty())
        return 0;
    const int top = GetMaxTypeClass(played);

    HandList candidates;
    // Whole groups go first so that a set is not split while an unsplit one can win.
    CollectFullGroups(hand, handCount, candidates);
    if (SearchList(played, top, candidates, out))
        return 1;
    candidates.clear();
    CollectPartialGroups(hand, handCount, candidates);
    return SearchList(played, top, candidates, out);
}

// The strict comparison keeps the first of several cards with equal weight. A null or empty list
// gives kNoCard.
CardId CCardRules::FindHighestCard(const CardId* cards, int count) const
{
    CardId best = kNoCard;
    int bestWeight = -1;
    for (int i = 0; cards && i < count; ++i)
    {
        const int weight = GetCardWeight(cards[i], OrderTable::Plain);
        if (weight >= 0 && weight > bestWeight)
        {
            best = cards[i];
            bestWeight = weight;
        }
    }
    return best;
}

CardId CCardRules::FindLowestCard(const CardId* cards, int count) const
{
    return FindLowestCard(cards, count, nullptr, 0);
}

// Exclusion goes by weight and not by id: one excluded card rules out all cards of the same
// weight.
CardId CCardRules::FindLowestCard(const CardId* cards, int count, const CardId* excluded,
                                  int excludedCount) const
{
    CardId best = kNoCard;
    // Acts as a ceiling as well as a start value, since a card weighing 99999 or more is never
    // chosen.
    int bestWeight = 99999;
    for (int i = 0; cards && i < count; ++i)
    {
        const int weight = GetCardWeight(cards[i], OrderTable::Plain);
        if (weight < 0 || weight >= bestWeight)
            continue;
        bool skip = false;
        for (int j = 0; excluded && j < excludedCount && !skip; ++j)
            skip =
                excluded[j] != kNoCard && GetCardWeight(excluded[j], OrderTable::Plain) == weight;
        if (skip)
            continue;
        best = cards[i];
        bestWeight = weight;
    }
    return best;
}

// Fisher-Yates shuffle of the indices 0 to count - 1. The ids are appended to what the vector
// already holds, and a count of 0 or less appends nothing but still returns 1.
int CCardRules::ShuffleCardIds(std::vector<CardId>& ids, int count, int)
{
    std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    for (int i = count - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)],
                  order[static_cast<size_t>(DrawIndex(m_random, i + 1))]);
    for (int index : order)
        ids.push_back(CardIdFromIndex(index));
    return 1;
}
