/*
 * Checks single cards: how an id maps to face, suit, rank and index, how cards are named, and what
 * weight each gets at each level. Weights and values are compared with an independent calculation
 * in the reference namespace, over all indices of the double deck, and with literal numbers for
 * the cases that are easy to get wrong. Most tests use one CGameCardRules object, whose tables
 * depend on the level selected last.
 */
#include "reference.h"
#include "rules/game_card_rules.h"
#include "rules/level_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The result relies on the terminator GetCardName writes; the x fill keeps leftover zeros from
// standing in for it.
std::string Name(const CGameCardRules& rules, CardId id)
{
    char buffer[32];
    memset(buffer, 'x', sizeof buffer);
    rules.GetCardName(id, buffer, sizeof buffer);
    return buffer;
}
} // namespace

TEST(Cards, IdsFacesAndIndices)
{
    struct Case
    {
        CardId id;
        int face, suit, rank, index;
    };
    // Ids 0 to 53 are the first deck, 100 to 153 the second. Id 113 has face 13, so suit 13 / 13 =
    // 1, rank 13 % 13 + 1 = 1 and index 54 + 13 = 67. Ids 253 and 553 still have a face but no
    // index, as the deck has no such cards.
    const Case cases[] = {
        {0, 0, 0, 1, 0},      {12, 12, 0, 13, 12}, {51, 51, 3, 13, 51},  {52, 52, 4, 1, 52},
        {53, 53, 4, 2, 53},   {100, 0, 0, 1, 54},  {152, 52, 4, 1, 106}, {153, 53, 4, 2, 107},
        {54, -1, -1, 0, -1},  {99, -1, -1, 0, -1}, {154, -1, -1, 0, -1}, {199, -1, -1, 0, -1},
        {-1, -1, -1, 0, -1},  {-5, -1, -1, 0, -1}, {253, 53, 4, 2, -1},  {553, 53, 4, 2, -1},
        {600, -1, -1, 0, -1}, {113, 13, 1, 1, 67},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CardFace(c.id), c.face) << c.id;
        EXPECT_EQ(CardSuit(c.id), c.suit) << c.id;
        EXPECT_EQ(CardRank(c.id), c.rank) << c.id;
        EXPECT_EQ(CardIndexFromId(c.id), c.index) << c.id;
    }
    EXPECT_EQ(CardIdFromIndex(53), 53);
    EXPECT_EQ(CardIdFromIndex(54), 100);
    EXPECT_EQ(CardIdFromIndex(107), 153);
    for (int index = 0; index < kCardCount; ++index)
        EXPECT_EQ(CardIndexFromId(CardIdFromIndex(index)), index);
}

TEST(Cards, CountCardsSkipsGaps)
{
    CardId list[20];
    for (int i = 0; i < 20; ++i)
        list[i] = i;
    list[3] = list[9] = list[19] = -1;
    EXPECT_EQ(CountCards(list, 20), 17);
    EXPECT_EQ(CountCards(list, 0), 0);
    EXPECT_EQ(CountCards(nullptr, 5), 0);
}

TEST(Cards, TablesAreBuiltFromConstruction)
{
    // No level is selected here: a new object must already carry the tables of level 14.
    const CGameCardRules rules;
    for (int index = 0; index < kCardCount; ++index)
    {
        const CardId id = CardIdFromIndex(index);
        const int slot = reference::SlotOfId(id);
        EXPECT_EQ(rules.GetCardWeight(id, OrderTable::Plain), reference::Weight(14, slot));
        EXPECT_EQ(rules.GetCardValue(id), reference::NaturalValue(slot));
    }
}

TEST(Cards, QueriesRefuseNoCards)
{
    const CGameCardRules rules;
    // Id 253 is the telling one: CardFace gives it 53, yet it has no index, so each query has to
    // refuse it.
    for (CardId id : {-1, 54, 99, 154, 199, 200, 253, -7})
    {
        EXPECT_EQ(rules.GetCardWeight(id, OrderTable::Plain), -1) << id;
        EXPECT_EQ(rules.GetCardWeight(id, OrderTable::Suit), -1) << id;
        EXPECT_EQ(rules.GetCardValue(id), -1) << id;
        EXPECT_EQ(rules.GetCardValueIn(OrderTable::Suit, id), -1) << id;
        EXPECT_EQ(rules.GetCardSuit(id), -1) << id;
        EXPECT_EQ(Name(rules, id), "无") << id;
    }
}

TEST(Cards, Names)
{
    const CGameCardRules rules;
    EXPECT_EQ(Name(rules, 12), "方块２");
    // Spells out the GBK bytes of the same name. Comparing literals alone would still pass if test
    // and rules were both built in another encoding.
    EXPECT_EQ(Name(rules, 12), "\xb7\xbd\xbf\xe9\xa3\xb2");
    EXPECT_EQ(Name(rules, 11), "方块Ａ");
    EXPECT_EQ(Name(rules, 152), "小王");
    EXPECT_EQ(Name(rules, 152), "\xd0\xa1\xcd\xf5");
    EXPECT_EQ(Name(rules, 53), "大王");
    EXPECT_EQ(Name(rules, 13 + 7), "梅花１０");
    EXPECT_EQ(Name(rules, 2 * 13 + 10), "红心Ｋ");
    EXPECT_EQ(Name(rules, 3 * 13 + 8), "黑桃Ｊ");

    const char* values[] = {"无", "Ａ",   "２", "３", "４", "５", "６",   "７",   "８",
                            "９", "１０", "Ｊ", "Ｑ", "Ｋ", "Ａ", "小王", "大王", "无"};
    char buffer[16];
    for (int value = 0; value <= 17; ++value)
    {
        GetValueName(value, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, values[value]) << value;
    }
    GetValueName(-3, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "无");

    // For a joker or an id that is no card GetSuitName leaves the buffer as it was, so a caller
    // must fill it beforehand.
    strcpy(buffer, "keep");
    GetSuitName(52, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "keep");
    GetSuitName(99, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "keep");
}

TEST(Cards, NamesStayInsideTheBuffer)
{
    const CGameCardRules rules;
    char buffer[8];
    // The full name takes 8 bytes, two per character, so each size here cuts it. Size 6 has room
    // for 5 bytes and a terminator, but only 4 may be used, since a fifth would be half a
    // character.
    for (size_t size = 0; size <= 6; ++size)
    {
        memset(buffer, 'x', sizeof buffer);
        rules.GetCardName(20, buffer, size);
        for (size_t i = size; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], 'x') << size;
        if (size == 0)
            continue;
        const size_t length = strlen(buffer);
        EXPECT_LT(length, size);
        EXPECT_EQ(length % 2, 0u) << "a double-byte character was cut";
        EXPECT_EQ(std::string(buffer), std::string("梅花１０").substr(0, length));
    }
    rules.GetCardName(20, nullptr, 10);
}

TEST(Levels, LiteralTableFollowsTheRule)
{
    for (int levelIndex = 0; levelIndex < kLevelCount; ++levelIndex)
        for (int rank = 1; rank <= kRanks; ++rank)
            EXPECT_EQ(RankWeight(levelIndex, rank),
                      reference::Weight(reference::kLevels[levelIndex], rank))
                << "level " << reference::kLevels[levelIndex] << " rank " << rank;
}

TEST(Levels, EveryBuildMatchesTheRule)
{
    // One object goes through all levels, so a weight left over from the previous level would be
    // caught.
    CGameCardRules rules;
    for (int level : reference::kLevels)
    {
        ASSERT_TRUE(rules.SelectLevel(level));
        for (int index = 0; index < kCardCount; ++index)
        {
            const CardId id = CardIdFromIndex(index);
            const int slot = reference::SlotOfId(id);
            const int weight = reference::Weight(level, slot);
            EXPECT_EQ(rules.GetCardWeight(id, OrderTable::Plain), weight) << level << " " << id;
            EXPECT_EQ(rules.GetCardWeight(id, OrderTable::Suit), weight + CardSuit(id));
            EXPECT_EQ(rules.GetCardValue(id), reference::NaturalValue(slot));
            EXPECT_EQ(rules.GetCardSuit(id), CardSuit(id));
            const CardOrder& row = rules.GetOrderTable(OrderTable::Plain)[index];
            EXPECT_EQ(row.id, id);
            EXPECT_EQ(row.reserved, -1);
            EXPECT_EQ(row.spare, -1);
            const int value = reference::NaturalValue(slot);
            // Only values 3 to 14 can stand in a sequence; the twos (2) and the jokers (15 and 16)
            // get -99.
            EXPECT_EQ(row.sequenceRank, (value >= 3 && value <= 14) ? value : -99);
            const CardInfo& info = rules.GetCardInfo()[index];
            EXPECT_EQ(info.id, id);
            EXPECT_EQ(info.rank, CardRank(id));
            EXPECT_EQ(info.value, value);
            EXPECT_EQ(info.weight, weight);
        }
    }
}

TEST(Levels, EdgeCases)
{
    CGameCardRules rules;
    rules.SetLevel3();
    const int three = 0, four = 1, five = 2, ace = 11, two = 12;
    // The level's own rank rises to 65, above the five at 60. The two falls to 5, the lowest of
    // these.
    EXPECT_EQ(rules.GetCardWeight(three, OrderTable::Plain), 65);
    EXPECT_EQ(rules.GetCardWeight(five, OrderTable::Plain), 60);
    EXPECT_EQ(rules.GetCardWeight(four, OrderTable::Plain), 55);
    EXPECT_EQ(rules.GetCardWeight(ace, OrderTable::Plain), 50);
    EXPECT_EQ(rules.GetCardWeight(two, OrderTable::Plain), 5);

    rules.SetLevelA();
    EXPECT_GT(rules.GetCardWeight(three, OrderTable::Plain),
              rules.GetCardWeight(two, OrderTable::Plain));
    EXPECT_GT(rules.GetCardWeight(three, OrderTable::Plain),
              rules.GetCardWeight(10, OrderTable::Plain));
    // Suit weights are the plain weight plus the suit: 60 + 3 for this three, 75 + 4 and 80 + 4
    // for the jokers.
    EXPECT_EQ(rules.GetCardWeight(3 * 13, OrderTable::Suit), 63);
    EXPECT_EQ(rules.GetCardWeight(152, OrderTable::Suit), 79);
    EXPECT_EQ(rules.GetCardWeight(53, OrderTable::Suit), 84);

    rules.SetLevel5();
    // A refused level must leave the tables alone: the five keeps the 65 it got from level 5.
    // InitCardTables then returns to level 14, where the ace has 65.
    for (int level : {7, 0, 1, 13, 15, 255})
    {
        EXPECT_FALSE(rules.SelectLevel(level));
        EXPECT_EQ(rules.GetCardWeight(2, OrderTable::Plain), 65) << level;
    }
    rules.InitCardTables();
    EXPECT_EQ(rules.GetCardWeight(11, OrderTable::Plain), 65);
}

TEST(Levels, CountValues)
{
    const CGameCardRules rules;
    // Ids 4, 117 and 17 are sevens, 31 is an eight and 52 a small joker with value 15. The gap and
    // 54 are no cards, and asking for value -1 does not count them.
    const CardId cards[] = {4, 117, -1, 31, 17, 54, 52};
    const auto counts = rules.CountValues(cards, 7, OrderTable::Plain);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].value, 7);
    EXPECT_EQ(counts[0].count, 3);
    EXPECT_EQ(counts[1].value, 8);
    EXPECT_EQ(counts[1].count, 1);
    EXPECT_EQ(counts[2].value, 15);
    EXPECT_EQ(counts[2].count, 1);
    EXPECT_EQ(rules.CountValue(cards, 7, OrderTable::Plain, 7), 3);
    EXPECT_EQ(rules.CountValue(cards, 7, OrderTable::Plain, -1), 0);
}
