/*
 * Checks the rules behind a card table: dealing, card ownership, kinds and points, the auction for
 * banker, the turn limit, the stored test deck and the byte layout of the table record. Most tests
 * build a Table, which joins a CThirteenKinds logic to a clock the test moves by hand, and call
 * the logic directly. A test that needs cards calls DealFrom first; without it the hands are
 * empty, which the last test relies on.
 */
#include "rules/shedding_logic.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{
using CProbeCards = CProbe<CCardTableLogic>;

// Thirteen values, so that every card of a 108-card deck has a kind below 64.
class CThirteenKinds : public CProbeCards
{
public:
    using CProbeCards::CProbeCards;
    // Ids 0 and 13 both give 1, and 107 gives 107 % 13 + 1 = 4.
    int32_t GetCardValue(int32_t cardId) override { return cardId % 13 + 1; }
};

struct Table
{
    // Stands before logic because logic is built with a pointer to it: members are constructed in
    // declaration order and destroyed in reverse.
    CManualClock clock;
    CThirteenKinds logic;
    explicit Table(int32_t chairs, int32_t options = 0)
        : logic(1, -1, 1, chairs, options, 0, 3, CardTableConfig{}, MakeServices(&clock))
    {
    }
    // The first chair must be set before Deal, which starts handing out there. Owners are then
    // predictable, while tests ask GetFirstCardOf for ids instead of assuming them.
    void DealFrom(int32_t chair)
    {
        logic.Shuffle();
        logic.SetCutIndex(0);
        logic.SetFirstDealChair(chair);
        logic.Deal();
    }
};

// Keeps entries in a map under "section.key", so a test can see what the logic saved and plant
// what it is to load.
class CMemoryDeck : public CTestDeckStore
{
public:
    std::string Read(const char* section, const char* key, const char* fallback,
                     size_t maxChars) override
    {
        // A missing key yields the fallback; stored and fallback text are both cut to maxChars.
        const auto found = m_values.find(std::string(section) + "." + key);
        const std::string value = found != m_values.end() ? found->second : fallback;
        return value.substr(0, maxChars);
    }
    void Write(const char* section, const char* key, const std::string& value) override
    {
        m_values[std::string(section) + "." + key] = value;
    }
    std::map<std::string, std::string> m_values;
};

// Ten values per shape, so that ids 3 and 13 are of one kind.
class CTenKinds : public CProbeCards
{
public:
    using CProbeCards::CProbeCards;
    int32_t GetCardValue(int32_t cardId) override { return cardId % 10 + 1; }
};

BidRequest Bid(int32_t chair, int32_t pass, int32_t value)
{
    return BidRequest{0, 0, 0, chair, pass, value};
}
} // namespace

TEST(CardTable, DealsInTurnOrderFromTheFirstDealChair)
{
    Table six(6);
    EXPECT_EQ(six.logic.GetCardsPerChair(), 18);
    EXPECT_EQ(six.logic.ChooseFlipCardIndex(), 54);
    six.DealFrom(2);
    // The deal runs downwards and wraps: from chair 2 of 6, the fourth card (i = 3) goes to chair
    // 5.
    const int32_t order[] = {2, 1, 0, 5, 4, 3, 2, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(six.logic.GetCardRecords()[static_cast<size_t>(i)].owner, order[i]) << i;
    for (int32_t c = 0; c < 6; ++c)
        EXPECT_EQ(six.logic.GetCardCount(c), 18);
    EXPECT_EQ(six.logic.CheckDeal(), 0);
    Table four(4);
    EXPECT_EQ(four.logic.GetCardsPerChair(), 27);
}

TEST(CardTable, ChairCardQueriesStopAtTheCallersSize)
{
    Table table(6);
    table.DealFrom(0);
    // Five places for a hand of 18: the query stops at 5. Chair 6 is past the last chair, so it
    // gives 0 cards, yet -1 is still written at the front.
    int32_t out[5];
    EXPECT_EQ(table.logic.GetChairCards(3, out, 5), 5);
    EXPECT_EQ(out[0], table.logic.GetFirstCardOf(3));
    EXPECT_EQ(table.logic.GetChairCards(6, out, 5), 0);
    EXPECT_EQ(out[0], -1);
    std::vector<int32_t> held(table::kListCards, -1);
    EXPECT_EQ(table.logic.GetChairCards(3, held.data(), table::kListCards), 18);
    EXPECT_TRUE(table.logic.ChairHoldsCards(3, held.data()));
    std::vector<int32_t> none(table::kListCards, -1);
    EXPECT_FALSE(table.logic.ChairHoldsCardsN(3, none.data(), table::kListCards));
    // The chair does hold this card, but an id named twice makes the whole list fail.
    held[1] = held[0];
    EXPECT_FALSE(table.logic.ChairHoldsCards(3, held.data()));
    EXPECT_EQ(table.logic.GetCardState(5000), table::kNoCardState);
    EXPECT_EQ(table.logic.GetCardOwner(5000), -1);

    const int32_t card = table.logic.GetFirstCardOf(3);
    // Moving a card to its present owner or to a missing chair answers 0. The move to chair 1
    // turns counts of 18 and 18 into 17 and 19.
    EXPECT_EQ(table.logic.MoveCard(card, 3), 0);
    EXPECT_EQ(table.logic.MoveCard(card, 9), 0);
    EXPECT_EQ(table.logic.MoveCard(card, 1), 1);
    EXPECT_EQ(table.logic.GetCardCount(3), 17);
    EXPECT_EQ(table.logic.GetCardCount(1), 19);

    // RemoveCards takes only what the named chair holds, so one of these three entries leaves
    // play: chair 3 drops from 17 to 16 and chair 1 keeps 19. A removed card has state -1, one in
    // hand has 1.
    std::vector<int32_t> removal(table::kListCards, -1);
    removal[0] = card;                          // held by chair 1 now
    removal[1] = table.logic.GetFirstCardOf(3); // held by chair 3
    removal[2] = 5000;                          // no card of the deck
    table.logic.RemoveCards(3, removal.data());
    EXPECT_EQ(table.logic.GetCardCount(3), 16);
    EXPECT_EQ(table.logic.GetCardCount(1), 19);
    EXPECT_EQ(table.logic.GetCardState(removal[1]), -1);
    EXPECT_EQ(table.logic.GetCardState(card), 1);

    // The same card is refused from chair 3, which neither has the turn nor holds it, and accepted
    // from chair 1.
    table.logic.SetTurn(1);
    int32_t played[table::kListCards];
    std::vector<int32_t> play(table::kListCards, -1);
    play[0] = card;
    EXPECT_EQ(table.logic.CheckPlay(3, play.data(), 0, 1, played), 0);
    EXPECT_EQ(table.logic.CheckPlay(1, play.data(), 0, 1, played), 1);

    // the setters answer the previous word of the record, 0 for an id not in the deck
    EXPECT_EQ(table.logic.SetCardOwner(card, 4), 1);
    EXPECT_EQ(table.logic.GetCardOwner(card), 4);
    EXPECT_EQ(table.logic.SetCardState(card, 0), 1);
    EXPECT_EQ(table.logic.GetCardState(card), 0);
    EXPECT_EQ(table.logic.SetCardState(5000, 1), 0);
    EXPECT_EQ(table.logic.SetCardOwner(5000, 1), 0);
}

TEST(CardTable, KindsAndPoints)
{
    CManualClock clock;
    CTenKinds table(1, -1, 1, 4, 0, 0, 3, CardTableConfig{}, MakeServices(&clock));
    // By id % 10 + 1, ids 13 and 3 are of kind 4 and ids 5 and 15 of kind 6. The -1 is not
    // counted, hence 4 cards.
    const int32_t cards[] = {13, 5, 3, 15, -1};
    int32_t counts[table::kMaxKinds] = {};
    EXPECT_EQ(table.CountKinds(cards, 5, counts), 4);
    EXPECT_EQ(counts[4], 2);
    // Output goes by rising kind and keeps the given order within a kind, so 13 stays before 3;
    // the unused place becomes -1.
    int32_t ordered[5];
    EXPECT_EQ(table.OrderByKind(counts, cards, 5, ordered), 4);
    EXPECT_EQ(ordered[0], 13);
    EXPECT_EQ(ordered[1], 3);
    EXPECT_EQ(ordered[2], 5);
    EXPECT_EQ(ordered[3], 15);
    EXPECT_EQ(ordered[4], -1);
    EXPECT_EQ(table.CountKindsPresent(counts), 2);
    EXPECT_EQ(table.FirstKindPresent(counts), 4);
    EXPECT_EQ(table.SumKindCounts(counts), 4);

    Table plain(4);
    struct PointCase
    {
        int32_t id, points;
    };
    for (const PointCase& c : std::vector<PointCase>{{3, 5}, {8, 10}, {11, 10}, {12, 0}, {0, 0}})
        EXPECT_EQ(plain.logic.CCardTableLogic::GetCardPoints(c.id), c.points) << c.id;
    // Entry 5 comes after gaps and still counts: 5 + 10 + 10 = 25.
    std::vector<int32_t> trick(table::kListCards, -1);
    trick[0] = 3;
    trick[1] = 8;
    trick[5] = 11;
    plain.logic.AddPlayedPoints(0, trick.data(), 0);
    EXPECT_EQ(plain.logic.GetTrickPoints(), 25);
}

TEST(CardTable, BankerAuction)
{
    struct Case
    {
        const char* what;
        int32_t options;
        std::vector<BidRequest> bids;
        // Holds the expected PlaceBid answer for each bid, so it must be as long as bids.
        std::vector<int32_t> accepted;
        int32_t doneAfter; // bid index that decides, -1 never
        int32_t banker, value;
    };
    // Turns run 0, 5, 4 and so on. In "all bid" chairs 4 and 3 both bid 2, and the later one
    // becomes banker. In "out of range" the values 4 and -1, the chairs 6 and -1 and the
    // out-of-turn chair 1 are refused; the closing pass is accepted although it carries 9, so a
    // pass is not judged by its value.
    const std::vector<Case> cases = {
        {"three wins", 0, {Bid(0, 0, 3)}, {1}, 0, 0, 3},
        {"all bid",
         table::OPT_DECIDE_WHEN_ALL_BID,
         {Bid(0, 0, 1), Bid(5, 1, 0), Bid(4, 0, 2), Bid(3, 0, 2), Bid(2, 1, 0), Bid(1, 0, 1)},
         {1, 1, 1, 1, 1, 1},
         5,
         3,
         2},
        {"all pass",
         table::OPT_DECIDE_WHEN_ALL_BID,
         {Bid(0, 1, 0), Bid(5, 1, 0), Bid(4, 1, 0), Bid(3, 1, 0), Bid(2, 1, 0), Bid(1, 1, 0)},
         {1, 1, 1, 1, 1, 1},
         5,
         -1,
         0},
        {"lowest", table::OPT_LOWEST_BID, {Bid(0, 0, 2), Bid(5, 0, 0)}, {1, 1}, 1, 5, 0},
        {"out of range",
         0,
         {Bid(0, 0, 4), Bid(0, 0, -1), Bid(6, 0, 1), Bid(-1, 1, 0), Bid(1, 0, 1), Bid(0, 1, 9)},
         {0, 0, 0, 0, 0, 1},
         -1,
         -1,
         0},
    };
    for (const Case& c : cases)
    {
        Table table(6, c.options);
        table.logic.SetTurn(0);
        table.logic.SetBanker(-1);
        int32_t decidedAt = -1;
        for (size_t i = 0; i < c.bids.size(); ++i)
        {
            int32_t done = 0;
            EXPECT_EQ(table.logic.PlaceBid(c.bids[i], done), c.accepted[i]) << c.what << " " << i;
            if (done && decidedAt == -1)
                decidedAt = static_cast<int32_t>(i);
        }
        EXPECT_EQ(decidedAt, c.doneAfter) << c.what;
        EXPECT_EQ(table.logic.GetBankerChair(), c.banker) << c.what;
        EXPECT_EQ(table.logic.GetBidValue(), c.value) << c.what;
    }

    Table full(6);
    full.logic.SetTurn(0);
    int32_t done = 0;
    // Bids of 1 leave the auction open until the last place is filled, which the ASSERT checks
    // before each bid. After that even a higher bid of 2 is refused.
    for (int i = 0; i < table::kMaxBids; ++i)
    {
        ASSERT_EQ(done, 0) << i;
        EXPECT_EQ(full.logic.PlaceBid(Bid(full.logic.GetTurnChair(), 0, 1), done), 1);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(full.logic.GetBidValue(), 1);
    EXPECT_EQ(full.logic.PlaceBid(Bid(full.logic.GetTurnChair(), 0, 2), done), 0);
    EXPECT_EQ(full.logic.GetBidCount(), table::kMaxBids);
    full.logic.EndBidding();
    EXPECT_EQ(full.logic.GetTurnChair(), full.logic.GetBankerChair());
    EXPECT_EQ(full.logic.GetTeam(full.logic.GetBankerChair()), 0);
}

TEST(CardTable, TurnTimeLimit)
{
    Table table(4);
    table.logic.SetTurnChair(0);
    // The limit itself is still in time: 32000 passes, 32001 does not.
    table.clock.Advance(32000);
    EXPECT_FALSE(table.logic.IsTurnTimedOut(0));
    table.clock.Advance(1);
    EXPECT_TRUE(table.logic.IsTurnTimedOut(0));
}

TEST(CardTable, TestDeckNeedsAStore)
{
    Table table(4);
    std::vector<int32_t> ids = {3, 1, 2};
    EXPECT_EQ(table.logic.LoadOrSaveTestDeck(ids), 0);
    int32_t value = 9;
    EXPECT_EQ(table.logic.LoadOrSaveTestValue("Cut", value), 9);
    CMemoryDeck store;
    table.logic.EnableTestDeck(&store);
    EXPECT_EQ(table.logic.LoadOrSaveTestDeck(ids), 1);
    // With a store but no "Made" entry the logic saves, putting a bar after each id.
    EXPECT_EQ(store.m_values["Card.Total"], "3|1|2|");
    table.logic.LoadOrSaveTestValue("Cut", value);
    EXPECT_EQ(store.m_values["Card.Cut"], "9");
    // "Made" set to 1 turns the same calls into loads. "5|6" covers two of three places, so the
    // last id keeps its 2.
    store.m_values["Card.Made"] = "1";
    store.m_values["Card.Total"] = "5|6";
    store.m_values["Card.Cut"] = "4";
    EXPECT_EQ(table.logic.LoadOrSaveTestDeck(ids), 1);
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 6, 2}));
    EXPECT_EQ(table.logic.LoadOrSaveTestValue("Cut", value), 4);
}

TEST(CardTable, TableRecordShowsOnlyTheOwnCards)
{
    CManualClock clock;
    CSheddingLogic logic(1, -1, 1, 4, 0, 0, 3, CardTableConfig{}, MakeServices(&clock));
    SeatEveryone(logic, 50, 0);
    int32_t bad = -1;
    ASSERT_EQ(logic.StartGame(bad, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000), 1);
    std::vector<uint8_t> bytes(static_cast<size_t>(logic.GetTableInfoSize()));
    EXPECT_EQ(bytes.size(), 6080u);
    EXPECT_EQ(logic.FillTableInfo(bytes.data(), bytes.size() - 1, 2, false), 0);
    ASSERT_EQ(logic.FillTableInfo(bytes.data(), bytes.size(), 2, false), 1);
    auto word = [&](size_t offset)
    {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    EXPECT_EQ(word(444), 108);
    // Card lists start at 696 and take 256 bytes a chair, so chair 2 begins at 1208. Four chairs
    // hold 27 cards each: word 26 is the last card, word 27 is -1. Chair 0 reads -1 because the
    // record is filled for chair 2.
    EXPECT_EQ(word(696 + 256 * 2), logic.GetFirstCardOf(2));
    EXPECT_NE(word(696 + 256 * 2 + 4 * 26), -1);
    EXPECT_EQ(word(696 + 256 * 2 + 4 * 27), -1);
    EXPECT_EQ(word(696), -1);
    EXPECT_EQ(word(3656), logic.GetFlipCardId());
    EXPECT_EQ(word(5764), -1);
    // With the last argument true even the viewer's own list is blanked.
    ASSERT_EQ(logic.FillTableInfo(bytes.data(), bytes.size(), 2, true), 1);
    EXPECT_EQ(word(696 + 256 * 2), -1);

    // The chair is passed in at offset 12. The first card's word ends at 104 + 4 = 108, so 107
    // bytes are refused.
    std::vector<uint8_t> body(108, 0);
    const int32_t chair = 2;
    std::memcpy(body.data() + 12, &chair, 4);
    EXPECT_EQ(logic.FillChairCards(body.data(), 107), 0);
    ASSERT_EQ(logic.FillChairCards(body.data(), body.size()), 1);
    int32_t first = 0;
    std::memcpy(&first, body.data() + 104, 4);
    EXPECT_EQ(first, logic.GetFirstCardOf(2));
    int32_t type = 0;
    std::memcpy(&type, body.data() + 80, 4);
    EXPECT_EQ(type, 1);
}

// With no chair holding cards every walk ends after one round and leaves the turn.
TEST(CardTable, TurnWalksEndWhenNoChairHoldsCards)
{
    Table table(6);
    table.logic.SetTurn(2);
    EXPECT_EQ(table.logic.AdvanceTurn(), 2);
    EXPECT_EQ(table.logic.FindNextChairWithCards(2), -1);

    CManualClock clock;
    // PassTurn must end the same way here and leave done at 0.
    CProbe<CSheddingLogic> shed(1, -1, 1, 4, 0, 0, 3, CardTableConfig{}, MakeServices(&clock));
    shed.SetTurn(3);
    int32_t done = 0;
    EXPECT_EQ(shed.PassTurn(done), 3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(shed.AdvanceTurn(), 3);
}
