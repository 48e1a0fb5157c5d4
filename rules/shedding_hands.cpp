/*
 * Classifies a set of cards as a hand and compares two hands. Counts per card kind are folded into
 * counts per value; ClassifyHand then tries the Detect methods in a fixed order, and the plain
 * ones pass an Is test to DetectBy, which stores the type and the key from GetHandKeyValue in the
 * HandRecord. CompareHands works from finished records plus the card counts, so both hands must be
 * classified first. The tests share m_valuesPerShape, m_valueKinds, m_copiesPerKind and m_options,
 * which must stay the same between classifying and comparing.
 */
#include "rules/shedding_logic.h"

#include <algorithm>

namespace
{
constexpr int kSlots = table::kMaxKinds;
} // namespace

// A kind is shape * m_valuesPerShape + value. Shapes 0 to 3 share one slot per value; higher
// shapes go to slots after them. With 14 values per shape, kind 31 is shape 2, value 3 and lands
// in slot 3, while kind 57 is shape 4, value 1 and lands in slot 15. Value 0 is skipped, so slot 0
// stays empty and the searches below can return 0 for no value. Returns the number of cards
// counted.
int32_t CSheddingLogic::FoldToValues(const int32_t* kindCounts, int32_t* valueCounts) const
{
    std::fill(valueCounts, valueCounts + kSlots, 0);
    if (m_valuesPerShape <= 0)
        return 0;
    int32_t counted = 0;
    for (int32_t kind = 0; kind < kSlots; ++kind)
    {
        const int32_t shape = kind / m_valuesPerShape;
        const int32_t value = kind % m_valuesPerShape;
        if (value == 0 || kindCounts[kind] == 0)
            continue;
        const int32_t index = shape < 4 ? value : m_valuesPerShape + value;
        if (index >= kSlots)
            continue;
        valueCounts[index] += kindCounts[kind];
        counted += kindCounts[kind];
    }
    return counted;
}

int32_t CSheddingLogic::GetHighestCard(const int32_t* cards, int32_t n)
{
    int32_t best = -1;
    for (int32_t i = 0; i < n; ++i)
    {
        if (cards[i] < 0)
            continue;
        // Strictly greater, so the earlier of two equal cards stays. With nothing but negative
        // entries best remains -1.
        if (best == -1 || CompareCards(cards[i], best) > 0)
            best = cards[i];
    }
    return best;
}

bool CSheddingLogic::CardBeats(int32_t card, const int32_t* cards, int32_t n)
{
    return CompareCards(card, GetHighestCard(cards, n)) >= 0;
}

int32_t CSheddingLogic::CompareValues(int32_t a, int32_t b) const
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

// Both cards are classified as one-card hands, so a wild value gets the same raised key here as in
// a real single.
int32_t CSheddingLogic::CompareCards(int32_t a, int32_t b)
{
    HandRecord ha{};
    HandRecord hb{};
    ClassifyHand(1, &a, ha);
    ClassifyHand(1, &b, hb);
    return CompareHands(1, &a, ha, &b, hb);
}

// Returns 1, 0 or -1 for hand1 against hand2, and -2 when they cannot be compared, as with two
// ordinary hands of different type. n is the card count of both lists.
int32_t CSheddingLogic::CompareHands(int32_t n, const int32_t* cards1, const HandRecord& hand1,
                                     const int32_t* cards2, const HandRecord& hand2)
{
    const int32_t t1 = hand1.type;
    const int32_t t2 = hand2.type;
    auto special = [](int32_t t)
    { return t == table::HAND_BOMB || t == table::HAND_BOMB_RUN || t == table::HAND_JOKER_BOMB; };
    if (!special(t1) && !special(t2) && t1 != t2)
        return -2;
    int32_t kinds1[kSlots] = {};
    int32_t kinds2[kSlots] = {};
    int32_t values[kSlots];
    CountKinds(cards1, n, kinds1);
    CountKinds(cards2, n, kinds2);
    const int32_t s1 = FoldToValues(kinds1, values);
    const int32_t s2 = FoldToValues(kinds2, values);
    if (t1 == table::HAND_BOMB)
    {
        if (t2 == table::HAND_JOKER_BOMB)
            return -1;
        if (t2 != table::HAND_BOMB)
            return 1;
        // Size goes before value: five cards of slot 1 beat four of slot 12.
        if (s1 != s2)
            return s1 > s2 ? 1 : -1;
        return CompareValues(hand1.key, hand2.key);
    }
    if (t1 == table::HAND_JOKER_BOMB)
        return 1;
    if (t2 == table::HAND_BOMB || t2 == table::HAND_JOKER_BOMB)
        return -1;
    if (s1 != s2)
        return -2;
    return CompareValues(hand1.key, hand2.key);
}

int32_t CSheddingLogic::PrepareCompare(int32_t, const int32_t*, const int32_t*, int32_t)
{
    return 0;
}

// Each occupied slot must hold exactly size cards and there must be count such slots: slots 3, 4
// and 5 with two cards each pass for count 3, size 2.
bool CSheddingLogic::AllGroupsOfSize(const int32_t* values, int32_t count, int32_t size) const
{
    int32_t groups = 0;
    for (int32_t v = 1; v < m_valueKinds; ++v)
    {
        if (values[v] == 0)
            continue;
        if (values[v] != size)
            return false;
        ++groups;
    }
    return groups == count;
}

// Tells whether the cards form count neighbouring groups of size. With OPT_WRAP_RUNS a group in
// slot 13 is taken as lying before slot 1, together with one in slot 12: 12, 13, 1, 2, 3 leaves
// three groups from slot 1 and sets wrap to -2, and 13, 1, 2, 3, 4 sets -1. A run such as 9 to 13
// then fails, because slot 1 is empty.
bool CSheddingLogic::FindRun(const int32_t* values, int32_t count, int32_t size,
                             int32_t* wrap) const
{
    int32_t copy[kSlots];
    std::copy(values, values + kSlots, copy);
    int32_t wrapped = 0;
    if (wrap != nullptr)
        *wrap = 0;
    if (!AllGroupsOfSize(copy, count, size))
        return false;
    bool fromFirst = false;
    if ((m_options & table::OPT_WRAP_RUNS) && m_valueKinds > 13 && copy[13] != 0)
    {
        copy[13] = 0;
        wrapped = -1;
        --count;
        if (copy[12] != 0)
        {
            copy[12] = 0;
            wrapped = -2;
            --count;
        }
        fromFirst = true;
    }
    if (wrap != nullptr)
        *wrap = wrapped;
    return CheckRunLimits(copy, count, size, fromFirst);
}

bool CSheddingLogic::CheckRunLimits(const int32_t* values, int32_t count, int32_t size,
                                    bool fromFirst) const
{
    // A wrapped run has had slot 13 cleared by FindRun, so this option does not reject it.
    if ((m_options & table::OPT_NO_TOP_IN_RUN) && m_valueKinds > 13 && values[13] != 0)
        return false;
    if (fromFirst && values[1] != size)
        return false;
    return HasConsecutive(values, count, size, fromFirst ? 1 : 0);
}

// Tests just the run at the first matching slot. That is enough because AllGroupsOfSize has
// already fixed the number of groups, so a gap means there is no run.
bool CSheddingLogic::HasConsecutive(const int32_t* values, int32_t count, int32_t size,
                                    int32_t start) const
{
    if (count <= 0)
        return false;
    for (int32_t v = std::max(start, 0); v < m_valueKinds; ++v)
    {
        if (values[v] != size)
            continue;
        // With 14 value slots a run of five may start at 9 (9 + 5 = 14) but not at 10.
        if (v + count > m_valueKinds)
            return false;
        for (int32_t k = 0; k < count; ++k)
            if (values[v + k] != size)
                return false;
        return true;
    }
    return false;
}

int32_t CSheddingLogic::IsSingle(const int32_t* values) const
{
    return SumValueCounts(values) == 1 ? 1 : 0;
}

// The 2 is the type that DetectPair stores, not a count. Checking sum and slot together rejects
// two different cards.
int32_t CSheddingLogic::IsPair(const int32_t* values) const
{
    return SumValueCounts(values) == 2 && std::count(values, values + m_valueKinds, 2) > 0 ? 2 : 0;
}

int32_t CSheddingLogic::IsTriple(const int32_t* values) const
{
    return SumValueCounts(values) == 3 && std::count(values, values + m_valueKinds, 3) > 0 ? 4 : 0;
}

// Each slot of a straight holds one card, so the card total is also the run length.
int32_t CSheddingLogic::IsStraight(const int32_t* values, int32_t minLength) const
{
    const int32_t sum = SumValueCounts(values);
    return sum >= minLength && FindRun(values, sum, 1) ? table::HAND_STRAIGHT : 0;
}

int32_t CSheddingLogic::IsPairRun(const int32_t* values, int32_t minPairs) const
{
    const int32_t sum = SumValueCounts(values);
    return sum >= 2 * minPairs && sum % 2 == 0 && FindRun(values, sum / 2, 2) ? table::HAND_PAIR_RUN
                                                                              : 0;
}

int32_t CSheddingLogic::IsTripleRun(const int32_t* values, int32_t minTriples) const
{
    const int32_t sum = SumValueCounts(values);
    return sum >= 3 * minTriples && sum % 3 == 0 && FindRun(values, sum / 3, 3)
               ? table::HAND_TRIPLE_RUN
               : 0;
}

// Takes the first group of at least minSize cards; beside it the hand may hold nothing, or one
// card with OPT_BOMB_PLUS_ONE. Four of one value plus one other has sum 5 and left 1. bombValue is
// set once a group is found, even when the result is 0.
int32_t CSheddingLogic::IsBomb(const int32_t* values, int32_t& bombValue, int32_t minSize) const
{
    const int32_t sum = SumValueCounts(values);
    if (sum < minSize)
        return 0;
    for (int32_t v = 1; v < m_valueKinds; ++v)
    {
        if (values[v] < minSize || values[v] == 0)
            continue;
        bombValue = v;
        const int32_t left = sum - values[v];
        if (left == 0 || (left == 1 && (m_options & table::OPT_BOMB_PLUS_ONE)))
            return table::HAND_BOMB;
        return 0;
    }
    return 0;
}

// Skips single cards so that the loose card of a bomb plus one is not taken for the group: one
// card in slot 2 and four in slot 7 give 4.
int32_t CSheddingLogic::GetGroupSize(const int32_t* values) const
{
    for (int32_t v = 1; v < m_valueKinds; ++v)
        if (values[v] > 1)
            return values[v];
    return 4;
}

int32_t CSheddingLogic::IsBombRun(const int32_t* values, int32_t minGroups, int32_t minSize) const
{
    const int32_t sum = SumValueCounts(values);
    if (sum < minGroups * minSize)
        return 0;
    int32_t group = 0;
    for (int32_t v = 1; v < m_valueKinds; ++v)
    {
        if (values[v] == 0)
            continue;
        if (values[v] < minSize || (group != 0 && values[v] != group))
            return 0;
        group = values[v];
    }
    return group != 0 && FindRun(values, sum / group, group) ? table::HAND_BOMB_RUN : 0;
}

int32_t CSheddingLogic::GetKeyCount(const int32_t* values) const
{
    // Without cards this reads slot 0, which is 0, and GetRunKey then returns 0 for that size.
    return values[FirstValueOf(values)];
}

int32_t CSheddingLogic::IsJokerBomb(const int32_t* values) const
{
    if (m_valueKinds < 2)
        return 0;
    // The two highest slots must each hold m_copiesPerKind cards, and the total rules out extra
    // cards: with two copies per kind the hand is exactly four cards.
    return values[m_valueKinds - 2] == m_copiesPerKind &&
                   values[m_valueKinds - 1] == m_copiesPerKind &&
                   SumValueCounts(values) == 2 * m_copiesPerKind
               ? table::HAND_JOKER_BOMB
               : 0;
}

int32_t CSheddingLogic::IsFullHouse(const int32_t* values) const
{
    if (SumValueCounts(values) != 5)
        return 0;
    int32_t pairs = 0;
    int32_t triples = 0;
    for (int32_t v = 1; v < m_valueKinds; ++v)
    {
        if (values[v] == 0)
            continue;
        if (values[v] == 2)
            ++pairs;
        else if (values[v] == 3)
            ++triples;
        else
            return 0;
    }
    return pairs == 1 && triples == 1 ? table::HAND_FULL_HOUSE : 0;
}

int32_t CSheddingLogic::IsFullHouseRun(const int32_t* values, int32_t minGroups) const
{
    const int32_t sum = SumValueCounts(values);
    if (sum < 5 * minGroups || sum % 5 != 0)
        return 0;
    // Pairs and triples go into separate tables so that each can be tested as a run of its own;
    // pairs in slots 3 and 4 need not lie next to triples in 8 and 9.
    int32_t twos[kSlots] = {};
    int32_t threes[kSlots] = {};
    for (int32_t v = 1; v < m_valueKinds; ++v)
    {
        if (values[v] == 0)
            continue;
        if (values[v] == 2)
            twos[v] = 2;
        else if (values[v] == 3)
            threes[v] = 3;
        else
            return 0;
    }
    return IsPairRun(twos, minGroups) && IsTripleRun(threes, minGroups) ? table::HAND_FULL_HOUSE_RUN
                                                                        : 0;
}

// hand is written only when the test succeeds, which lets ClassifyHand try one detector after
// another on the same record. The flag returned by test becomes the type and also picks the key
// rule.
template <typename Test>
int32_t CSheddingLogic::DetectBy(const int32_t* kindCounts, HandRecord& hand, Test test) const
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    const int32_t flag = test(values);
    if (flag == 0)
        return 0;
    hand.type = flag;
    hand.key = GetHandKeyValue(values, flag);
    return flag;
}

int32_t CSheddingLogic::DetectSingle(const int32_t* kindCounts, HandRecord& hand)
{
    return DetectBy(kindCounts, hand,
                    [&](const int32_t* values)
                    { return IsSingle(values) ? table::HAND_SINGLE : 0; });
}

int32_t CSheddingLogic::DetectPair(const int32_t* kindCounts, HandRecord& hand)
{
    return DetectBy(kindCounts, hand, [&](const int32_t* values) { return IsPair(values); });
}

int32_t CSheddingLogic::DetectTriple(const int32_t* kindCounts, HandRecord& hand)
{
    return DetectBy(kindCounts, hand, [&](const int32_t* values) { return IsTriple(values); });
}

int32_t CSheddingLogic::DetectStraight(const int32_t* kindCounts, HandRecord& hand,
                                       int32_t minLength)
{
    return DetectBy(kindCounts, hand,
                    [&](const int32_t* values) { return IsStraight(values, minLength); });
}

int32_t CSheddingLogic::DetectPairRun(const int32_t* kindCounts, HandRecord& hand, int32_t minPairs)
{
    return DetectBy(kindCounts, hand,
                    [&](const int32_t* values) { return IsPairRun(values, minPairs); });
}

int32_t CSheddingLogic::DetectTripleRun(const int32_t* kindCounts, HandRecord& hand,
                                        int32_t minTriples)
{
    return DetectBy(kindCounts, hand,
                    [&](const int32_t* values) { return IsTripleRun(values, minTriples); });
}

int32_t CSheddingLogic::DetectBomb(const int32_t* kindCounts, HandRecord& hand, int32_t minSize)
{
    return DetectBy(kindCounts, hand,
                    [&](const int32_t* values)
                    {
                        int32_t bombValue = 0;
                        return IsBomb(values, bombValue, minSize);
                    });
}

int32_t CSheddingLogic::DetectBombRun(const int32_t* kindCounts, HandRecord& hand,
                                      int32_t minGroups, int32_t minSize)
{
    return DetectBy(kindCounts, hand,
                    [&](const int32_t* values) { return IsBombRun(values, minGroups, minSize); });
}

int32_t CSheddingLogic::DetectJokerBomb(const int32_t* kindCounts, HandRecord& hand)
{
    return DetectBy(kindCounts, hand, [&](const int32_t* values) { return IsJokerBomb(values); });
}

int32_t CSheddingLogic::DetectFullHouse(const int32_t* kindCounts, HandRecord& hand)
{
    return DetectBy(kindCounts, hand, [&](const int32_t* values) { return IsFullHouse(values); });
}

int32_t CSheddingLogic::DetectFullHouseRun(const int32_t* kindCounts, HandRecord& hand,
                                           int32_t minGroups)
{
    return DetectBy(kindCounts, hand,
                    [&](const int32_t* values) { return IsFullHouseRun(values, minGroups); });
}

int32_t CSheddingLogic::GetCardRankValue(int32_t cardId)
{
    HandRecord hand{};
    ClassifyHand(1, &cardId, hand);
    return hand.key;
}

// The first detector that succeeds ends the chain, so the order sets the priority: bombs come
// before the other hands, and a wild variant runs right after its plain one. The numbers are
// minimum sizes: four cards for a bomb, five for a straight, three pairs, two triples, two full
// houses. Null cards leave the counts at zero.
int32_t CSheddingLogic::ClassifyHand(int32_t n, const int32_t* cards, HandRecord& hand)
{
    hand = HandRecord{};
    int32_t kinds[kSlots] = {};
    if (cards != nullptr)
        CountKinds(cards, n, kinds);
    if (DetectJokerBomb(kinds, hand) || DetectBomb(kinds, hand, 4) ||
        DetectWildBomb(kinds, hand, 4) || DetectSingle(kinds, hand) || DetectPair(kinds, hand) ||
        DetectWildPair(kinds, hand) || DetectTriple(kinds, hand) || DetectWildTriple(kinds, hand) ||
        DetectStraight(kinds, hand, 5) || DetectWildStraight(kinds, hand, 5) ||
        DetectPairRun(kinds, hand, 3) || DetectWildPairRun(kinds, hand, 3) ||
        DetectTripleRun(kinds, hand, 2) || DetectWildTripleRun(kinds, hand, 2) ||
        DetectFullHouse(kinds, hand) || DetectWildFullHouse(kinds, hand) ||
        DetectFullHouseRun(kinds, hand, 2))
        return hand.type;
    return 0;
}

int32_t CSheddingLogic::GetKeyValue(const int32_t* kindCounts) const
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return FirstValueOf(values);
}

int32_t CSheddingLogic::FirstValueOf(const int32_t* values) const
{
    for (int32_t v = 1; v < m_valueKinds; ++v)
        if (values[v] != 0)
            return v;
    return 0;
}

int32_t CSheddingLogic::LastValueOf(const int32_t* values) const
{
    for (int32_t v = m_valueKinds - 1; v >= 1; --v)
        if (values[v] != 0)
            return v;
    return 0;
}

int32_t CSheddingLogic::LastValueWithCount(const int32_t* values, int32_t count) const
{
    for (int32_t v = m_valueKinds - 1; v >= 1; --v)
        if (values[v] == count)
            return v;
    return 0;
}

int32_t CSheddingLogic::FirstValueWithCount(const int32_t* values, int32_t count) const
{
    for (int32_t v = 1; v < m_valueKinds; ++v)
        if (values[v] == count)
            return v;
    return 0;
}

int32_t CSheddingLogic::GetHandKeyValue(const int32_t* values, int32_t type) const
{
    switch (type)
    {
    case table::HAND_SINGLE:
    case table::HAND_PAIR:
    case table::HAND_TRIPLE:
    {
        const int32_t value = FirstValueOf(values);
        // Ordinary values fill slots 1 to m_valuesPerShape - 1 and higher shapes start at
        // m_valuesPerShape + 1. The free number between them ranks a wild value above the first
        // and below the second: with 14, key 14 lies between 13 and 15.
        return IsWildValue(value) ? m_valuesPerShape : value;
    }
    case table::HAND_STRAIGHT:
        return GetRunKey(values, 1);
    case table::HAND_PAIR_RUN:
        return GetRunKey(values, 2);
    case table::HAND_TRIPLE_RUN:
        return GetRunKey(values, 3);
    case table::HAND_BOMB:
    {
        int32_t value = 0;
        IsBomb(values, value, GetGroupSize(values));
        return IsWildValue(value) ? m_valuesPerShape : value;
    }
    case table::HAND_BOMB_RUN:
        return GetRunKey(values, GetKeyCount(values));
    case table::HAND_JOKER_BOMB:
        // One past the last slot, so it is higher than any key taken from a slot.
        return m_valueKinds;
    case table::HAND_FULL_HOUSE:
    {
        // The triple ranks the hand; the pair plays no part.
        const int32_t value = LastValueWithCount(values, 3);
        return IsWildValue(value) ? m_valuesPerShape : value;
    }
    case table::HAND_FULL_HOUSE_RUN:
        return LastValueWithCount(values, 3);
    default:
        return 0;
    }
}

// A run is ranked by its lowest value, or by the negative wrap, which puts wrapped runs below
// ordinary ones: 12, 13, 1, 2, 3 has key -2, 13, 1, 2, 3, 4 has -1 and 1 to 5 has 1. FindRun is
// called again just for wrap.
int32_t CSheddingLogic::GetRunKey(const int32_t* values, int32_t size) const
{
    if (size <= 0)
        return 0;
    int32_t wrap = 0;
    FindRun(values, SumValueCounts(values) / size, size, &wrap);
    return wrap < 0 ? wrap : FirstValueOf(values);
}
