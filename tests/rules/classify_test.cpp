/*
 * Checks how a selection of cards becomes a typed hand with a key, and how two such hands compare.
 * Classify gives the type and a key of four digits per card, made from the card weights; Compare
 * and CanBeat then decide between hands. Literal cases cover gaps, repeated ids and overlong
 * input, and two sweeps compare the results with the reference namespace across many selections.
 * Small derived rule sets replace single virtual methods to reach base behaviour or extreme input.
 */
#include "reference.h"
#include "rules/game_card_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
struct Classified
{
    HandType type;
    std::string key;
};

// Each call also checks that the returned type matches the one stored in the hand and that the key
// is terminated inside its buffer.
Classified Classify(const CGameCardRules& rules, std::vector<CardId> cards)
{
    ClassifiedHand out;
    const HandType type =
        rules.Classify(static_cast<int>(cards.size()), cards.data(), OrderTable::Plain, out);
    EXPECT_EQ(out.type, type);
    EXPECT_LT(strnlen(out.key, sizeof out.key), sizeof out.key);
    return {type, out.key};
}

// The hand on the table comes first, the one meant to beat it second; 1 means that it does.
int Beats(const CGameCardRules& rules, std::vector<CardId> previous, std::vector<CardId> cards)
{
    return rules.CanBeat(previous.data(), static_cast<int>(previous.size()), cards.data(),
                         static_cast<int>(cards.size()));
}

// Unlike Beats this shows the raw Compare result, including -2 for hands that cannot be compared.
int CompareLists(const CGameCardRules& rules, std::vector<CardId> a, std::vector<CardId> b)
{
    ClassifiedHand ha, hb;
    rules.Classify(static_cast<int>(a.size()), a.data(), OrderTable::Plain, ha);
    rules.Classify(static_cast<int>(b.size()), b.data(), OrderTable::Plain, hb);
    return rules.Compare(ha, hb);
}

// The cards of a slot: n of them, from the first.
std::vector<CardId> Of(int slot, int n, int first = 0)
{
    std::vector<CardId> cards;
    for (int i = first; i < first + n; ++i)
        cards.push_back(reference::NthCard(slot, i));
    return cards;
}

std::vector<CardId> Join(std::vector<CardId> a, const std::vector<CardId>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Slots count from the three: 3 is slot 1, the king 11, the ace 12 and the two 13.
constexpr int kThree = 1, kFive = 3, kSeven = 5, kEight = 6, kKing = 11, kTwo = 13;
constexpr int kSmallJoker = 14, kBigJoker = 15;
} // namespace

TEST(Classify, EdgeCases)
{
    const CGameCardRules rules;
    struct Case
    {
        const char* what;
        std::vector<CardId> cards;
        HandType type;
        const char* key;
    };
    // At level 14 a three weighs 60, so two of them give "00600060". Five to eight equal cards get
    // type 10 plus their number: 15 for five, 18 for eight. Gaps are skipped, but one id that is
    // no card, or one repeated id, voids the whole selection. A small and a big joker differ in
    // weight and form no pair.
    const Case cases[] = {
        {"empty", {}, 0, ""},
        {"only gaps", {-1, -1, -1}, 0, ""},
        {"two small jokers", {52, 152}, HT_PAIR, "00750075"},
        {"small and big joker", {52, 53}, 0, ""},
        {"four jokers", {52, 53, 152, 153}, 0, ""},
        {"single big joker", {153}, HT_SINGLE, "0080"},
        {"pair of 3s", Of(kThree, 2), HT_PAIR, "00600060"},
        {"five 7s", Of(kSeven, 5), 15, "00200020002000200020"},
        {"eight 8s", Of(kEight, 8), 18, "00250025002500250025002500250025"},
        {"triple with gaps", {-1, 7, -1, 107, 33}, HT_TRIPLE, "003500350035"},
        {"non-card id", {5, 18, 60}, 0, ""},
        {"id of a third deck", {5, 205}, 0, ""},
        {"negative id", {5, -2}, 0, ""},
        {"same id twice", {5, 5}, 0, ""},
        {"same id twice among gaps", {5, -1, 18, 5}, 0, ""},
        {"two values", {5, 7}, 0, ""},
    };
    for (const Case& c : cases)
    {
        const Classified got = Classify(rules, c.cards);
        EXPECT_EQ(got.type, c.type) << c.what;
        EXPECT_EQ(got.key, c.key) << c.what;
        HandList list;
        rules.ClassifyAll(static_cast<int>(c.cards.size()), c.cards.data(), list);
        // ClassifyAll adds nothing to the list for an invalid selection.
        EXPECT_EQ(list.size(), c.type ? 1u : 0u) << c.what;
    }
}

TEST(Classify, KeepsTheCallersCardsAndOrder)
{
    const CGameCardRules rules;
    // The hand keeps the gaps where the caller had them and fills the rest of its list with -1. A
    // refused selection is recorded too, with an empty key.
    const CardId cards[] = {-1, 107, -1, 7};
    ClassifiedHand out;
    ASSERT_EQ(rules.Classify(4, cards, OrderTable::Plain, out), HT_PAIR);
    EXPECT_EQ(out.cards[0], -1);
    EXPECT_EQ(out.cards[1], 107);
    EXPECT_EQ(out.cards[2], -1);
    EXPECT_EQ(out.cards[3], 7);
    for (int i = 4; i < kCardCount; ++i)
        EXPECT_EQ(out.cards[i], -1);

    const CardId mixed[] = {7, 8};
    ASSERT_EQ(rules.Classify(2, mixed, OrderTable::Plain, out), 0);
    EXPECT_EQ(out.cards[0], 7);
    EXPECT_EQ(out.cards[1], 8);
    EXPECT_STREQ(out.key, "");
}

TEST(Classify, OnlyTheFirstListEntriesCount)
{
    const CGameCardRules rules;
    // The card pushed behind the full list must be ignored: a third five would make a triple,
    // while 999 or a repeated id would void the pair.
    std::vector<CardId> cards(edition::kCardListLength, -1);
    cards[0] = reference::NthCard(kFive, 0);
    cards[1] = reference::NthCard(kFive, 1);
    cards.push_back(reference::NthCard(kFive, 2));
    EXPECT_EQ(Classify(rules, cards).type, HT_PAIR);
    cards.back() = 999;
    EXPECT_EQ(Classify(rules, cards).type, HT_PAIR);

    cards.back() = cards.front();
    EXPECT_EQ(Classify(rules, cards).type, HT_PAIR);
}

// A key longer than the buffer holds is cut at a whole card and terminated.
TEST(Classify, KeysStayInsideTheirBuffer)
{
    // Overwriting the list handed to ReorderForKey makes the key far longer than one card needs.
    // One byte is kept for the terminator and the rest is used in groups of four; a 10-byte
    // buffer, for example, would hold 9 / 4 * 4 = 8 characters. The key starts with ids 0 and 1,
    // weights 60 and 5.
    struct CFillingRules : CGameCardRules
    {
        void ReorderForKey(CardId* cards, int count) const override
        {
            for (int i = 0; i < count; ++i)
                cards[i] = CardIdFromIndex(i);
        }
    } rules;
    const CardId single[] = {5};
    ClassifiedHand out;
    memset(out.key, 'x', sizeof out.key);
    ASSERT_EQ(rules.Classify(1, single, OrderTable::Plain, out), HT_SINGLE);
    const size_t length = strnlen(out.key, sizeof out.key);
    EXPECT_EQ(length, static_cast<size_t>((edition::kKeyLength - 1) / 4 * 4));
    EXPECT_EQ(std::string(out.key, 8), "00600005");
}

TEST(Classify, SuitTableKeys)
{
    const CGameCardRules rules;
    // Both cards are fours with plain weight 5. The suit table adds 3 and 0, so the key reads 8
    // and 5, yet the hand is still a pair.
    const CardId cards[] = {3 * 13 + 1, 1};
    ClassifiedHand out;
    ASSERT_EQ(rules.Classify(2, cards, OrderTable::Suit, out), HT_PAIR);
    EXPECT_STREQ(out.key, "00080005");
}

TEST(Compare, EdgeCases)
{
    const CGameCardRules rules;
    // Level 14 ranks the three (60) above the two (55) and the king (50). Equal weights do not
    // beat each other, whichever copies are used.
    EXPECT_EQ(Beats(rules, Of(kTwo, 2), Of(kThree, 2)), 1);
    EXPECT_EQ(Beats(rules, Of(kKing, 2), Of(kThree, 2)), 1);
    EXPECT_EQ(Beats(rules, Of(kThree, 2), Of(kTwo, 2)), 0);
    EXPECT_EQ(Beats(rules, Of(kBigJoker, 2), Of(kSmallJoker, 2)), 0);
    EXPECT_EQ(Beats(rules, Of(kThree, 2), Of(kSmallJoker, 2)), 1);
    EXPECT_EQ(Beats(rules, Of(kThree, 2), Of(kThree, 2, 2)), 0);
    EXPECT_EQ(CompareLists(rules, Of(kThree, 2), Of(kThree, 2, 4)), 0);
    EXPECT_EQ(Beats(rules, Of(kSeven, 5), Of(kEight, 5)), 1);
    EXPECT_EQ(Beats(rules, Of(kSeven, 5), Of(kEight, 4)), 0);
    EXPECT_EQ(Beats(rules, Of(kEight, 4), Of(kSeven, 5)), 0);
    // A different number of equal cards is a different type: Compare gives -2 both ways, and
    // CanBeat turns that into 0. Four or five of a kind thus do not beat a hand of another size.
    EXPECT_EQ(CompareLists(rules, Of(kEight, 4), Of(kSeven, 5)), -2);
    EXPECT_EQ(CompareLists(rules, Of(kSeven, 5), Of(kEight, 4)), -2);
    EXPECT_EQ(Beats(rules, Of(kFive, 1), Of(kEight, 4)), 0);
    EXPECT_EQ(Beats(rules, Of(kFive, 1), {}), 0);
    EXPECT_EQ(Beats(rules, {}, Of(kFive, 1)), 0);
    EXPECT_EQ(Beats(rules, {5, 7}, Of(kFive, 1)), 0);
}

TEST(Compare, BaseRuleOrdersByClassThenKeyLengthForBombs)
{
    const CGameCardRules rules;
    ClassifiedHand a, b;
    a.Clear();
    b.Clear();
    // Types and keys are set by hand to reach pairs with keys of unequal length. Compare gives -1
    // in both directions there, so -1 alone does not prove that the other hand wins.
    a.type = b.type = HT_PAIR;
    strcpy(a.key, "0010");
    strcpy(b.key, "00050005");
    EXPECT_EQ(rules.Compare(a, b), -1);
    EXPECT_EQ(rules.Compare(b, a), -1);
    strcpy(a.key, "0009");
    strcpy(b.key, "0010");
    EXPECT_EQ(rules.Compare(a, b), -1);
    EXPECT_EQ(rules.Compare(b, a), 1);
    EXPECT_EQ(rules.Compare(a, a), 0);

    // Supplies just ReorderForKey, so the Compare and GetTypeClass of CCardRules itself are under
    // test.
    struct CBaseRules : CCardRules
    {
        void ReorderForKey(CardId*, int) const override {}
    } base;
    a.type = b.type = HT_BOMB;
    strcpy(a.key, "0005000500050005");
    strcpy(b.key, "00500050005000500050");
    EXPECT_EQ(base.Compare(b, a), 1);
    EXPECT_EQ(base.Compare(a, b), -1);
    // Now the types differ: the bomb is of class 2, the pair of class 1, and the higher class
    // wins.
    a.type = HT_PAIR;
    EXPECT_EQ(base.Compare(b, a), 1);
    EXPECT_EQ(base.Compare(a, b), -1);
    for (HandType type = -2; type <= 120; ++type)
    {
        int expected = 0;
        if (type == 1 || type == 2 || type == 4 || type == 5 || type == 8 || type == 9 ||
            type == 10 || type == 11 || type == 13)
            expected = 1;
        else if (type == 14)
            expected = 2;
        else if (type == 31)
            expected = 3;
        else if (type == 6)
            expected = 4;
        else if (type == 7)
            expected = 5;
        EXPECT_EQ(base.GetTypeClass(type), expected) << type;
        EXPECT_EQ(rules.GetTypeClass(type), 10) << type;
        EXPECT_EQ(base.IsBombType(type), type == 14 || type == 31) << type;
        EXPECT_FALSE(rules.IsBombType(type)) << type;
    }
}

TEST(Classify, ReferenceSweepOfOneAndTwoValueSelections)
{
    CGameCardRules rules;
    // The fixed seed makes a failing selection come up again on the next run.
    std::mt19937 random(1234);
    int checked = 0;
    for (int level : reference::kLevels)
    {
        ASSERT_TRUE(rules.SelectLevel(level));
        for (int a = 1; a <= reference::kSlots; ++a)
            for (int na = 1; na <= std::min(8, reference::CardsOfSlot(a)); ++na)
            {
                std::vector<CardId> one = Of(a, na, 0);
                std::shuffle(one.begin(), one.end(), random);
                // Half of the selections get a gap, placed before one of the cards. It stays in
                // when the second value is joined on.
                if (random() % 2)
                    one.insert(one.begin() + static_cast<long>(random() % one.size()), -1);
                const Classified got = Classify(rules, one);
                EXPECT_EQ(got.type, reference::OneValueType(na)) << level << " " << a << "x" << na;
                EXPECT_EQ(got.key, reference::Key(level, a, na)) << level << " " << a;
                ++checked;
                // Starting at a + 1 meets each pair of slots once. The cards of b are either its
                // first or its last copies: for 3 of 8 they start at 0 or at 5. Two values never
                // form a hand here.
                for (int b = a + 1; b <= reference::kSlots; ++b)
                    for (int nb = 1; na + nb <= 8 && nb <= reference::CardsOfSlot(b); ++nb)
                    {
                        std::vector<CardId> two =
                            Join(one, Of(b, nb,
                                         static_cast<int>(random() % 2) *
                                             (reference::CardsOfSlot(b) - nb)));
                        std::shuffle(two.begin(), two.end(), random);
                        const Classified mixed = Classify(rules, two);
                        EXPECT_EQ(mixed.type, 0) << level << " " << a << "x" << na << " " << b;
                        EXPECT_EQ(mixed.key, "");
                        ++checked;
                    }
            }
    }
    // Guards against loops that quietly ran over nothing.
    EXPECT_GT(checked, 10000);
}

TEST(Compare, ReferenceSweepOfOneValueHands)
{
    CGameCardRules rules;
    for (int level : {14, 3, 6})
    {
        ASSERT_TRUE(rules.SelectLevel(level));
        for (int a = 1; a <= reference::kSlots; ++a)
            for (int na = 1; na <= std::min(8, reference::CardsOfSlot(a)); ++na)
                for (int b = 1; b <= reference::kSlots; ++b)
                    for (int nb = 1; nb <= std::min(8, reference::CardsOfSlot(b)); ++nb)
                    {
                        // A hand wins only with the same number of cards and a greater weight, so
                        // a slot does not beat itself. The challenger takes the last copies and
                        // the table the first, which keeps them apart where there are enough
                        // cards.
                        const int expected =
                            na == nb && reference::Weight(level, a) > reference::Weight(level, b);
                        ASSERT_EQ(
                            Beats(rules, Of(b, nb), Of(a, na, reference::CardsOfSlot(a) - na)),
                            expected)
                            << level << ": " << a << "x" << na << " over " << b << "x" << nb;
                    }
    }
}

TEST(Classify, SpecialHands)
{
    const CGameCardRules rules;
    EXPECT_TRUE(rules.HasSpecialHand(Of(kEight, 8).data(), 8));
    EXPECT_FALSE(rules.HasSpecialHand(Of(kEight, 7).data(), 7));
    // Eight entries of one value, but one id appears twice, so this is no set of eight.
    const std::vector<CardId> repeated = Join(Of(kEight, 7), {reference::NthCard(kEight, 0)});
    EXPECT_FALSE(rules.HasSpecialHand(repeated.data(), 8));
    // All four jokers among other cards are special. The first five entries hold only three of
    // them.
    const std::vector<CardId> jokers = {1, 52, 2, 153, 53, 152};
    EXPECT_TRUE(rules.HasSpecialHand(jokers.data(), 6));
    EXPECT_FALSE(rules.HasSpecialHand(jokers.data(), 5));
}

TEST(Classify, StrongestType)
{
    const CGameCardRules rules;
    HandList list;
    EXPECT_EQ(rules.GetStrongestType(list), 0);
    rules.ClassifyAll(5, Of(kSeven, 5).data(), list);
    EXPECT_EQ(rules.GetStrongestType(list), 15);
    rules.ClassifyAll(2, Of(kSeven, 2).data(), list);
    EXPECT_EQ(rules.GetStrongestType(list), 15);

    // Several entries: an entry's type is taken while its class exceeds the result so far.
    HandList walk;
    // Each type is of class 10 in these rules, and that class is compared with the type number
    // taken so far. The pair gives 2, then 10 > 2 lets the single replace it. Above, 10 does not
    // exceed 15, so the pair added later changed nothing.
    rules.ClassifyAll(2, Of(kSeven, 2).data(), walk);
    rules.ClassifyAll(1, Of(kSeven, 1).data(), walk);
    EXPECT_EQ(rules.GetStrongestType(walk), HT_SINGLE);
    struct CBaseRules : CCardRules
    {
        void ReorderForKey(CardId*, int) const override {}
    } base;
    HandList one;
    // A lone entry is answered with its type as it stands. With two entries the walk decides, and
    // as the class of this type does not exceed 0, the answer is 0.
    base.ClassifyAll(1, Of(kSeven, 1).data(), one);
    one.front().type = HT_PAIR_SINGLE;
    EXPECT_EQ(base.GetStrongestType(one), HT_PAIR_SINGLE);
    one.push_back(one.front());
    EXPECT_EQ(base.GetStrongestType(one), 0);
}

TEST(Classify, KeepStrongestPerType)
{
    const CGameCardRules rules;
    HandList list;
    // Weaker hands of a type are not erased but set to type 0, so positions in the list stay
    // valid. The two king pairs tie and the earlier one is kept; the single is judged apart from
    // the pairs.
    rules.ClassifyAll(2, Of(kFive, 2).data(), list);
    rules.ClassifyAll(2, Of(kKing, 2).data(), list);
    rules.ClassifyAll(2, Of(kKing, 2, 2).data(), list);
    rules.ClassifyAll(1, Of(kFive, 1).data(), list);
    rules.KeepStrongestPerType(list);
    EXPECT_EQ(list[0].type, 0);
    EXPECT_EQ(list[1].type, HT_PAIR);
    EXPECT_EQ(list[2].type, 0);
    EXPECT_EQ(list[3].type, HT_SINGLE);
    EXPECT_EQ(rules.GetMaxTypeClass(list), 10);
    EXPECT_EQ(rules.GetMaxTypeClass(HandList()), -1);
}

TEST(HandTypes, NamesAndCodes)
{
    struct Case
    {
        HandType type;
        const char* text;
    };
    // Types 9 and 10 share a name, so the way back from that name can give only one of them: 9.
    const Case cases[] = {
        {0, "无效"},    {1, "单张"},     {2, "对子"},       {3, "二带一"}, {4, "连对"},
        {5, "同三张"},  {6, "同三同花"}, {7, "连同三同花"}, {8, "连三"},   {9, "三带二"},
        {10, "三带二"}, {11, "蝴蝶"},    {12, "连三带一"},  {13, "顺子"},  {14, "炸弹"},
        {31, "连炸"},   {32, "天王炸"},
    };
    char buffer[16];
    for (const Case& c : cases)
    {
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetHandTypeName(buffer, sizeof buffer, c.type), 0);
        EXPECT_STREQ(buffer, c.text) << c.type;
    }
    GetHandTypeName(buffer, sizeof buffer, 2);
    EXPECT_STREQ(buffer, "\xb6\xd4\xd7\xd3");
    // A type without a name leaves the buffer as it was.
    for (HandType type : {15, 20, 30, 33, 100, -1})
    {
        strcpy(buffer, "keep");
        GetHandTypeName(buffer, sizeof buffer, type);
        EXPECT_STREQ(buffer, "keep") << type;
    }
    memset(buffer, 'x', sizeof buffer);
    // Five bytes leave room for two double-byte characters and the terminator; byte 5 lies outside
    // the given size and must stay x.
    GetHandTypeName(buffer, 5, 7);
    EXPECT_STREQ(buffer, "连同");
    EXPECT_EQ(buffer[5], 'x');
    GetHandTypeName(buffer, 0, 7);
    GetHandTypeName(nullptr, 8, 7);

    EXPECT_EQ(HandTypeFromName("三带二"), 9);
    EXPECT_EQ(HandTypeFromName("连炸"), 31);
    EXPECT_EQ(HandTypeFromName("天王炸"), 32);
    EXPECT_EQ(HandTypeFromName("炸弹"), 14);
    EXPECT_EQ(HandTypeFromName("\xb6\xd4\xd7\xd3"), 2);
    EXPECT_EQ(HandTypeFromName("nothing"), 0);
    EXPECT_EQ(HandTypeFromName(""), 0);
    EXPECT_EQ(HandTypeFromName(nullptr), 0);
}

TEST(HandTypes, Enabled)
{
    const CGameCardRules rules;
    for (HandType type = -5; type < 200; ++type)
    {
        // Being enabled is separate from being recognised: Classify gives five sevens type 15,
        // which is not enabled here.
        const bool enabled = type == 1 || type == 2 || type == 5 || type == 14 || type >= 100;
        EXPECT_EQ(rules.IsTypeEnabled(type), enabled) << type;
    }
}

TEST(Classify, HooksAndSpecialHands)
{
    // Classify takes a valid answer from ClassifySpecial as the final type. The three cards are
    // eights and would otherwise be a triple; for two cards the hook answers HT_INVALID and the
    // normal rules find a pair.
    struct CSpecialRules : CGameCardRules
    {
        HandType ClassifySpecial(const CardId*, int count, OrderTable,
                                 ClassifiedHand&) const override
        {
            return count == 3 ? HT_JOKER_BOMB : HT_INVALID;
        }
    } special;
    const CardId cards[] = {5, 18, 31};
    ClassifiedHand out;
    EXPECT_EQ(special.Classify(3, cards, OrderTable::Plain, out), HT_JOKER_BOMB);
    EXPECT_EQ(out.type, HT_JOKER_BOMB);
    EXPECT_EQ(special.Classify(2, cards, OrderTable::Plain, out), HT_PAIR);

    CGameCardRules rules;
    EXPECT_EQ(rules.CheckBombRun(cards, 3), 0);
    EXPECT_EQ(rules.CardsHook(cards, 3), 0);
    rules.Hook1();
    rules.Hook2();
    rules.Hook3();
    // SelfTest must leave the chosen level in place: id 1, a four, still has the 65 of level 4
    // afterwards.
    rules.SetLevel4();
    rules.SelfTest();
    EXPECT_EQ(rules.GetCardWeight(1, OrderTable::Plain), 65);
    EXPECT_EQ(rules.ClassifySpecial(cards, 3, OrderTable::Plain, out), 0);
}
