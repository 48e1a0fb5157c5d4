#include "rules/shedding_logic.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kSlots = table::kMaxKinds;
} // namespace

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

int32_t CSheddingLogic::CompareCards(int32_t a, int32_t b)
{
    HandRecord ha{};
    HandRecord hb{};
    ClassifyHand(1, &a, ha);
    ClassifyHand(1, &b, hb);
    return CompareHands(1, &a, ha, &b, hb);
}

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

int32_t CSheddingLogic::SetWildCards(const int32_t* kinds, int32_t count)
{
    if (kinds != nullptr)
        std::copy(kinds, kinds + kSlots, m_wildKinds);
    m_wildCount = std::clamp(count, 0, kSlots);
    return 1;
}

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
    if ((m_options & table::OPT_NO_TOP_IN_RUN) && m_valueKinds > 13 && values[13] != 0)
        return false;
    if (fromFirst && values[1] != size)
        return false;
    return HasConsecutive(values, count, size, fromFirst ? 1 : 0);
}

bool CSheddingLogic::HasConsecutive(const int32_t* values, int32_t count, int32_t size,
                                    int32_t start) const
{
    if (count <= 0)
        return false;
    for (int32_t v = std::max(start, 0); v < m_valueKinds; ++v)
    {
        if (values[v] != size)
            continue;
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

int32_t CSheddingLogic::IsPair(const int32_t* values) const
{
    return SumValueCounts(values) == 2 && std::count(values, values + m_valueKinds, 2) > 0 ? 2 : 0;
}

int32_t CSheddingLogic::IsTriple(const int32_t* values) const
{
    return SumValueCounts(values) == 3 && std::count(values, values + m_valueKinds, 3) > 0 ? 4 : 0;
}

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
    return values[FirstValueOf(values)];
}

int32_t CSheddingLogic::IsJokerBomb(const int32_t* values) const
{
    if (m_valueKinds < 2)
        return 0;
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

int32_t CSheddingLogic::Detected(HandRecord& hand, const int32_t* values, int32_t flag) const
{
    if (flag == 0)
        return 0;
    hand.type = flag;
    hand.key = GetHandKeyValue(values, flag);
    return flag;
}

int32_t CSheddingLogic::DetectSingle(const int32_t* kindCounts, HandRecord& hand)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsSingle(values) ? table::HAND_SINGLE : 0);
}

int32_t CSheddingLogic::DetectPair(const int32_t* kindCounts, HandRecord& hand)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsPair(values));
}

int32_t CSheddingLogic::DetectTriple(const int32_t* kindCounts, HandRecord& hand)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsTriple(values));
}

int32_t CSheddingLogic::DetectStraight(const int32_t* kindCounts, HandRecord& hand,
                                       int32_t minLength)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsStraight(values, minLength));
}

int32_t CSheddingLogic::DetectPairRun(const int32_t* kindCounts, HandRecord& hand, int32_t minPairs)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsPairRun(values, minPairs));
}

int32_t CSheddingLogic::DetectTripleRun(const int32_t* kindCounts, HandRecord& hand,
                                        int32_t minTriples)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsTripleRun(values, minTriples));
}

int32_t CSheddingLogic::DetectBomb(const int32_t* kindCounts, HandRecord& hand, int32_t minSize)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    int32_t bombValue = 0;
    return Detected(hand, values, IsBomb(values, bombValue, minSize));
}

int32_t CSheddingLogic::DetectBombRun(const int32_t* kindCounts, HandRecord& hand,
                                      int32_t minGroups, int32_t minSize)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsBombRun(values, minGroups, minSize));
}

int32_t CSheddingLogic::DetectJokerBomb(const int32_t* kindCounts, HandRecord& hand)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsJokerBomb(values));
}

int32_t CSheddingLogic::DetectFullHouse(const int32_t* kindCounts, HandRecord& hand)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsFullHouse(values));
}

int32_t CSheddingLogic::DetectFullHouseRun(const int32_t* kindCounts, HandRecord& hand,
                                           int32_t minGroups)
{
    int32_t values[kSlots];
    FoldToValues(kindCounts, values);
    return Detected(hand, values, IsFullHouseRun(values, minGroups));
}

int32_t CSheddingLogic::GetCardRankValue(int32_t cardId)
{
    HandRecord hand{};
    ClassifyHand(1, &cardId, hand);
    return hand.key;
}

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
        return m_valueKinds;
    case table::HAND_FULL_HOUSE:
    {
        const int32_t value = LastValueWithCount(values, 3);
        return IsWildValue(value) ? m_valuesPerShape : value;
    }
    case table::HAND_FULL_HOUSE_RUN:
        return LastValueWithCount(values, 3);
    default:
        return 0;
    }
}

int32_t CSheddingLogic::GetRunKey(const int32_t* values, int32_t size) const
{
    if (size <= 0)
        return 0;
    int32_t wrap = 0;
    FindRun(values, SumValueCounts(values) / size, size, &wrap);
    return wrap < 0 ? wrap : FirstValueOf(values);
}

bool CSheddingLogic::IsWildValue(int32_t kind) const
{
    return std::find(m_wildKinds, m_wildKinds + m_wildCount, kind) != m_wildKinds + m_wildCount;
}

int32_t CSheddingLogic::CountWildCards(const int32_t* kindCounts) const
{
    int32_t count = 0;
    for (int32_t kind = 0; kind < kSlots; ++kind)
        if (IsWildValue(kind))
            count += kindCounts[kind];
    return count;
}

int32_t CSheddingLogic::RemoveWildCards(int32_t* kindCounts) const
{
    int32_t count = 0;
    for (int32_t kind = 0; kind < kSlots; ++kind)
        if (IsWildValue(kind))
        {
            count += kindCounts[kind];
            kindCounts[kind] = 0;
        }
    return count;
}

int32_t CSheddingLogic::ListMissing(const int32_t* values, int32_t size,
                                    std::vector<int32_t>& out) const
{
    int32_t appended = 0;
    for (int32_t v = 1; v < m_valuesPerShape && v < kSlots; ++v)
        for (int32_t k = values[v]; k < size; ++k)
        {
            out.push_back(v);
            ++appended;
        }
    return appended;
}

bool CSheddingLogic::SplitWildCards(const int32_t* kindCounts, WildSplit& split) const
{
    if (m_wildCount == 0 || CountWildCards(kindCounts) == 0)
        return false;
    std::copy(kindCounts, kindCounts + kSlots, split.restKinds);
    split.total = SumInts(kindCounts, kSlots);
    split.wild = RemoveWildCards(split.restKinds);
    FoldToValues(split.restKinds, split.rest);
    return true;
}

int32_t CSheddingLogic::DetectWildPair(const int32_t* kindCounts, HandRecord& hand)
{
    WildSplit split;
    if (!SplitWildCards(kindCounts, split))
        return 0;
    if (split.total != 2 || !IsSingle(split.rest))
        return 0;
    hand.type = table::HAND_PAIR;
    hand.wild = 1;
    hand.key = GetKeyValue(split.restKinds);
    return hand.type;
}

int32_t CSheddingLogic::DetectWildTriple(const int32_t* kindCounts, HandRecord& hand)
{
    WildSplit split;
    if (!SplitWildCards(kindCounts, split))
        return 0;
    if (split.total != 3 || !(IsPair(split.rest) || IsSingle(split.rest)))
        return 0;
    hand.type = table::HAND_TRIPLE;
    hand.wild = 1;
    hand.key = GetKeyValue(split.restKinds);
    return hand.type;
}

int32_t CSheddingLogic::DetectWildBomb(const int32_t* kindCounts, HandRecord& hand, int32_t minSize)
{
    WildSplit split;
    if (!SplitWildCards(kindCounts, split))
        return 0;
    int32_t bombValue = 0;
    if (split.total < minSize || !(IsBomb(split.rest, bombValue, minSize) || IsTriple(split.rest) ||
                                   IsPair(split.rest) || IsSingle(split.rest)))
        return 0;
    hand.type = table::HAND_BOMB;
    hand.wild = 1;
    hand.key = GetKeyValue(split.restKinds);
    return hand.type;
}

int32_t CSheddingLogic::DetectWildFullHouse(const int32_t* kindCounts, HandRecord& hand)
{
    WildSplit split;
    if (!SplitWildCards(kindCounts, split))
        return 0;
    if (split.total != 5)
        return 0;
    const int32_t* rest = split.rest;
    if (std::count(rest, rest + m_valueKinds, 4) > 0 ||
        std::count_if(rest + 1, rest + m_valueKinds, [](int32_t c) { return c != 0; }) > 2)
        return 0;
    int32_t key = 0;
    if (split.wild == 1)
    {
        if (LastValueWithCount(rest, 3) != 0)
            key = LastValueWithCount(rest, 3);
        else if (FirstValueWithCount(rest, 2) != 0)
            key = FirstValueWithCount(rest, 2);
        else
            return 0;
    }
    else if (split.wild == 2)
    {
        if (LastValueWithCount(rest, 3) != 0 || FirstValueWithCount(rest, 2) == 0)
            return 0;
        key = LastValueOf(rest);
    }
    else
        return 0;
    hand.type = table::HAND_FULL_HOUSE;
    hand.wild = 1;
    hand.key = key;
    return hand.type;
}

int32_t CSheddingLogic::DetectWildRun(const int32_t* kindCounts, HandRecord& hand,
                                      int32_t groupSize, int32_t minCards, int32_t flag)
{
    WildSplit split;
    if (!SplitWildCards(kindCounts, split))
        return 0;
    if (split.total < minCards || split.total % groupSize != 0)
        return 0;
    for (int32_t v = 1; v < m_valueKinds; ++v)
        if (split.rest[v] > groupSize)
            return 0;
    std::vector<int32_t> places;
    ListMissing(split.rest, groupSize, places);
    if (static_cast<int32_t>(places.size()) < split.wild)
        return 0;
    int32_t key = 0;
    if (FillWithWildCards(split.wild, groupSize, split.rest, places, key) == 0)
        return 0;
    hand.type = flag;
    hand.wild = 1;
    hand.key = key;
    return flag;
}

int32_t CSheddingLogic::DetectWildStraight(const int32_t* kindCounts, HandRecord& hand,
                                           int32_t minLength)
{
    return DetectWildRun(kindCounts, hand, 1, minLength, table::HAND_STRAIGHT);
}

int32_t CSheddingLogic::DetectWildPairRun(const int32_t* kindCounts, HandRecord& hand,
                                          int32_t minPairs)
{
    return DetectWildRun(kindCounts, hand, 2, 2 * minPairs, table::HAND_PAIR_RUN);
}

int32_t CSheddingLogic::DetectWildTripleRun(const int32_t* kindCounts, HandRecord& hand,
                                            int32_t minTriples)
{
    return DetectWildRun(kindCounts, hand, 3, 3 * minTriples, table::HAND_TRIPLE_RUN);
}

int32_t CSheddingLogic::FillWithWildCards(int32_t wildCount, int32_t size, int32_t* values,
                                          const std::vector<int32_t>& missing, int32_t& key)
{
    switch (wildCount)
    {
    case 1:
        return TryOneWildCard(size, values, missing, key);
    case 2:
        return TryTwoWildCards(size, values, missing, key);
    case 3:
        return TryThreeWildCards(size, values, missing, key);
    case 4:
        return TryFourWildCards(size, values, missing, key);
    default:
        return 0;
    }
}

int32_t CSheddingLogic::TryWildCards(int32_t count, int32_t size, int32_t* values,
                                     const std::vector<int32_t>& missing, int32_t& key)
{
    const int32_t places = static_cast<int32_t>(missing.size());
    if (count <= 0 || count > places)
        return 0;
    std::vector<int32_t> pick(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        pick[static_cast<size_t>(i)] = i;
    bool found = false;
    int32_t best = key;
    for (;;)
    {
        for (const int32_t p : pick)
            ++values[missing[static_cast<size_t>(p)]];
        int32_t candidate = 0;
        if (CheckWildRun(size, values, candidate) != 0)
        {
            found = true;
            best = std::max(best, candidate);
        }
        for (const int32_t p : pick)
            --values[missing[static_cast<size_t>(p)]];
        int32_t i = count - 1;
        while (i >= 0 && pick[static_cast<size_t>(i)] == places - count + i)
            --i;
        if (i < 0)
            break;
        ++pick[static_cast<size_t>(i)];
        for (int32_t j = i + 1; j < count; ++j)
            pick[static_cast<size_t>(j)] = pick[static_cast<size_t>(j - 1)] + 1;
    }
    if (found)
        key = best;
    return found ? 1 : 0;
}

int32_t CSheddingLogic::TryOneWildCard(int32_t size, int32_t* values,
                                       const std::vector<int32_t>& missing, int32_t& key)
{
    return TryWildCards(1, size, values, missing, key);
}

int32_t CSheddingLogic::TryTwoWildCards(int32_t size, int32_t* values,
                                        const std::vector<int32_t>& missing, int32_t& key)
{
    return TryWildCards(2, size, values, missing, key);
}

int32_t CSheddingLogic::TryThreeWildCards(int32_t size, int32_t* values,
                                          const std::vector<int32_t>& missing, int32_t& key)
{
    return TryWildCards(3, size, values, missing, key);
}

int32_t CSheddingLogic::TryFourWildCards(int32_t size, int32_t* values,
                                         const std::vector<int32_t>& missing, int32_t& key)
{
    return TryWildCards(4, size, values, missing, key);
}

int32_t CSheddingLogic::CheckWildRun(int32_t size, const int32_t* values, int32_t& key)
{
    int32_t type = 0;
    if (size == 1)
        type = IsStraight(values, m_runTable[1]);
    else if (size == 2)
        type = IsPairRun(values, m_runTable[2]);
    else if (size == 3)
        type = IsTripleRun(values, m_runTable[3]);
    else if (size >= 4 && size < 16)
        type = IsBombRun(values, m_runTable[size], size);
    if (type != 0)
        key = GetHandKeyValue(values, type);
    return type;
}
