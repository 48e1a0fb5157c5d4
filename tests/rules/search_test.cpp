/*
 * Checks the hint search, the card sorts, the highest and lowest card lookups and the shuffle of
 * CGameCardRules against fixed cases and random hands. Of and Join build card lists from reference
 * slots, Search runs one search and unpacks its answer into Found, and ExpectedSlot works out the
 * wanted choice from the weight rule alone. The random hand tests select a level before searching
 * and pass the same one to ExpectedSlot; EdgeCases uses a fresh rules object and counts on it
 * starting at level 14.
 */
#include "reference.h"
#include "rules/game_card_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
// Takes n cards of a slot starting at copy number first, so calls with different starts can give
// different cards of one value. first + n must stay within CardsOfSlot, or NthCard returns ids of
// a third deck.
std::vector<CardId> Of(int slot, int n, int first = 0)
{
    std::vector<CardId> cards;
    for (int i = first; i < first + n; ++i)
        cards.push_back(reference::NthCard(slot, i));
    return cards;
}

std::vector<CardId> Join(std::vector<std::vector<CardId>> parts)
{
    std::vector<CardId> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Found
{
    int result;
    HandType type;
    std::string key;
    std::vector<CardId> cards;
};

Found Search(const CGameCardRules& rules, std::vector<CardId> previous, std::vector<CardId> hand)
{
    ClassifiedHand out;
    Found found;
    found.result = rules.SearchBeatingHand(previous.data(), static_cast<int>(previous.size()),
                                           hand.data(), static_cast<int>(hand.size()), out);
    found.type = out.type;
    found.key = out.key;
    // Unused entries of out.cards hold -1 and are dropped, so the size of found.cards is the
    // number of cards in the answer.
    for (CardId id : out.cards)
        if (id != -1)
            found.cards.push_back(id);
    return found;
}

// The slot of the stated choice: the weakest value held exactly playCount times that
// outweighs the play, else the weakest held more often; -1 when none.
int ExpectedSlot(int level, const std::vector<CardId>& hand, int playSlot, int playCount)
{
    int held[16] = {};
    for (CardId id : hand)
        ++held[reference::SlotOfId(id)];
    int exact = -1, cut = -1;
    for (int slot = 1; slot <= 15; ++slot)
    {
        // The play must be outweighed, so the same value is refused along with the lighter ones.
        if (held[slot] < playCount ||
            reference::Weight(level, slot) <= reference::Weight(level, playSlot))
            continue;
        // Both choices are tracked in one pass. At level 14 against two fives, three eights (25)
        // and two kings (50) leave cut at the eights and exact at the kings, and the kings are
        // chosen although they are heavier.
        int& best = held[slot] == playCount ? exact : cut;
        if (best < 0 || reference::Weight(level, slot) < reference::Weight(level, best))
            best = slot;
    }
    return exact >= 0 ? exact : cut;
}

constexpr int kThree = 1, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kKing = 11;
constexpr int kTwo = 13, kBigJoker = 15;
} // namespace

TEST(Search, EdgeCases)
{
    CGameCardRules rules;
    const auto pairOfFives = Of(kFive, 2);
    const Found pair =
        Search(rules, pairOfFives, Join({Of(kNine, 1), Of(kEight, 2), Of(kKing, 3)}));
    EXPECT_EQ(pair.result, 1);
    EXPECT_EQ(pair.type, HT_PAIR);
    // Key repeats the four-digit weight once per card: an eight weighs 25 at level 14, giving
    // 00250025.
    EXPECT_EQ(pair.key, reference::Key(14, kEight, 2));
    EXPECT_EQ(pair.cards, Of(kEight, 2));

    const Found cut = Search(rules, pairOfFives, Join({Of(kNine, 1), Of(kKing, 3)}));
    EXPECT_EQ(cut.result, 1);
    EXPECT_EQ(cut.key, reference::Key(14, kKing, 2));
    EXPECT_EQ(cut.cards, Of(kKing, 2));

    const Found exactFirst = Search(rules, pairOfFives, Join({Of(kEight, 3), Of(kKing, 2)}));
    EXPECT_EQ(exactFirst.cards, Of(kKing, 2));

    const auto bombOfSixes = Of(kSix, 4);
    // The five fives are lighter than the sixes and the sevens are one card short of four, so
    // neither value answers.
    EXPECT_EQ(Search(rules, bombOfSixes, Join({Of(kFive, 5), Of(kSeven, 3)})).result, 0);
    // Five heavier cards are no answer as they are; four of them cut from the five are.
    EXPECT_EQ(rules.CanBeat(bombOfSixes.data(), 4, Of(kSeven, 5).data(), 5), 0);
    const Found cutFromFive = Search(rules, bombOfSixes, Of(kSeven, 5));
    EXPECT_EQ(cutFromFive.result, 1);
    EXPECT_EQ(cutFromFive.type, HT_BOMB);
    EXPECT_EQ(cutFromFive.cards, Of(kSeven, 4));
    const Found bomb = Search(rules, bombOfSixes, Join({Of(kFive, 4), Of(kSeven, 4)}));
    EXPECT_EQ(bomb.result, 1);
    EXPECT_EQ(bomb.type, HT_BOMB);
    EXPECT_EQ(bomb.cards, Of(kSeven, 4));
    const Found cutBomb = Search(rules, bombOfSixes, Join({Of(kFive, 4), Of(kSeven, 6)}));
    EXPECT_EQ(cutBomb.result, 1);
    EXPECT_EQ(cutBomb.cards, Of(kSeven, 4));

    // Ids 5 and 7 are an eight and a ten, which should form no type to beat, so even two big
    // jokers get 0, the same as for an empty play.
    EXPECT_EQ(Search(rules, {5, 7}, Of(kBigJoker, 2)).result, 0);
    EXPECT_EQ(Search(rules, {}, Of(kBigJoker, 2)).result, 0);
    EXPECT_EQ(Search(rules, Of(kFive, 1), {}).result, 0);
}

TEST(Search, EightCardsOfOneValueBeatAnEightCardBomb)
{
    CGameCardRules rules;
    const Found found = Search(rules, Of(kFive, 8), Join({Of(kThree, 1), Of(kKing, 8)}));
    EXPECT_EQ(found.result, 1);
    EXPECT_EQ(found.type, BombType(8));
    EXPECT_EQ(found.cards.size(), 8u);
    EXPECT_EQ(Search(rules, Of(kKing, 8), Of(kFive, 8)).result, 0);
    ClassifiedHand out;
    const auto previous = Of(kFive, 8);
    const auto hand = Of(kKing, 8);
    EXPECT_EQ(rules.FindBeatingHand(previous.data(), 8, hand.data(), 8, out), 1);
}

TEST(Search, GroupsGatherOnlyTheFirstListEntries)
{
    CGameCardRules rules;
    const auto pairOfFours = Of(2, 2);
    // One entry longer than the list, with the second five just past its end: only one five
    // counts, so no pair beats the fours.
    std::vector<CardId> hand(edition::kCardListLength + 1, -1);
    hand.front() = reference::NthCard(kFive, 0);
    hand.back() = reference::NthCard(kFive, 1);
    EXPECT_EQ(Search(rules, pairOfFours, hand).result, 0);
    std::swap(hand[static_cast<size_t>(edition::kCardListLength - 1)], hand.back());
    const Found found = Search(rules, pairOfFours, hand);
    EXPECT_EQ(found.result, 1);
    EXPECT_EQ(found.cards, Of(kFive, 2));
}

TEST(Search, CandidateGroups)
{
    CGameCardRules rules;
    const auto hand = Join({Of(kNine, 1), Of(kEight, 2), Of(kKing, 3)});
    HandList full, partial;
    rules.CollectFullGroups(hand.data(), static_cast<int>(hand.size()), full);
    rules.CollectPartialGroups(hand.data(), static_cast<int>(hand.size()), partial);
    // Each entry adds the group of its value, so the nine adds one, the two eights two and the
    // three kings three. Partial groups count six entries at size 1, five at size 2 and three at
    // size 3.
    EXPECT_EQ(full.size(), 6u);
    EXPECT_EQ(partial.size(), 6u + 5u + 3u);
    rules.SortHandsByKey(full);
    for (size_t i = 1; i < full.size(); ++i)
        EXPECT_GE(std::string(full[i - 1].key), std::string(full[i].key));
}

// Brute force: every selection of the hand is tried against the play; the search must agree
// on whether one beats it, and its choice must be the weakest exact group, else the weakest
// group cut from a larger one (computed from the weight rule).
TEST(Search, AgreesWithBruteForceOnRandomHands)
{
    CGameCardRules rules;
    std::mt19937 random(20240611);
    int found = 0;
    for (int round = 0; round < 150; ++round)
    {
        const int level = reference::kLevels[random() % 6];
        ASSERT_TRUE(rules.SelectLevel(level));
        std::vector<CardId> pool;
        std::vector<int> slots;
        for (int k = 0; k < 4; ++k)
            slots.push_back(1 + static_cast<int>(random() % 15));
        for (int slot : slots)
            for (int n = 0; n < reference::CardsOfSlot(slot); ++n)
                pool.push_back(reference::NthCard(slot, n));
        std::sort(pool.begin(), pool.end());
        pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
        std::shuffle(pool.begin(), pool.end(), random);
        // Ten cards keep the brute force to at most 1023 selections a round; a pool of one joker
        // slot gives as few as two cards.
        const int handSize = std::min<int>(static_cast<int>(pool.size()), 10);
        std::vector<CardId> hand(pool.begin(), pool.begin() + handSize);

        const int playSlot = 1 + static_cast<int>(random() % 15);
        const int playCount = 1 + static_cast<int>(random() % reference::CardsOfSlot(playSlot));
        const std::vector<CardId> play = Of(playSlot, playCount);

        bool anyBeats = false;
        for (unsigned mask = 1; mask < (1u << handSize) && !anyBeats; ++mask)
        {
            std::vector<CardId> selection;
            for (int i = 0; i < handSize; ++i)
                if (mask & (1u << i))
                    selection.push_back(hand[static_cast<size_t>(i)]);
            // No play exceeds eight cards, and a value has eight at most, so larger selections are
            // left out of the trial.
            if (selection.size() > 8)
                continue;
            anyBeats = rules.CanBeat(play.data(), playCount, selection.data(),
                                     static_cast<int>(selection.size())) == 1;
        }

        const int expected = ExpectedSlot(level, hand, playSlot, playCount);

        const Found got = Search(rules, play, hand);
        ASSERT_EQ(got.result == 1, anyBeats) << "round " << round;
        ASSERT_EQ(expected >= 0, anyBeats) << "round " << round;
        if (!anyBeats)
            continue;
        ++found;
        EXPECT_EQ(got.type, reference::OneValueType(playCount)) << "round " << round;
        EXPECT_EQ(got.key, reference::Key(level, expected, playCount)) << "round " << round;
        ASSERT_EQ(got.cards.size(), static_cast<size_t>(playCount));
        for (CardId id : got.cards)
        {
            // A right key could still come with wrong cards, so each id must be of the chosen
            // value and come from the hand; the set below rules out one card used twice.
            EXPECT_EQ(reference::SlotOfId(id), expected);
            EXPECT_NE(std::find(hand.begin(), hand.end(), id), hand.end());
        }
        EXPECT_EQ(std::set<CardId>(got.cards.begin(), got.cards.end()).size(), got.cards.size());
    }
    EXPECT_GT(found, 20);
}

TEST(Search, FullHandsFollowTheStatedPreference)
{
    CGameCardRules rules;
    std::mt19937 random(77);
    // Hands this long rule out trying every selection: 27 cards have 2^27 subsets. The weight rule
    // alone gives the expected answer here.
    const int handSize = edition::kChairs == 6 ? 20 : 27;
    for (int round = 0; round < 300; ++round)
    {
        const int level = reference::kLevels[random() % 6];
        ASSERT_TRUE(rules.SelectLevel(level));
        std::vector<CardId> deck;
        for (int index = 0; index < kCardCount; ++index)
            deck.push_back(CardIdFromIndex(index));
        std::shuffle(deck.begin(), deck.end(), random);
        const std::vector<CardId> hand(deck.begin(), deck.begin() + handSize);
        const CardId lead = deck[static_cast<size_t>(handSize)];
        const int playSlot = reference::SlotOfId(lead);
        const int playCount =
            1 + static_cast<int>(random() % std::min(4, reference::CardsOfSlot(playSlot)));
        const std::vector<CardId> play = Of(playSlot, playCount);

        const int expected = ExpectedSlot(level, hand, playSlot, playCount);
        const Found got = Search(rules, play, hand);
        ASSERT_EQ(got.result, expected >= 0 ? 1 : 0) << "round " << round;
        if (expected >= 0)
        {
            EXPECT_EQ(got.key, reference::Key(level, expected, playCount)) << "round " << round;
        }
    }
}

TEST(Sort, Modes)
{
    CGameCardRules rules;
    auto slotsAfter = [&rules](std::vector<CardId> cards, SortMode mode)
    {
        rules.SortCardsBy(cards.data(), static_cast<int>(cards.size()), OrderTable::Plain, mode);
        std::vector<int> slots;
        for (CardId id : cards)
            slots.push_back(reference::SlotOfId(id));
        return slots;
    };
    const auto mixed = Join({Of(kSix, 1), Of(kNine, 2), Of(4 - 2, 3)});
    // Larger groups come first whatever they weigh: three fours, two nines, one six.
    EXPECT_EQ(slotsAfter(mixed, SortMode::CountThenWeight), (std::vector<int>{2, 2, 2, 7, 7, 4}));
    const auto shuffled = Join({Of(kNine, 1), Of(2, 2), Of(kSix, 1), Of(kNine, 1, 1), Of(2, 1, 2)});
    EXPECT_EQ(slotsAfter(shuffled, SortMode::SameValueCount), (std::vector<int>{2, 2, 2, 7, 7, 4}));

    // 54 is one past the big joker's 53 and no card; it is expected behind the real cards but
    // ahead of the -1 gaps.
    std::vector<CardId> gaps = {-1, 11, 54, 0, -1, 53};
    rules.SortCardsBy(gaps.data(), 6, OrderTable::Plain, SortMode::Weight);
    EXPECT_EQ(gaps, (std::vector<CardId>{53, 11, 0, 54, -1, -1}));

    // The 2 and the jokers have no sequence rank and follow by weight.
    std::vector<CardId> run = {12, 0, 11, 52, 5};
    // By weight at level 14 the 3 (60) would precede the 8 (25); by sequence the 8 (id 5) comes
    // before the 3 (id 0).
    rules.SortCards(run.data(), 5, SortMode::SequenceThenWeight, false);
    EXPECT_EQ(run, (std::vector<CardId>{11, 5, 0, 52, 12}));

    // Four threes, one per suit, weigh the same, so the higher suit decides, in this mode and in
    // SpareThenWeight.
    std::vector<CardId> suits = {0, 39, 13, 26};
    rules.SortCards(suits.data(), 4, SortMode::Weight, true);
    EXPECT_EQ(suits, (std::vector<CardId>{39, 26, 13, 0}));
    suits = {13, 0, 26, 39};
    rules.SortCards(suits.data(), 4, SortMode::SpareThenWeight, true);
    EXPECT_EQ(suits, (std::vector<CardId>{39, 26, 13, 0}));

    std::vector<CardId> kept = {0, -1, 39, -1, 26};
    // For this mode value the cards keep their input order and just the gaps move to the back.
    rules.SortCards(kept.data(), 5, static_cast<SortMode>(9), false);
    EXPECT_EQ(kept, (std::vector<CardId>{0, 39, 26, -1, -1}));
}

TEST(Search, HighestAndLowestCards)
{
    CGameCardRules rules;
    // 53 and 153 are the two big jokers, equal in weight; the one met first is expected.
    const std::vector<CardId> jokers = {5, 153, 20, 53, 152};
    EXPECT_EQ(rules.FindHighestCard(jokers.data(), 5), 153);
    rules.SetLevel3();
    // At level 3 the fours (1, 40) weigh 55 and the twos (12, 112) only 5. The twos tie, and the
    // first in the list is expected.
    const std::vector<CardId> low = {1, 12, 40, 112};
    EXPECT_EQ(rules.FindLowestCard(low.data(), 4), 12);
    EXPECT_EQ(rules.FindLowestCard(low.data(), 0), -1);
    // 60 lies between the two decks' ids and is no card, so it counts as empty.
    const std::vector<CardId> none = {-1, -1, 60};
    EXPECT_EQ(rules.FindLowestCard(none.data(), 3), -1);
    EXPECT_EQ(rules.FindHighestCard(none.data(), 3), -1);
    EXPECT_EQ(rules.FindHighestCard(nullptr, 3), -1);

    // Excluding works by value: 112 rules out 12 as well, both being twos, which leaves the fours
    // and their first id, 1.
    const std::vector<CardId> excluded = {112, -1};
    EXPECT_EQ(rules.FindLowestCard(low.data(), 4, excluded.data(), 2), 1);
    const std::vector<CardId> nothing = {-1, -1};
    EXPECT_EQ(rules.FindLowestCard(low.data(), 4, nothing.data(), 2), 12);
}

TEST(Search, ShuffleYieldsEveryIdOnce)
{
    CGameCardRules rules;
    rules.SetRandomSeed(5);
    std::vector<CardId> ids;
    EXPECT_EQ(rules.ShuffleCardIds(ids, 108, 0), 1);
    ASSERT_EQ(ids.size(), 108u);
    std::set<CardId> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), 108u);
    EXPECT_EQ(*distinct.begin(), 0);
    EXPECT_EQ(*distinct.rbegin(), 153);
    // Distinct ids inside 0 to 153 could still include one from the gap between the decks, such as
    // 60, so each must map to a card index.
    for (CardId id : ids)
        EXPECT_GE(CardIndexFromId(id), 0);

    std::vector<CardId> again;
    rules.SetRandomSeed(5);
    rules.ShuffleCardIds(again, 108, 0);
    EXPECT_EQ(again, ids);
    std::vector<CardId> other;
    // Without a new seed the engine carries on from where the last shuffle left it, so a different
    // order is expected.
    rules.ShuffleCardIds(other, 108, 0);
    EXPECT_NE(other, ids);
}

TEST(Search, EnginesAreSeededFromEntropy)
{
    // Neither object gets a seed, so equal orders would mean that both engines start from the same
    // state.
    CGameCardRules a, b;
    std::vector<CardId> first, second;
    a.ShuffleCardIds(first, 108, 0);
    b.ShuffleCardIds(second, 108, 0);
    EXPECT_NE(first, second);
}
