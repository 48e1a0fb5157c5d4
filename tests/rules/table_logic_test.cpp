/*
 * Exercises the base table without a card game on top: walking round the chairs, starting and
 * resetting games, seating and removing users, timing turns and writing the table record. Tests
 * that start a game seat users first, since StartGame refuses an empty chair. Time is moved by
 * advancing a manual clock, and banker and dice come from an engine with a given seed, so results
 * can be stated exactly or compared between runs.
 */
#include "table_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace
{
using CProbeTable = CProbe<CTableLogic>;

// A table with its own clock and id source. Both stand before logic because its constructor
// argument calls Services, which hands out their addresses; declared later, they would not be
// built yet.
struct Table
{
    CManualClock clock;
    CCountingIds ids;
    CProbeTable logic;
    explicit Table(int32_t chairs, uint32_t seed = 7)
        : logic(3, -1, 1, chairs, 0, 0, 3, Services(seed))
    {
    }
    TableServices Services(uint32_t seed)
    {
        TableServices services = MakeServices(&clock, seed);
        services.ids = &ids;
        return services;
    }
};

// Returns StartGame's code, 1 for success, while bad receives the chair at fault. The limits go in
// the second, twelfth and thirteenth places after bad.
int32_t Start(CTableLogic& logic, int32_t& bad, int32_t minScore = 0, int32_t maxScore = 100000,
              int32_t minDeposit = 0)
{
    return logic.StartGame(bad, 1, minDeposit, 0, 0, 0, 0, 0, 0, 0, 0, 0, minScore, maxScore);
}
} // namespace

TEST(TableLogic, ChairWalks)
{
    struct Case
    {
        int32_t chairs, chair, next, prev;
    };
    // Next means one chair down and previous one chair up, both wrapping: with six chairs, next
    // after 0 is 5. A chair outside the table gives -1.
    for (const Case& c : std::vector<Case>{{6, 0, 5, 1},
                                           {6, 5, 4, 0},
                                           {4, 0, 3, 1},
                                           {4, 3, 2, 0},
                                           {6, -1, -1, -1},
                                           {6, 6, -1, -1}})
    {
        Table table(c.chairs);
        EXPECT_EQ(table.logic.GetNextChair(c.chair), c.next) << c.chairs << " " << c.chair;
        EXPECT_EQ(table.logic.GetPrevChair(c.chair), c.prev) << c.chairs << " " << c.chair;
    }
    Table table(6);
    for (int32_t c = 0; c < 6; ++c)
        table.logic.SetTeam(c, c % 2);
    // Even chairs are team 0 and odd ones team 1. Walking down from 0, chair 5 is the first
    // opponent and chair 4 the first teammate.
    EXPECT_EQ(table.logic.FindNextTeammate(0, 0), 4);
    EXPECT_EQ(table.logic.FindNextOpponent(0, 0), 5);
    EXPECT_EQ(table.logic.CountTeams(), 2);
    EXPECT_EQ(table.logic.CountTeamMembers(1), 3);
    EXPECT_EQ(table.logic.CountTeamMembers(9), 0);
    for (int32_t c = 0; c < 6; ++c)
        table.logic.SetTeam(c, 0);
    EXPECT_EQ(table.logic.FindNextOpponent(2, 0), -1);
    EXPECT_EQ(table.logic.FindNextTeammate(2, 1), -1);
    EXPECT_EQ(table.logic.FindNextTeammate(8, 0), -1);
}

TEST(TableLogic, CounterStopsAtTheCap)
{
    Table table(6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.logic.IncrementChairCount(2), 1);
    // The cap of 3 is reached, so the call returns 0 and the counter stays at 3.
    EXPECT_EQ(table.logic.IncrementChairCount(2), 0);
    EXPECT_EQ(table.logic.GetChairCounter(2), 3);
    EXPECT_EQ(table.logic.IncrementChairCount(6), 0);
    EXPECT_EQ(table.logic.IncrementChairCount(-1), 0);
}

TEST(TableLogic, StartChecksComeBeforeAnyChange)
{
    struct Case
    {
        const char* what;
        int32_t emptyChair, lowScoreChair, highScoreChair, lowDepositChair;
        int32_t code, badChair;
    };
    // In the low row chair 0 scores too high and chair 3 too low, yet chair 3 is reported: the low
    // limit is checked for all chairs before the high one. A score of 5 is below 10, 900 is above
    // 800, and a deposit of 10 is below 100.
    const std::vector<Case> cases = {
        {"empty", 2, -1, -1, -1, table::ERR_CHAIR_EMPTY, 2},
        {"empty first", 1, 3, -1, -1, table::ERR_CHAIR_EMPTY, 1},
        {"deposit", -1, 3, -1, 1, table::ERR_DEPOSIT_LOW, 1},
        {"low", -1, 3, 0, -1, table::ERR_SCORE_LOW, 3},
        {"high", -1, -1, 0, -1, table::ERR_SCORE_HIGH, 0},
        {"fine", -1, -1, -1, -1, 1, -1},
    };
    for (const Case& c : cases)
    {
        Table table(4);
        for (int32_t chair = 0; chair < 4; ++chair)
        {
            if (chair == c.emptyChair)
                continue;
            const int32_t score =
                chair == c.lowScoreChair ? 5 : (chair == c.highScoreChair ? 900 : 50);
            table.logic.InsertUser(
                MakeUser(10 + chair, score, chair == c.lowDepositChair ? 10 : 500));
            table.logic.SeatPlayer(chair, 10 + chair);
            table.logic.SetChairFlags(chair, 4);
        }
        int32_t bad = -1;
        EXPECT_EQ(Start(table.logic, bad, 10, 800, 100), c.code) << c.what;
        EXPECT_EQ(bad, c.badChair) << c.what;
        if (c.code != 1)
        {
            EXPECT_EQ(table.logic.GetGamesCounter(), 0) << c.what;
            EXPECT_EQ(table.logic.GetStatus(), 0) << c.what;
            EXPECT_EQ(table.logic.GetBaseScore(), 0) << c.what;
            EXPECT_EQ(table.logic.GetParam(12), 0) << c.what;
            EXPECT_EQ(table.logic.GetTurnChair(), -1) << c.what;
            EXPECT_TRUE(table.logic.GetGameId().empty()) << c.what;
            continue;
        }
        EXPECT_EQ(table.logic.GetGamesCounter(), 1);
        EXPECT_TRUE(table.logic.IsPlaying());
        EXPECT_EQ(table.logic.GetTurnChair(), table.logic.GetBankerChair());
        EXPECT_EQ(table.logic.GetTeam(3), 3);
        EXPECT_EQ(table.logic.GetParam(12), 10);
        EXPECT_EQ(table.logic.GetParam(11), 0);
        EXPECT_EQ(table.logic.GetStake(), 4);
        EXPECT_EQ(table.logic.GetBaseScore(), 3);
        EXPECT_EQ(table.logic.GetGameId().size(), 30u);
        EXPECT_EQ(table.ids.m_made, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(table.logic.GetDie(i) >= 1 && table.logic.GetDie(i) <= 6);
    }
}

TEST(TableLogic, OneEngineSeededOnce)
{
    std::vector<int32_t> first, second, other;
    for (uint32_t seed : {11u, 11u, 12u})
    {
        Table table(6, seed);
        SeatEveryone(table.logic, 50, 0);
        // The first run with seed 11 finds first still empty and fills it; the second run
        // therefore goes to second.
        std::vector<int32_t>& draws = seed == 12 ? other : (first.empty() ? first : second);
        for (int game = 0; game < 20; ++game)
        {
            int32_t bad = -1;
            ASSERT_EQ(Start(table.logic, bad), 1);
            // Packs banker and two dice into one number: banker 4 with dice 2 and 6 gives 426.
            draws.push_back(table.logic.GetBankerChair() * 100 + table.logic.GetDie(0) * 10 +
                            table.logic.GetDie(3));
            table.clock.Advance(1000);
            table.logic.EndGame(ResultHead{}, 0);
        }
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    Table table(4);
    SeatEveryone(table.logic, 50, 0);
    TableServices services = MakeServices(&table.clock);
    // Without a fixed seed and the counting id source the id cannot be foreseen, so only its form
    // is checked: 30 lower-case hex digits.
    services.seeded = false;
    CTableLogic free(1, -1, 1, 4, 0, 0, 3, services);
    SeatEveryone(free, 50, 0);
    int32_t bad = -1;
    ASSERT_EQ(Start(free, bad), 1);
    const std::string id = free.GetGameId();
    ASSERT_EQ(id.size(), 30u);
    for (const char ch : id)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch)) &&
                    !std::isupper(static_cast<unsigned char>(ch)));
}

TEST(TableLogic, ResetsKeepOrDropWhatTheySay)
{
    Table table(6);
    SeatEveryone(table.logic, 50, 0);
    int32_t bad = -1;
    ASSERT_EQ(Start(table.logic, bad), 1);
    const int32_t banker = table.logic.GetBankerChair();
    // With false the game ends but users, seats, banker and games counter stay; with true the
    // users go too, the counter returns to 0 and teams to -1.
    table.logic.Reset(false);
    EXPECT_EQ(table.logic.CountUsers(), 6u);
    EXPECT_NE(table.logic.GetChairPlayer(5), nullptr);
    EXPECT_EQ(table.logic.GetBankerChair(), banker);
    EXPECT_EQ(table.logic.GetGamesCounter(), 1);
    EXPECT_FALSE(table.logic.IsPlaying());
    EXPECT_EQ(table.logic.GetTurnChair(), -1);
    table.logic.Reset(true);
    EXPECT_EQ(table.logic.CountUsers(), 0u);
    EXPECT_EQ(table.logic.GetChairPlayer(5), nullptr);
    EXPECT_EQ(table.logic.GetGamesCounter(), 0);
    EXPECT_EQ(table.logic.GetTeam(0), -1);
}

TEST(TableLogic, RemovingAUserClearsEveryReference)
{
    Table table(4);
    SeatEveryone(table.logic, 50, 0);
    auto looker = MakeUser(77, 0, 0);
    // The flag has to be set before InsertUser takes the pointer over, because looker is empty
    // after the move.
    looker->lookerOn = 1;
    table.logic.InsertUser(std::move(looker));
    ASSERT_TRUE(table.logic.AddLookerOn(0, 77));
    ASSERT_TRUE(table.logic.AddLookerOn(2, 77));
    EXPECT_TRUE(table.logic.IsLookerOn(77));
    EXPECT_FALSE(table.logic.IsPlayer(77));
    EXPECT_NE(table.logic.FindPlayer(101), nullptr);
    EXPECT_EQ(table.logic.FindLookerOn(101), nullptr);

    // Chair 1 holds user 101. Removing the user must also free the seat, which the start below
    // confirms by naming chair 1 as empty.
    EXPECT_EQ(table.logic.RemoveUser(101, 3), 1);
    EXPECT_EQ(table.logic.GetChairPlayer(1), nullptr);
    EXPECT_FALSE(table.logic.IsPlayer(101));
    int32_t bad = -1;
    EXPECT_EQ(Start(table.logic, bad), table::ERR_CHAIR_EMPTY);
    EXPECT_EQ(bad, 1);

    // With false the looker-on leaves all chairs but stays known to the table; with true the user
    // record goes as well.
    EXPECT_EQ(table.logic.RemoveLookerOn(77, false), 1);
    EXPECT_EQ(table.logic.CountLookersOn(0), 0u);
    EXPECT_EQ(table.logic.CountLookersOn(2), 0u);
    EXPECT_TRUE(table.logic.IsLookerOn(77));
    table.logic.AddLookerOn(1, 77);
    EXPECT_EQ(table.logic.RemoveLookerOn(77, true), 1);
    EXPECT_EQ(table.logic.CountLookersOn(1), 0u);
    EXPECT_FALSE(table.logic.IsLookerOn(77));
    EXPECT_EQ(table.logic.CountUsers(), 3u);
    EXPECT_EQ(table.logic.RemoveUser(55, 9), 0);
    EXPECT_EQ(table.logic.GetUserValue(100), 0);
    table.logic.GetChairPlayer(0)->value10 = 42;
    EXPECT_EQ(table.logic.GetUserValue(100), 42);
}

TEST(TableLogic, TurnClockAndGraces)
{
    Table table(4);
    SeatEveryone(table.logic, 50, 0);
    int32_t bad = -1;
    ASSERT_EQ(Start(table.logic, bad), 1);
    const int32_t first = table.logic.GetTurnChair();
    const int32_t next = table.logic.GetNextChair(first);
    table.clock.Advance(2500);
    // The turn is 2.5 seconds old. A grace of 2 seconds has run out, so next acts for the chair
    // whose turn it is; a grace of 3 has not, and next stays itself.
    EXPECT_EQ(table.logic.GetActingChair(next, 2), first);
    EXPECT_EQ(table.logic.GetActingChair(next, 3), next);
    EXPECT_EQ(table.logic.GetActingChair(first, 1), first);
    EXPECT_EQ(table.logic.SetTurnChair(next), next);
    EXPECT_EQ(table.logic.GetTurnTimeTotal(first), 2500);
    // Setting the same chair or an invalid one leaves the turn in place. Time is charged to the
    // chair that gives up the turn, so first gets 2500 ms and next only the 400 that follow.
    EXPECT_EQ(table.logic.SetTurnChair(next), next);
    EXPECT_EQ(table.logic.SetTurnChair(9), next);
    table.clock.Advance(400);
    table.logic.SetTurnChair(first);
    EXPECT_EQ(table.logic.GetTurnTimeTotal(next), 400);
    // 2900 ms have passed since the start, inside 3 seconds but outside 2; a grace of 0 gives
    // none.
    EXPECT_TRUE(table.logic.IsInStartGrace(3));
    EXPECT_FALSE(table.logic.IsInStartGrace(2));
    EXPECT_FALSE(table.logic.IsInStartGrace(0));

    Table idle(4);
    idle.logic.SetJoinTick(1, idle.clock.GetTick());
    idle.clock.Advance(1500);
    // A recent join is not enough; reserved word 2 must be set as well. Then 1500 ms fit into 2
    // seconds but not into 1. Chair 0, given no join tick here, and chair 7, outside the table,
    // stay false.
    EXPECT_FALSE(idle.logic.IsChairInJoinGrace(1, 2));
    idle.logic.SetReservedWord(2, 1);
    EXPECT_TRUE(idle.logic.IsChairInJoinGrace(1, 2));
    EXPECT_FALSE(idle.logic.IsChairInJoinGrace(1, 1));
    EXPECT_FALSE(idle.logic.IsChairInJoinGrace(0, 2));
    EXPECT_FALSE(idle.logic.IsChairInJoinGrace(7, 2));
}

TEST(TableLogic, TableRecordAndListHelpers)
{
    Table table(6);
    SeatEveryone(table.logic, 50, 0);
    int32_t bad = -1;
    ASSERT_EQ(Start(table.logic, bad), 1);
    std::vector<uint8_t> bytes(444, 0xCD);
    // One byte less than the record needs is refused, and the buffer keeps its fill.
    EXPECT_EQ(table.logic.FillTableInfo(bytes.data(), 443, 0, false), 0);
    EXPECT_EQ(bytes[0], 0xCD);
    table.clock.Advance(250);
    ASSERT_EQ(table.logic.FillTableInfo(bytes.data(), bytes.size(), 0, false), 1);
    auto word = [&](size_t offset)
    {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    EXPECT_EQ(word(0), -1);
    EXPECT_EQ(word(8), 6);
    EXPECT_EQ(word(16), 3);
    EXPECT_EQ(word(124), 1);
    EXPECT_EQ(word(128), table.logic.GetBankerChair());
    EXPECT_EQ(word(180), 1);
    EXPECT_EQ(word(184), table.logic.GetTurnChair());
    EXPECT_EQ(word(424), 250);
    EXPECT_EQ(word(436), 0);

    const int32_t list[] = {-1, 5, -1, 105, 5, -2};
    // Negative entries are not cards: both -1 and -2 are skipped, leaving 5, 105 and 5.
    EXPECT_EQ(CountValid(list, 6), 3);
    EXPECT_EQ(CountValid(list, 2), 1);
    EXPECT_EQ(FirstValid(list, 6), 5);
    EXPECT_EQ(FirstValid(list, 1), -1);
    // Repeated -1 is no duplicate, but the fifth entry repeats 5. SumInts, by contrast, adds
    // negatives too: -1 + 5 - 1 + 105 is 108.
    EXPECT_EQ(HasNoDuplicates(list, 4), 1);
    EXPECT_EQ(HasNoDuplicates(list, 5), 0);
    EXPECT_EQ(SumInts(list, 4), 108);
    int32_t filled[3] = {1, 2, 3};
    EXPECT_EQ(FillMinusOne(filled, 2), -1);
    EXPECT_EQ(filled[1], -1);
    EXPECT_EQ(filled[2], 3);
    const int32_t words[] = {6, 7, 4};
    // In binary the words are 110, 111 and 100: all have bit 4, but the last lacks bit 2.
    EXPECT_TRUE(AllChairsHave4(words, 3));
    EXPECT_FALSE(AllChairsHave2(words, 3));
    EXPECT_TRUE(AnyChairHas(words, 3, 3));
}
