/*
 * Checks the money side of CTableLogic: clamped losses, fees, loss limits, splits, stakes and
 * level steps, then one deposit game from start to result records. The first test replays fixture
 * lines, each a kind followed by its inputs and expected numbers; the others use cases written out
 * here. A Table owns the clock and the logic under test. Where a player is needed, the user is
 * inserted and then seated, and stakes and params are set before the call being checked.
 */
#include "table_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace
{
using CProbeTable = CProbe<CTableLogic>;

// A failed read leaves 0, so a line that is too short gives zeros, not an error. Calls on one
// stream must follow the order of the fields in the line.
std::vector<int32_t> ReadInts(std::istream& in, int n)
{
    std::vector<int32_t> values(static_cast<size_t>(n));
    for (int32_t& v : values)
        in >> v;
    return values;
}

std::string Show(const std::vector<int32_t>& values)
{
    std::string text;
    for (const int32_t v : values)
        text += std::to_string(v) + " ";
    return text;
}

struct Table
{
    // Declared before logic, which is built with a pointer to it: members are constructed in this
    // order and destroyed in reverse, so the clock outlives the logic.
    CManualClock clock;
    CProbeTable logic;
    Table(int32_t chairs, int32_t options = 0)
        : logic(1, -1, 1, chairs, options, 0, 3, MakeServices(&clock))
    {
    }
};
} // namespace

// Cases computed by a reference in doubles with C-style integer division.
TEST(Settlement, MatchesTheReference)
{
    const std::vector<std::string> lines = ReadFixtureLines("settlement.txt");
    ASSERT_GT(lines.size(), 1000u);
    for (const std::string& line : lines)
    {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "clamp")
        {
            int n = 0, own = 0;
            in >> n >> own;
            const auto deposits = ReadInts(in, n);
            auto changes = ReadInts(in, n);
            const auto expected = ReadInts(in, n);
            Table table(n, own ? table::OPT_OWN_DEPOSIT_LIMIT : 0);
            const int32_t sum = table.logic.ClampLosses(deposits.data(), changes.data());
            EXPECT_EQ(Show(changes), Show(expected));
            EXPECT_EQ(sum, SumInts(expected.data(), n));
        }
        else if (kind == "fee6" || kind == "fee1")
        {
            int n = 0, unit = 0;
            in >> n >> unit;
            Table table(n);
            std::vector<int32_t> deposits(static_cast<size_t>(n), 0);
            // Only fee1 lines carry deposits, between the unit and the changes; for fee6 the
            // players are seated with 0.
            if (kind == "fee1")
                deposits = ReadInts(in, n);
            auto changes = ReadInts(in, n);
            const auto expected = ReadInts(in, n);
            const auto expectedFees = ReadInts(in, n);
            for (int c = 0; c < n; ++c)
            {
                table.logic.InsertUser(MakeUser(c + 1, 0, deposits[static_cast<size_t>(c)]));
                table.logic.SeatPlayer(c, c + 1);
            }
            // Param 7 chooses the kind of fee, and the unit goes to param 3 for kind 6 or param 8
            // for kind 1.
            table.logic.SetParam(7, kind == "fee6" ? 6 : 1);
            table.logic.SetParam(kind == "fee6" ? 3 : 8, unit);
            std::vector<int32_t> fees(static_cast<size_t>(n), 0);
            const int32_t total = table.logic.DeductFee(changes.data(), fees.data());
            EXPECT_EQ(Show(changes), Show(expected));
            EXPECT_EQ(Show(fees), Show(expectedFees));
            EXPECT_EQ(total, SumInts(expectedFees.data(), n));
        }
        else if (kind == "limit")
        {
            int32_t amount, stake, deposit, maxLoss, percent, loss, fee;
            in >> amount >> stake >> deposit >> maxLoss >> percent >> loss >> fee;
            Table table(1);
            table.logic.InsertUser(MakeUser(1, 0, deposit));
            table.logic.SeatPlayer(0, 1);
            table.logic.SetStake(stake);
            table.logic.SetParam(4, maxLoss);
            table.logic.SetParam(5, percent);
            int32_t gotFee = 0;
            EXPECT_EQ(table.logic.LimitLoss(0, amount, gotFee), loss);
            EXPECT_EQ(gotFee, fee);
        }
        else if (kind == "split")
        {
            int n = 0;
            in >> n;
            const auto teams = ReadInts(in, n);
            int32_t chair, payer, amount, expected;
            in >> chair >> payer >> amount >> expected;
            Table table(n);
            for (int c = 0; c < n; ++c)
                table.logic.SetTeam(c, teams[static_cast<size_t>(c)]);
            EXPECT_EQ(table.logic.SplitAmount(chair, payer, amount), expected);
        }
        else if (kind == "level")
        {
            int32_t score, unit, expected;
            in >> score >> unit >> expected;
            EXPECT_EQ(GetLevelIndex(score, unit), expected);
        }
        else if (kind == "stake")
        {
            int32_t smallest, step, expected;
            in >> smallest >> step >> expected;
            const int32_t deposits[2] = {2147483647, smallest};
            EXPECT_EQ(StakeFromMinDeposit(deposits, step, 2), expected);
        }
        else
            ADD_FAILURE() << "unknown case " << kind;
    }
}

TEST(Settlement, LevelsStakesAndFees)
{
    struct LevelCase
    {
        int32_t score, unit, level;
    };
    // The unit scales the steps: 173279 / 2 is 86639 and stays at level 18, while 173280 / 2 is
    // 86640 and reaches 19. A score of 999999 stays at 19, and a negative one gives level 0.
    for (const LevelCase& c : std::vector<LevelCase>{{0, 1, 0},
                                                     {-3, 1, 0},
                                                     {9, 1, 0},
                                                     {10, 1, 1},
                                                     {86640, 1, 19},
                                                     {999999, 1, 19},
                                                     {173279, 2, 18},
                                                     {173280, 2, 19}})
        EXPECT_EQ(GetLevelIndex(c.score, c.unit), c.level) << c.score;
    struct StakeCase
    {
        int32_t smallest, stake;
    };
    // The cases fit a hundredth of the smallest deposit, lowered to a power of two and at least 1:
    // 399 gives 3 and then 2, 400 gives 4. The deposits 100000 and 5000 must not matter.
    for (const StakeCase& c :
         std::vector<StakeCase>{{50, 1}, {199, 1}, {399, 2}, {400, 4}, {1600, 16}})
    {
        const int32_t deposits[3] = {c.smallest, 100000, 5000};
        EXPECT_EQ(StakeFromMinDeposit(deposits, -1, 3), c.stake) << c.smallest;
    }
    struct FeeCase
    {
        int32_t unit, won, fee;
    };
    // Fractions are cut: 20001 at 2 percent is 400.02 and costs 400, 100001 at 5 percent costs
    // 5000. The unit moves the rate, so 10000 costs 100 at unit 1 but 500 at unit 10.
    for (const FeeCase& c : std::vector<FeeCase>{{1, 100, 0},
                                                 {1, 101, 1},
                                                 {1, 10000, 100},
                                                 {1, 10001, 100},
                                                 {1, 20001, 400},
                                                 {1, 100001, 5000},
                                                 {10, 10000, 500},
                                                 {10, 20001, 1000}})
    {
        Table table(1);
        table.logic.SetParam(7, 6);
        table.logic.SetParam(3, c.unit);
        int32_t change = c.won;
        int32_t fee = 0;
        EXPECT_EQ(table.logic.DeductFee(&change, &fee), c.fee) << c.won;
        EXPECT_EQ(change, c.won - c.fee);
    }

    // A fixed fee: a chair that cannot afford it pays nothing (never a negative fee) and the
    // winners cover what is missing.
    Table fixed(2);
    fixed.logic.InsertUser(MakeUser(1, 0, 100));
    fixed.logic.SeatPlayer(0, 1);
    fixed.logic.InsertUser(MakeUser(2, 0, 0));
    fixed.logic.SeatPlayer(1, 2);
    fixed.logic.SetParam(7, 1);
    fixed.logic.SetParam(8, 50);
    // Chair 0 holds 100 and loses 300, so its fee of 50 falls to chair 1, which pays 100 and keeps
    // 400 of its 500.
    int32_t changes[2] = {-300, 500};
    int32_t fees[2] = {};
    EXPECT_EQ(fixed.logic.DeductFee(changes, fees), 100);
    EXPECT_EQ(changes[0], -300);
    EXPECT_EQ(fees[0], 0);
    EXPECT_EQ(changes[1], 400);
    EXPECT_EQ(fees[1], 100);
}

TEST(Settlement, BaseScoreFromTheLowestPlayer)
{
    Table table(4);
    for (int c = 0; c < 4; ++c)
    {
        table.logic.InsertUser(MakeUser(c + 1, c == 2 ? 100 : 5000, 0));
        table.logic.SeatPlayer(c, c + 1);
    }
    // The lowest score, 100 on chair 2, gives 5; a nonzero argument such as 7 is taken as it is.
    EXPECT_EQ(table.logic.CalcBaseScore(0), 5);
    EXPECT_EQ(table.logic.CalcBaseScore(7), 7);
}

TEST(Settlement, GuardsAgainstZeroAndOverflow)
{
    Table table(4);
    // With all four chairs on team 0 there is no opponent to share the amount, so the split must
    // return 0 instead of dividing by zero.
    for (int c = 0; c < 4; ++c)
        table.logic.SetTeam(c, 0);
    EXPECT_EQ(table.logic.SplitAmount(1, 0, 100), 0);
    table.logic.InsertUser(MakeUser(1, 0, 2000000000));
    table.logic.SeatPlayer(0, 1);
    // Three stakes of 2000000000 make 6000000000, beyond int32_t. The loss is expected to stop at
    // the deposit, and the fee is 50 percent of that loss.
    table.logic.SetStake(2000000000);
    table.logic.SetParam(5, 50);
    int32_t fee = 0;
    EXPECT_EQ(table.logic.LimitLoss(0, -3, fee), -2000000000);
    EXPECT_EQ(fee, 1000000000);
    // The changes add up to 3999999999, which int32_t cannot hold; the check must reject them and
    // clear the changes.
    int32_t changes[4] = {2000000000, 2000000000, -1, 0};
    int32_t fees[4] = {};
    EXPECT_EQ(table.logic.CheckBalance(changes, fees, 0), 0);
    EXPECT_EQ(changes[0], 0);
}

TEST(Settlement, SettlesADepositGame)
{
    Table table(4);
    for (int c = 0; c < 4; ++c)
    {
        table.logic.InsertUser(MakeUser(c + 1, 100, c == 3 ? 150 : 1000));
        table.logic.SeatPlayer(c, c + 1);
        table.logic.SetChairFlags(c, 4);
    }
    int32_t bad = -1;
    ASSERT_EQ(table.logic.StartGame(bad, 10, 100, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 100000), 1);
    EXPECT_EQ(table.logic.GetStake(), 10);
    EXPECT_EQ(table.logic.GetBaseScore(), 2);
    // The multipliers sum to zero. Times the base score 2 they give 6 and -2 points, times the
    // stake 10 they give 30 and -10 of deposit.
    const int32_t multipliers[4] = {3, -1, -1, -1};
    for (int c = 0; c < 4; ++c)
        table.logic.SetChairMultiplier(c, multipliers[c]);
    std::vector<uint8_t> record(static_cast<size_t>(table.logic.GetResultInfoSize()), 0);
    EXPECT_EQ(table.logic.FillResultInfo(record.data(), record.size() - 1, 0, 0), 0);
    LevelTitleMap titles;
    LevelTitleRecord title{};
    std::strcpy(title.title, "A very long level title");
    // 106 is chair 0's score after the game, 100 + 6, so the title is filed under its new level.
    titles[GetLevelIndex(106, 1)] = title;
    ASSERT_EQ(table.logic.SettleGame(record.data(), record.size(), 0, 0, false, titles), 1);
    ResultHead head{};
    // The record may be shorter than a ResultHead, so it is laid over a zeroed buffer of full
    // size; it must not be longer, or the copy would run past the end.
    std::vector<uint8_t> full(sizeof(ResultHead), 0);
    std::copy(record.begin(), record.end(), full.begin());
    ASSERT_TRUE(ReadResultHead(full.data(), full.size(), head));
    EXPECT_EQ(head.chairCount, 4);
    EXPECT_EQ(head.scoreChange[0], 6);
    EXPECT_EQ(head.scoreChange[1], -2);
    EXPECT_EQ(head.depositChange[0], 30);
    EXPECT_EQ(head.depositChange[3], -10);
    EXPECT_EQ(head.levelAfter[0], GetLevelIndex(106, 1));
    EXPECT_EQ(table.logic.GetChairPlayer(0)->score, 106);
    EXPECT_EQ(table.logic.GetChairPlayer(0)->deposit, 1030);
    EXPECT_EQ(table.logic.GetChairPlayer(3)->deposit, 140);
    EXPECT_EQ(std::string(head.levelTitles[0]), "A very long lev");
    EXPECT_EQ(std::string(head.levelTitles[1]), "");
    EXPECT_EQ(head.nextStake, 10);

    GameResultSummary summary{};
    summary.flags = 0x80;
    ChairResultRecord entries[8] = {};
    // The clock counts milliseconds: 125000 make 125 seconds, and the minutes round down to 2.
    table.clock.Advance(125000);
    ASSERT_EQ(table.logic.PrepareResultRecords(head, 0, 0, 77, summary, entries), 1);
    EXPECT_EQ(summary.flags, 0x80);
    EXPECT_EQ(summary.value, 77);
    EXPECT_EQ(entries[0].win, 1);
    EXPECT_EQ(entries[1].loss, 1);
    EXPECT_EQ(entries[2].secondsPlayed, 125);
    EXPECT_EQ(entries[2].minutesPlayed, 2);
    // Score and deposit were already changed by SettleGame, as checked above; this call is
    // expected to bring the minutes into the player's total.
    table.logic.AddResultTotals(entries);
    EXPECT_EQ(table.logic.GetChairPlayer(1)->minutesPlayed, 2);
}
