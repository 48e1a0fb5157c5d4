// Received tribute cards appended per chair.
#include "rules/four_seat/tribute_functions.h"
#include "tests/support/card_notation.h"

#include <gtest/gtest.h>

namespace
{
using notation::Cards;

// The result is the number of cards now held, not the number added: the second call adds one card
// and returns 2. Empty entries in the source are skipped, so KD lands right behind 9S.
TEST(AppendCards, FillsFromTheFirstFreeEntry)
{
    CardId received[2] = {kNoCard, kNoCard};
    const CardId first[2] = {Cards("9S")[0], kNoCard};
    EXPECT_EQ(AppendCards(received, 2, first, 2), 1);
    EXPECT_EQ(notation::Text(received, 2), "9S");
    const CardId second[2] = {kNoCard, Cards("KD")[0]};
    EXPECT_EQ(AppendCards(received, 2, second, 2), 2);
    EXPECT_EQ(notation::Text(received, 2), "9S KD");
}

TEST(AppendCards, AFullListStaysAsItIs)
{
    CardId received[2] = {Cards("9S")[0], Cards("KD")[0]};
    const CardId third[2] = {Cards("3C")[0], kNoCard};
    EXPECT_EQ(AppendCards(received, 2, third, 2), 2);
    EXPECT_EQ(notation::Text(received, 2), "9S KD");
}

// The gap at entry 1 ends the list, so the 4C behind it is overwritten and three new cards fit. A
// null list gives 0.
TEST(AppendCards, EntriesAfterTheFirstFreeOneAreFree)
{
    CardId list[4] = {Cards("3C")[0], kNoCard, Cards("4C")[0], kNoCard};
    const CardId more[3] = {Cards("5C")[0], Cards("6C")[0], Cards("7C")[0]};
    EXPECT_EQ(AppendCards(list, 4, more, 3), 4);
    EXPECT_EQ(notation::Text(list, 4), "3C 5C 6C 7C");
    EXPECT_EQ(AppendCards(nullptr, 2, more, 3), 0);
}
} // namespace
