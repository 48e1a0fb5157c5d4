// Wild cards of the shedding logic: which kinds are wild, and the hands they complete.
#include "rules/shedding_logic.h"

#include <algorithm>

namespace
{
// Length of the per-kind and the per-value arrays alike, so one bound serves both.
constexpr int kSlots = table::kMaxKinds;
} // namespace

// A null list keeps the kinds set earlier but still changes how many of them are in force. A
// negative count becomes 0, which switches the wild hands off, since SplitWildCards then refuses.
int32_t CSheddingLogic::SetWildCards(const int32_t* kinds, int32_t count)
{
    if (kinds != nullptr)
        std::copy(kinds, kinds + kSlots, m_wildKinds);
    m_wildCount = std::clamp(count, 0, kSlots);
    return 1;
}

bool CSheddingLogic::IsWildValue(int32_t kind) const
{
    return std::find(m_wildKinds, m_wildKinds + m_wildCount, kind) != m_wildKinds + m_wildCount;
}

// Walks the kinds rather than the wild list, so a kind listed twice is still counted once.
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

// Lists one entry per card a value lacks to reach size. With size 2, one card of value 3 and none
// of value 4, it appends 3, 4, 4. Slot 0 and values from m_valuesPerShape up are left out, so no
// wild card is ever placed there.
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
    // Works on a copy, so the caller's counts stay whole. The wild cards must leave restKinds
    // before the fold, or they would also count as natural cards of their own value.
    std::copy(kindCounts, kindCounts + kSlots, split.restKinds);
    split.total = SumInts(kindCounts, kSlots);
    split.wild = RemoveWildCards(split.restKinds);
    FoldToValues(split.restKinds, split.rest);
    return true;
}

// The lambda types exist only in this file, so this template body has to stay beside the functions
// that use it.
template <typename Test>
int32_t CSheddingLogic::DetectWildGroup(const int32_t* kindCounts, HandRecord& hand, int32_t flag,
                                        Test accepts) const
{
    WildSplit split;
    if (!SplitWildCards(kindCounts, split) || !accepts(split))
        return 0;
    hand.type = flag;
    hand.wild = 1;
    // Taken from the natural cards alone, so the wild card's own value does not affect the rank.
    hand.key = GetKeyValue(split.restKinds);
    return flag;
}

int32_t CSheddingLogic::DetectWildPair(const int32_t* kindCounts, HandRecord& hand)
{
    return DetectWildGroup(kindCounts, hand, table::HAND_PAIR,
                           [&](const WildSplit& split)
                           { return split.total == 2 && IsSingle(split.rest); });
}

int32_t CSheddingLogic::DetectWildTriple(const int32_t* kindCounts, HandRecord& hand)
{
    return DetectWildGroup(kindCounts, hand, table::HAND_TRIPLE,
                           [&](const WildSplit& split) {
                               // Two natural cards of one value need one wild card, a lone natural
                               // card needs two; the total of 3 covers both.
                               return split.total == 3 &&
                                      (IsPair(split.rest) || IsSingle(split.rest));
                           });
}

int32_t CSheddingLogic::DetectWildBomb(const int32_t* kindCounts, HandRecord& hand, int32_t minSize)
{
    return DetectWildGroup(kindCounts, hand, table::HAND_BOMB,
                           [&](const WildSplit& split)
                           {
                               int32_t bombValue = 0;
                               // minSize is checked against the whole hand, wild cards included.
                               // With minSize 4, a pair and two wild cards pass, and so do a
                               // single and three. The bombValue result is dropped because
                               // DetectWildGroup sets the key itself.
                               return split.total >= minSize &&
                                      (IsBomb(split.rest, bombValue, minSize) ||
                                       IsTriple(split.rest) || IsPair(split.rest) ||
                                       IsSingle(split.rest));
                           });
}

int32_t CSheddingLogic::DetectWildFullHouse(const int32_t* kindCounts, HandRecord& hand)
{
    WildSplit split;
    if (!SplitWildCards(kindCounts, split))
        return 0;
    if (split.total != 5)
        return 0;
    const int32_t* rest = split.rest;
    // Four natural cards of one value, or more than two different values, cannot become three plus
    // two.
    if (std::count(rest, rest + m_valueKinds, 4) > 0 ||
        std::count_if(rest + 1, rest + m_valueKinds, [](int32_t c) { return c != 0; }) > 2)
        return 0;
    int32_t key = 0;
    if (split.wild == 1)
    {
        // One wild card leaves four natural ones. With 3 and 1 the wild card completes the pair
        // and the triple gives the key; with 2 and 2 it turns one pair into the triple, and
        // FirstValueWithCount chooses which. A value of 0 means that no value has that count.
        if (LastValueWithCount(rest, 3) != 0)
            key = LastValueWithCount(rest, 3);
        else if (FirstValueWithCount(rest, 2) != 0)
            key = FirstValueWithCount(rest, 2);
        else
            return 0;
    }
    else if (split.wild == 2)
    {
        // Two wild cards leave three natural ones, and only a pair plus a single is taken. Either
        // value could become the triple, so the key is the one LastValueOf returns. Three natural
        // cards of one value are refused here.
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
    // The cards must split evenly into groups: seven cards can never be a run of pairs.
    if (split.total < minCards || split.total % groupSize != 0)
        return 0;
    // A value with more cards than a group takes cannot fit, for example three cards of value 8 in
    // a run of pairs.
    for (int32_t v = 1; v < m_valueKinds; ++v)
        if (split.rest[v] > groupSize)
            return 0;
    std::vector<int32_t> places;
    ListMissing(split.rest, groupSize, places);
    // Each wild card needs a free place of its own.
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

// Tries each choice of count places out of missing, adds the cards, tests the run and takes them
// off again. The work grows quickly: 4 wild cards over 12 places make 495 tests. Places that
// repeat a value only repeat a test, which does not change the maximum.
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
    // Starts from the caller's key, so a found run with a lower value does not reduce it.
    // DetectWildRun passes 0.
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
        // Must undo the same picks before they move on, or cards would pile up in values from one
        // attempt to the next.
        for (const int32_t p : pick)
            --values[missing[static_cast<size_t>(p)]];
        // Finds the rightmost pick that can still move; pick i may go no further than places -
        // count + i. With 2 picks over 4 places, 0,3 has its second pick at the limit 3, so the
        // first moves to 1 and the second restarts right after it, giving 1,2.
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
    // The minimum length comes from m_runTable, apart from the card minimum DetectWildRun has
    // already checked, so a run has to meet both. The upper bound of 16 also limits the table
    // index. For any other size the type stays 0 and key is left alone.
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
