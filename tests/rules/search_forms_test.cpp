// The hint search against its first form: the same candidates in the same order, the same
// choice, on random hands of every size up to a full list and past it.
#include "previous_search.h"
#include "reference.h"
#include "rules/game_card_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Compares the whole fixed arrays, so key bytes after the terminator and unused card entries must
// agree too, not just the visible text.
bool SameHand(const ClassifiedHand& a, const ClassifiedHand& b)
{
    return a.type == b.type && a.mark == b.mark && std::memcmp(a.key, b.key, sizeof a.key) == 0 &&
           std::memcmp(a.cards, b.cards, sizeof a.cards) == 0;
}

::testing::AssertionResult SameList(const HandList& a, const HandList& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " candidates, not " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameHand(a[i], b[i]))
            return ::testing::AssertionFailure() << "candidate " << i << " differs";
    return ::testing::AssertionSuccess();
}

// A hand of a few values held often, as the hints meet them, with gaps and entries past the
// list now and then.
std::vector<CardId> RandomHand(std::mt19937& random)
{
    std::vector<CardId> pool;
    const int values = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < values; ++k)
    {
        const int slot = 1 + static_cast<int>(random() % 15);
        for (int n = 0; n < reference::CardsOfSlot(slot); ++n)
            pool.push_back(reference::NthCard(slot, n));
    }
    std::sort(pool.begin(), pool.end());
    // A value drawn twice puts its cards in the pool twice; sorting lets unique drop the copies,
    // so no id is dealt more than once.
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    std::shuffle(pool.begin(), pool.end(), random);
    const size_t length = static_cast<size_t>(edition::kCardListLength) + random() % 4;
    // The pool is only cut, never grown: growing would fill in id 0, which is a real card.
    pool.resize(std::min(pool.size(), 1 + random() % length));
    std::vector<CardId> hand(length, kNoCard);
    // About one card in five lands on a random entry, where it may overwrite a card or be
    // overwritten later. The hand can thus hold fewer cards than the pool and have gaps between
    // them.
    for (size_t i = 0; i < pool.size(); ++i)
        hand[random() % 5 == 0 ? random() % length : i] = pool[i];
    return hand;
}
} // namespace

TEST(SearchForms, SameCandidatesAndChoiceAsTheFirstForm)
{
    CGameCardRules rules;
    std::mt19937 random(1812);
    int found = 0;
    for (int round = 0; round < 400; ++round)
    {
        ASSERT_TRUE(rules.SelectLevel(reference::kLevels[random() % 6]));
        const std::vector<CardId> hand = RandomHand(random);
        // About half the rounds pass the full length, up to three entries past the list, to
        // exercise the difference between entries scanned and entries gathered from.
        const int count = static_cast<int>(random() % 2 ? hand.size() : edition::kCardListLength);
        SCOPED_TRACE(round);
        for (const bool exact : {true, false})
        {
            HandList now, before;
            if (exact)
                rules.CollectFullGroups(hand.data(), count, now);
            else
                rules.CollectPartialGroups(hand.data(), count, now);
            previous_search::CollectGroups(rules, hand.data(), count, exact, before);
            EXPECT_TRUE(SameList(now, before)) << (exact ? "full" : "partial");
        }
        const int playSlot = 1 + static_cast<int>(random() % 15);
        std::vector<CardId> play;
        // Jokers have two cards per slot, so a draw of 8 there still gives a play of 2.
        for (int n = 0, k = 1 + static_cast<int>(random() % 8);
             n < k && n < reference::CardsOfSlot(playSlot); ++n)
            play.push_back(reference::NthCard(playSlot, n));
        ClassifiedHand now, before;
        const int result = rules.SearchBeatingHand(play.data(), static_cast<int>(play.size()),
                                                   hand.data(), count, now);
        EXPECT_EQ(result, previous_search::SearchBeatingHand(rules, play.data(),
                                                             static_cast<int>(play.size()),
                                                             hand.data(), count, before));
        EXPECT_TRUE(SameHand(now, before));
        found += result;
    }
    // Both forms could agree by finding nothing, so more than 100 of the 400 rounds must yield an
    // answer.
    EXPECT_GT(found, 100);
}
