/*
 * Checks how the shedding rules classify, compare and accept hands. Card ids go into fixed-length
 * lists padded with -1, are classified into a HandRecord, and are judged by its type and key. Two
 * randomised tests compare the classifier and the wild run detectors with slow reference code that
 * works from value counts alone. The others use fixed cases or drive a small table through plays,
 * passes and finished chairs, where turn, card owners and last hand must be set before the call
 * that reads them.
 */
#include "rules/shedding_logic.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
// Card ids name their kind directly: shape × 100 + value.
class CShedding : public CProbe<CSheddingLogic>
{
public:
    using CProbe<CSheddingLogic>::CProbe;
    int32_t GetCardShape(int32_t cardId) override { return cardId / 100; }
    int32_t GetCardValue(int32_t cardId) override { return cardId % 100; }
};

CardTableConfig Config(int32_t valueKinds)
{
    CardTableConfig config;
    config.valueKinds = valueKinds;
    return config;
}

// A rules object for four chairs together with its clock. The clock is declared first because
// members are built in that order and the logic's constructor takes its address; destruction runs
// in reverse, so the clock also outlives the logic.
struct Shed
{
    CManualClock clock;
    CShedding logic;
    explicit Shed(int32_t options = 0, int32_t valueKinds = 15)
        : logic(1, -1, 1, 4, options, 0, 3, Config(valueKinds), MakeServices(&clock))
    {
    }
};

// A card list of the given ids, -1 after them.
std::vector<int32_t> Ids(const std::vector<int32_t>& ids)
{
    // The copy below has no bounds check, so ids must hold at most kListCards entries.
    std::vector<int32_t> list(table::kListCards, -1);
    std::copy(ids.begin(), ids.end(), list.begin());
    return list;
}

HandRecord Classify(CShedding& logic, const std::vector<int32_t>& ids)
{
    HandRecord hand{};
    const std::vector<int32_t> list = Ids(ids);
    logic.ClassifyHand(table::kListCards, list.data(), hand);
    return hand;
}

// True when the values present each occur exactly group times with no gap between lowest and
// highest. Two each of 4, 5 and 6 with group 2 give three groups, and 6 - 4 + 1 is 3. Index 0 is
// ignored. An empty hand returns false, and lowest is meaningful only when the result is true.
bool Consecutive(const std::vector<int>& counts, int group, int* lowest)
{
    int first = -1, last = -1, groups = 0;
    for (int v = 1; v < static_cast<int>(counts.size()); ++v)
    {
        if (counts[static_cast<size_t>(v)] == 0)
            continue;
        if (counts[static_cast<size_t>(v)] != group)
            return false;
        if (first == -1)
            first = v;
        last = v;
        ++groups;
    }
    if (lowest != nullptr)
        *lowest = first;
    return groups > 0 && last - first + 1 == groups;
}

// The plain hand types, straight from value counts 1..14 (no options, no wild cards).
HandRecord Reference(const std::vector<int>& counts)
{
    int sum = 0, lowest = 0, highestTriple = 0;
    // Indexed by group size up to 8; the check on c below keeps larger counts from writing past
    // the end.
    int groupsOf[9] = {};
    for (int v = 1; v < 15; ++v)
    {
        const int c = counts[static_cast<size_t>(v)];
        sum += c;
        if (c != 0 && lowest == 0)
            lowest = v;
        if (c == 3)
            highestTriple = v;
        if (c > 0 && c < 9)
            ++groupsOf[c];
    }
    // Four or more of a value is a bomb only when it is the whole hand. Otherwise no later test
    // can match, as each of them needs groups of at most three.
    for (int v = 1; v < 15; ++v)
        if (counts[static_cast<size_t>(v)] >= 4)
        {
            if (counts[static_cast<size_t>(v)] == sum)
                return {table::HAND_BOMB, 0, v, {}};
            break;
        }
    int low = 0;
    if (sum == 1)
        return {table::HAND_SINGLE, 0, lowest, {}};
    if (sum == 2 && groupsOf[2] == 1)
        return {table::HAND_PAIR, 0, lowest, {}};
    if (sum == 3 && groupsOf[3] == 1)
        return {table::HAND_TRIPLE, 0, lowest, {}};
    // Minimum lengths are counted in cards: five singles, three pairs or two triples. So 4 4 5 5
    // falls through to no type.
    if (sum >= 5 && Consecutive(counts, 1, &low))
        return {table::HAND_STRAIGHT, 0, low, {}};
    if (sum >= 6 && Consecutive(counts, 2, &low))
        return {table::HAND_PAIR_RUN, 0, low, {}};
    if (sum >= 6 && Consecutive(counts, 3, &low))
        return {table::HAND_TRIPLE_RUN, 0, low, {}};
    if (sum == 5 && groupsOf[2] == 1 && groupsOf[3] == 1)
        return {table::HAND_FULL_HOUSE, 0, highestTriple, {}};
    // Only pairs and triples may be present, since together they must make up the sum. A sum
    // divisible by 5 makes the two group counts equal modulo 5, which for the at most five values
    // drawn below means as many pairs as triples.
    if (sum >= 10 && sum % 5 == 0 && groupsOf[2] + groupsOf[3] > 0 &&
        2 * groupsOf[2] + 3 * groupsOf[3] == sum)
    {
        std::vector<int> twos(15, 0), threes(15, 0);
        for (int v = 1; v < 15; ++v)
        {
            if (counts[static_cast<size_t>(v)] == 2)
                twos[static_cast<size_t>(v)] = 2;
            if (counts[static_cast<size_t>(v)] == 3)
                threes[static_cast<size_t>(v)] = 3;
        }
        // Pairs and triples must each form a run, but the two runs need not touch: triples of 4
        // and 5 with pairs of 8 and 9 qualify, and the key is the highest triple, 5.
        if (groupsOf[2] >= 2 && groupsOf[3] >= 2 && Consecutive(twos, 2, nullptr) &&
            Consecutive(threes, 3, nullptr))
            return {table::HAND_FULL_HOUSE_RUN, 0, highestTriple, {}};
    }
    return HandRecord{};
}
} // namespace

TEST(Shedding, ClassifiesTheEdgeCases)
{
    struct Case
    {
        int32_t options;
        std::vector<int32_t> ids;
        int32_t type, key;
    };
    // Type and key 0 mean no valid hand. With option 4 a run may pass from 13 to 1, and its key is
    // minus the number of cards before the 1: 13 1 2 3 4 gives -1, 12 13 1 2 3 gives -2. Option 2
    // lets four of a kind carry one extra card, not two. Options 4 and 8 both refuse 9 to 13.
    const std::vector<Case> cases = {
        {0, {5, 105}, 2, 5},
        {0, {7, 107, 207, 307}, 256, 7},
        {0, {3}, 1, 3},
        {0, {3, 103, 203}, 4, 3},
        {0, {3, 4, 5, 6, 7}, 16, 3},
        {0, {3, 4, 5, 6}, 0, 0},
        {0, {9, 10, 11, 12, 13}, 16, 9},
        {8, {9, 10, 11, 12, 13}, 0, 0},
        {4, {13, 1, 2, 3, 4}, 16, -1},
        {4, {12, 13, 1, 2, 3}, 16, -2},
        {4, {1, 2, 3, 4, 5}, 16, 1},
        {4, {9, 10, 11, 12, 13}, 0, 0},
        {0, {4, 104, 5, 105, 6, 106}, 32, 4},
        {0, {4, 104, 5, 105}, 0, 0},
        {0, {4, 104, 204, 5, 105, 205}, 64, 4},
        {0, {4, 104, 204, 9, 109}, 4096, 4},
        {0, {4, 104, 204, 5, 105, 205, 8, 108, 9, 109}, 8192, 5},
        {2, {6, 106, 206, 306, 9}, 256, 6},
        {2, {6, 106, 206, 306, 9, 10}, 0, 0},
        {0, {6, 106, 206, 306, 9}, 0, 0},
        {0, {8, 108, 208, 308, 8}, 256, 8},
    };
    for (const Case& c : cases)
    {
        Shed shed(c.options);
        const HandRecord hand = Classify(shed.logic, c.ids);
        EXPECT_EQ(hand.type, c.type) << c.options << " " << c.ids.size() << " " << c.ids[0];
        EXPECT_EQ(hand.key, c.key) << c.options << " " << c.ids[0];
    }
    Shed jokers(0, 17);
    const HandRecord bomb = Classify(jokers.logic, {401, 401, 401, 402, 402, 402});
    EXPECT_EQ(bomb.type, table::HAND_JOKER_BOMB);
    EXPECT_EQ(bomb.key, 17);
}

TEST(Shedding, ClassifierAgreesWithValueCounts)
{
    Shed shed;
    std::mt19937 random(99);
    for (int round = 0; round < 4000; ++round)
    {
        std::vector<int> counts(15, 0);
        const int values = 1 + static_cast<int>(random() % 5);
        const int start = 1 + static_cast<int>(random() % 13);
        const bool run = random() % 2 == 0;
        for (int k = 0; k < values; ++k)
        {
            // Runs are clamped at 13, so draws near the top pile up on one value: start 12 with
            // four values adds to 12 once and to 13 three times.
            const int v = run ? std::min(13, start + k) : 1 + static_cast<int>(random() % 13);
            counts[static_cast<size_t>(v)] +=
                1 + static_cast<int>(random() % (random() % 6 == 0 ? 6 : 3));
        }
        std::vector<int32_t> ids;
        // The shape cycles through four, so a fifth card of value 8 gets id 8 again; larger groups
        // repeat ids, and the classifier has to accept that.
        for (int v = 1; v < 14; ++v)
            for (int k = 0; k < counts[static_cast<size_t>(v)]; ++k)
                ids.push_back((k % 4) * 100 + v);
        if (ids.size() > 20)
            continue;
        std::shuffle(ids.begin(), ids.end(), random);
        const HandRecord hand = Classify(shed.logic, ids);
        const HandRecord expected = Reference(counts);
        std::string shown;
        for (int v = 1; v < 14; ++v)
            shown += std::to_string(counts[static_cast<size_t>(v)]);
        EXPECT_EQ(hand.type, expected.type) << shown;
        EXPECT_EQ(hand.key, expected.key) << shown;
    }
}

// Tries all placements of the wild cards and takes the outcome as the truth for the three
// detectors. The key must be the highest that any placement reaches: 5 6 7 8 with one wild can run
// from 4 or from 5, so 5 is expected.
TEST(Shedding, WildRunsAgreeWithEveryPlacement)
{
    Shed shed;
    const int32_t wildKinds[table::kMaxKinds] = {14 + 1};
    shed.logic.SetWildCards(wildKinds, 1);
    std::mt19937 random(5);
    int found = 0;
    for (int round = 0; round < 700; ++round)
    {
        const int group = 1 + static_cast<int>(random() % 3);
        const int wild = 1 + static_cast<int>(random() % 4);
        std::vector<int> counts(15, 0);
        const int start = 1 + static_cast<int>(random() % 12);
        const int length = 2 + static_cast<int>(random() % 5);
        for (int v = start; v < start + length && v < 14; ++v)
            counts[static_cast<size_t>(v)] = static_cast<int>(random() % (group + 1));
        int32_t kinds[table::kMaxKinds] = {};
        int rest = 0;
        for (int v = 1; v < 14; ++v)
        {
            kinds[v] = counts[static_cast<size_t>(v)];
            rest += counts[static_cast<size_t>(v)];
        }
        // Wilds are counted under kind 15, the kind given to SetWildCards, apart from the values 1
        // to 13 they may stand for.
        kinds[15] = wild;
        const int total = rest + wild;
        const int minCards = group == 1 ? 5 : (group == 2 ? 6 : 6);

        bool expected = false;
        int expectedKey = 0;
        if (total >= minCards && total % group == 0)
        {
            std::vector<int> pick(static_cast<size_t>(wild), 1);
            for (;;)
            {
                std::vector<int> placed = counts;
                for (const int v : pick)
                    ++placed[static_cast<size_t>(v)];
                int low = 0;
                if (Consecutive(placed, group, &low))
                {
                    expected = true;
                    expectedKey = std::max(expectedKey, low);
                }
                // Steps to the next placement: the first wild not yet at 13 moves up by one and
                // those before it take the same value. With two wilds, 13 1 is followed by 2 2,
                // skipping 1 2 because 2 1 has been tried. The search ends when all stand at 13;
                // four wilds take 1820 placements.
                size_t i = 0;
                while (i < pick.size() && pick[i] == 13)
                    ++i;
                if (i == pick.size())
                    break;
                const int next = pick[i] + 1;
                for (size_t j = 0; j <= i; ++j)
                    pick[j] = next;
            }
        }
        HandRecord hand{};
        int32_t result = 0;
        if (group == 1)
            result = shed.logic.DetectWildStraight(kinds, hand, 5);
        else if (group == 2)
            result = shed.logic.DetectWildPairRun(kinds, hand, 3);
        else
            result = shed.logic.DetectWildTripleRun(kinds, hand, 2);
        std::string shown = "g" + std::to_string(group) + " w" + std::to_string(wild) + " ";
        for (int v = 1; v < 14; ++v)
            shown += std::to_string(counts[static_cast<size_t>(v)]);
        ASSERT_EQ(result != 0, expected) << shown;
        if (expected)
        {
            ++found;
            EXPECT_EQ(hand.key, expectedKey) << shown;
            EXPECT_EQ(hand.wild, 1);
        }
    }
    // Guards against draws that hardly ever form a run, when the loop would check little beyond
    // refusals.
    EXPECT_GT(found, 20);
}

TEST(Shedding, WildHandsThatOnlyWrapGetKeyZero)
{
    Shed shed(table::OPT_WRAP_RUNS);
    const int32_t wildKinds[table::kMaxKinds] = {15};
    shed.logic.SetWildCards(wildKinds, 1);
    int32_t kinds[table::kMaxKinds] = {};
    kinds[1] = 1;
    kinds[2] = 1;
    kinds[3] = 1;
    kinds[4] = 1;
    kinds[15] = 1;
    HandRecord hand{};
    ASSERT_EQ(shed.logic.DetectWildStraight(kinds, hand, 5), table::HAND_STRAIGHT);
    EXPECT_EQ(hand.key, 1);
    // 12, 13 and 1 with two wilds cannot make five in a row within 1 to 13, so only a wrapped run
    // is left. The record still holds key 1 from the call above, so the detector has to write the
    // 0 itself.
    int32_t wrapOnly[table::kMaxKinds] = {};
    wrapOnly[12] = 1;
    wrapOnly[13] = 1;
    wrapOnly[1] = 1;
    wrapOnly[15] = 2;
    ASSERT_EQ(shed.logic.DetectWildStraight(wrapOnly, hand, 5), table::HAND_STRAIGHT);
    EXPECT_EQ(hand.key, 0);
    struct Case
    {
        std::vector<int32_t> rest;
        int32_t wild, type, key;
    };
    // Shows which reading wins when wilds allow several. 5 5 9 9 and one wild give a full house of
    // key 5, while 5 5 9 and two wilds give key 9. 5 and 9 with three wilds become the straight 5
    // to 9, and a lone 5 with three wilds a bomb.
    for (const Case& c : std::vector<Case>{{{5}, 1, table::HAND_PAIR, 5},
                                           {{5, 105}, 1, table::HAND_TRIPLE, 5},
                                           {{5, 105, 205}, 1, table::HAND_BOMB, 5},
                                           {{5, 105, 205, 9}, 1, table::HAND_FULL_HOUSE, 5},
                                           {{5, 105, 9, 109}, 1, table::HAND_FULL_HOUSE, 5},
                                           {{5, 105, 9}, 2, table::HAND_FULL_HOUSE, 9},
                                           {{5, 9}, 3, table::HAND_STRAIGHT, 5},
                                           {{5}, 3, table::HAND_BOMB, 5}})
    {
        Shed plain;
        plain.logic.SetWildCards(wildKinds, 1);
        std::vector<int32_t> ids = c.rest;
        for (int k = 0; k < c.wild; ++k)
            ids.push_back(101);
        const HandRecord got = Classify(plain.logic, ids);
        EXPECT_EQ(got.type, c.type) << c.rest.size() << " " << c.wild;
        EXPECT_EQ(got.key, c.key) << c.rest.size() << " " << c.wild;
    }
}

TEST(Shedding, ComparisonKeepsItsOrder)
{
    struct Case
    {
        std::vector<int32_t> first, second;
        int32_t result;
    };
    // 1 means the first hand wins, -1 the second, 0 a tie, and -2 that they cannot be compared, as
    // with a pair against a triple or straights of unequal length. Between bombs more cards beat a
    // higher value, so five 3s beat four 9s. Two equal joker bombs give 1, not 0, so argument
    // order matters there.
    const std::vector<Case> cases = {
        {{3, 103, 203, 303, 3}, {9, 109, 209, 309}, 1},
        {{9, 109, 209, 309}, {3, 103, 203, 303, 3}, -1},
        {{9, 109, 209, 309}, {3, 103, 203, 303}, 1},
        {{3, 103, 203, 303}, {3, 103, 203, 303}, 0},
        {{401, 401, 401, 402, 402, 402}, {9, 109, 209, 309}, 1},
        {{9, 109, 209, 309}, {401, 401, 401, 402, 402, 402}, -1},
        {{401, 401, 401, 402, 402, 402}, {401, 401, 401, 402, 402, 402}, 1},
        {{9, 109, 209, 309}, {5, 105}, 1},
        {{5, 105}, {9, 109, 209, 309}, -1},
        {{5, 105}, {6, 106, 206}, -2},
        {{3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8}, -2},
        {{4, 5, 6, 7, 8}, {3, 4, 5, 6, 7}, 1},
        {{7}, {7}, 0},
    };
    for (const Case& c : cases)
    {
        Shed shed(0, 17);
        const std::vector<int32_t> a = Ids(c.first);
        const std::vector<int32_t> b = Ids(c.second);
        const HandRecord ha = Classify(shed.logic, c.first);
        const HandRecord hb = Classify(shed.logic, c.second);
        EXPECT_EQ(shed.logic.CompareHands(table::kListCards, a.data(), ha, b.data(), hb), c.result)
            << c.first.size() << " vs " << c.second.size();
    }
    Shed shed;
    const std::vector<int32_t> cards = Ids({4, 9, 2, 9});
    EXPECT_EQ(shed.logic.GetHighestCard(cards.data(), 4), 9);
    EXPECT_TRUE(shed.logic.CardBeats(9, cards.data(), 4));
    EXPECT_FALSE(shed.logic.CardBeats(4, cards.data(), 4));
    EXPECT_EQ(shed.logic.GetHighestCard(cards.data(), 0), -1);
}

TEST(Shedding, PlaysMustBeatTheHandOnTheTable)
{
    Shed shed;
    shed.logic.BuildCardRecords({5, 105, 7, 107, 8});
    for (const int32_t id : {5, 105, 7, 107})
    {
        shed.logic.SetCardState(id, 1);
        shed.logic.SetCardOwner(id, 0);
    }
    shed.logic.SetTurn(0);
    int32_t out[table::kListCards];
    const std::vector<int32_t> fives = Ids({5, 105});
    const std::vector<int32_t> sevens = Ids({7, 107});
    // The pair is refused while the fourth argument is 0 or 1 and accepted at 2. Chair 1 is
    // refused while the turn is with chair 0.
    EXPECT_EQ(shed.logic.CheckPlay(0, fives.data(), 0, 0, out), 0);
    EXPECT_EQ(shed.logic.CheckPlay(0, fives.data(), 0, 1, out), 0);
    EXPECT_EQ(shed.logic.CheckPlay(1, fives.data(), 0, 2, out), 0);
    EXPECT_EQ(shed.logic.CheckPlay(0, Ids({5, 8}).data(), 0, 0, out), 0);
    ASSERT_EQ(shed.logic.CheckPlay(0, fives.data(), 0, 2, out), 1);
    EXPECT_EQ(out[1], 105);
    shed.logic.SetLastHand(1, sevens.data(), 0);
    shed.logic.MarkTrickStarted();
    // Against the 7s neither a lower pair nor the equal one is accepted: a play has to win, not
    // tie.
    EXPECT_EQ(shed.logic.CheckPlay(0, fives.data(), 0, 2, out), 0);
    EXPECT_EQ(shed.logic.CheckPlay(0, sevens.data(), 0, 2, out), 0);
    shed.logic.SetLastHand(1, fives.data(), 0);
    EXPECT_EQ(shed.logic.CheckPlay(0, sevens.data(), 0, 2, out), 1);
    // TouchStatus drops the last hand, so the next play is a free lead with nothing to beat.
    shed.logic.TouchStatus();
    EXPECT_EQ(shed.logic.GetLastHandChair(), -1);
    EXPECT_TRUE(shed.logic.IsFreeLead());
}

TEST(Shedding, PassingEndsTheTrickAtTheLastHand)
{
    // Maps any non-negative id to a value from 1 to 13: 25 % 13 is 12, so id 25 has value 13.
    struct CThirteen : CProbe<CSheddingLogic>
    {
        using CProbe<CSheddingLogic>::CProbe;
        int32_t GetCardValue(int32_t cardId) override { return cardId % 13 + 1; }
    };
    CManualClock clock;
    CThirteen logic(1, -1, 1, 4, 0, 0, 3, CardTableConfig{}, MakeServices(&clock));
    SeatEveryone(logic, 50, 0);
    int32_t bad = -1;
    ASSERT_EQ(logic.StartGame(bad, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000), 1);
    EXPECT_EQ(logic.GetStatus() & 0x101, 0x101);
    const std::vector<int32_t> none = Ids({});
    logic.SetLastHand(2, none.data(), 0);
    logic.SetTurn(2);
    // The turn walks down through the chairs. Chair 2 laid the last hand, so the trick ends when
    // the fourth pass brings the turn back to it, and only that pass sets done.
    const int32_t expected[] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i)
    {
        int32_t done = 0;
        EXPECT_EQ(logic.PassTurn(done), expected[i]);
        EXPECT_EQ(done, i == 3 ? 1 : 0);
    }
    std::vector<int32_t> all(table::kListCards, -1);
    logic.GetChairCards(2, all.data(), table::kListCards);
    logic.RemoveCards(2, all.data());
    EXPECT_EQ(logic.GetCardCount(2), 0);
    // Reporting chair 2 twice counts it once, and chair 1, whose cards were not removed, is not
    // counted.
    EXPECT_EQ(logic.OnChairFinished(2, 0, 0), 0);
    EXPECT_EQ(logic.OnChairFinished(2, 0, 0), 0);
    EXPECT_EQ(logic.GetFinishedCount(), 1);
    EXPECT_EQ(logic.OnChairFinished(1, 0, 0), 0);
    EXPECT_EQ(logic.GetFinishedCount(), 1);
    // Chair 2 is finished, so the pass from 3 skips to 1. The trick still ends, although its last
    // hand belongs to a chair the turn no longer stops at.
    logic.SetTurn(3);
    int32_t done = 0;
    EXPECT_EQ(logic.PassTurn(done), 1);
    EXPECT_EQ(done, 1);
    logic.SetTurn(2);
    EXPECT_EQ(logic.AdvanceTurn(), 1);
}
