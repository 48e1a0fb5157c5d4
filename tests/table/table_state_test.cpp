#include "table_test_support.h"

#include "table/table_state.h"

#include <gtest/gtest.h>

namespace
{
// Game state offsets, written down from the record's table.
constexpr size_t kHandCounter = 0, kRoundCount = 4, kBaseScore = 12, kTurnChair = 16, kStatus = 20,
                 kFirstDeal = 24, kTurnTime = 36, kForcedLimit = 40, kDelegatedTime = 44,
                 kFlag4000 = 52, kTrickPlays = 56, kLastPlayChair = 60, kLastPlayCards = 68;
constexpr size_t kBanker = kSix ? 768 : 832;
constexpr size_t kChairRecords = kSix ? 776 : 840;
constexpr size_t kPayTime = kSix ? 940 : 956;
constexpr size_t kDeclaration = kSix ? 1020 : 1016;
constexpr size_t kPayState = kSix ? 1044 : 1032;
constexpr size_t kReturnState = kSix ? 1068 : 1048;
constexpr size_t kChairLevel = 22; // in a 24-byte chair record

// Start record offsets.
constexpr size_t kStartSize = kSix ? 468 : 412;
constexpr size_t kStartHand = 0, kStartBase = 8, kStartTurn = 12, kStartBanker = 16,
                 kStartTurnTime = 32, kStartForced = 36, kStartRound = 52;
constexpr size_t kStartStatus = kSix ? 304 : 288;
constexpr size_t kStartDeclaration = kSix ? 396 : 364;
constexpr size_t kStartPay = kSix ? 420 : 380;

struct Recorded
{
    const char* name;
    int32_t status;
    int32_t trickPlays;
    int32_t banker;
    std::vector<int32_t> declaration;
    std::vector<int32_t> pay;
    std::vector<int32_t> ret;
    // Expected answers.
    bool idle;
    bool playing;
    // jingong, huangong, bao, xuanhuangong, xuangong, fengong
    std::vector<bool> waiting;
    bool newTrick;
    int expectedBanker;
    int ownDeclaration;
    std::vector<int> dueToReturn;
};

std::vector<int32_t> PerChair(std::initializer_list<int32_t> six,
                              std::initializer_list<int32_t> four)
{
    return kSix ? std::vector<int32_t>(six) : std::vector<int32_t>(four);
}

CBytes RecordedState(const Recorded& r)
{
    CBytes bytes(kStateSize);
    bytes.Int(kHandCounter, 3)
        .Int(kRoundCount, 2)
        .Int(kBaseScore, 50)
        .Int(kTurnChair, 1)
        .Int(kStatus, r.status)
        .Int(kFirstDeal, 2)
        .Int(kTurnTime, 18)
        .Int(kForcedLimit, 4)
        .Int(kDelegatedTime, 2)
        .Int(kFlag4000, 1)
        .Int(kTrickPlays, r.trickPlays)
        .Int(kLastPlayChair, r.trickPlays == 0 ? -1 : 3)
        .Int(kBanker, r.banker)
        .Byte(kPayTime, 10);
    for (int chair = 0; chair < kChairs; ++chair)
    {
        bytes.Int(kChairRecords + 24 * chair, chair)
            .Byte(kChairRecords + 24 * chair + kChairLevel, 2);
        bytes.Int(kDeclaration + 4 * chair, r.declaration[chair]);
        bytes.Int(kPayState + 4 * chair, r.pay[chair]);
        bytes.Int(kReturnState + 4 * chair, r.ret[chair]);
    }
    return bytes;
}

std::vector<Recorded> RecordedStates()
{
    const auto none = PerChair({-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1});
    const auto zero = PerChair({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0});
    const auto chosen = PerChair({0, 1, 0, 3, 0, 3}, {0, 1, 0, 3});
    const auto payDue = PerChair({1, 0, 1, 0, 0, 0}, {1, 0, 0, 0});
    const auto paid = PerChair({2, 0, 3, 0, 0, 0}, {2, 0, 0, 0});
    const auto returnDue = PerChair({0, 1, 0, 2, 0, 1}, {0, 1, 0, 0});
    const std::vector<int> dueChairs = kSix ? std::vector<int>{1, 5} : std::vector<int>{1};
    const bool f = false;
    const bool t = true;
    return {
        {"start of a hand",
         0x40001,
         0,
         2,
         none,
         zero,
         zero,
         f,
         t,
         {f, f, f, f, f, f},
         t,
         2,
         -1,
         {}},
        {"mid-play", 0x101, 2, 2, chosen, zero, zero, f, t, {f, f, f, f, f, f}, f, 2, 0, {}},
        {"end of a hand", 0, 0, 2, chosen, zero, zero, t, f, {f, f, f, f, f, f}, t, 2, 0, {}},
        {"declaration", 0x400000, 0, 1, none, zero, zero, f, f, {f, f, t, f, f, f}, t, 1, -1, {}},
        {"tribute payment",
         0x80001,
         0,
         1,
         chosen,
         payDue,
         zero,
         f,
         t,
         {t, f, f, f, f, f},
         t,
         1,
         0,
         {}},
        {"tribute return",
         0x200001,
         0,
         1,
         chosen,
         paid,
         returnDue,
         f,
         t,
         {f, t, f, f, f, f},
         t,
         1,
         0,
         dueChairs},
        {"choosing a return",
         0x800001,
         0,
         1,
         chosen,
         paid,
         zero,
         f,
         t,
         {f, f, f, t, f, f},
         t,
         1,
         0,
         {}},
        {"choosing a tribute",
         0x1000001,
         0,
         1,
         chosen,
         paid,
         zero,
         f,
         t,
         {f, f, f, f, t, f},
         t,
         1,
         0,
         {}},
        {"splitting tribute",
         0x2000001,
         0,
         1,
         chosen,
         payDue,
         zero,
         f,
         t,
         {f, f, f, f, f, t},
         t,
         1,
         0,
         {}},
        {"resumed game, a chair offline",
         0x4000101,
         1,
         3,
         chosen,
         zero,
         zero,
         f,
         t,
         {f, f, f, f, f, f},
         f,
         3,
         0,
         {}},
        {"banker beyond the table",
         0x101,
         1,
         kChairs,
         chosen,
         zero,
         zero,
         f,
         t,
         {f, f, f, f, f, f},
         f,
         -1,
         0,
         {}},
        {"banker negative",
         0x101,
         1,
         -3,
         chosen,
         zero,
         zero,
         f,
         t,
         {f, f, f, f, f, f},
         f,
         -1,
         0,
         {}},
    };
}

TEST(TableState, ConstructedEmptyWithoutBanker)
{
    CTestContext context;
    CTableState state(context);
    EXPECT_TRUE(state.IsIdle());
    EXPECT_EQ(state.GetRecord().levelChair, -1);
    EXPECT_EQ(state.GetBankerChair(), -1);
    EXPECT_EQ(state.GetForcedMoveCount(), 0);
    EXPECT_EQ(state.IsInfoPanelVisible(), 0);
}

TEST(TableState, QueriesOverRecordedStates)
{
    for (const Recorded& r : RecordedStates())
    {
        SCOPED_TRACE(r.name);
        CTestContext context;
        context.m_nChair = 0;
        CTableState state(context);
        const std::vector<uint8_t> bytes = RecordedState(r).Get();
        ASSERT_TRUE(state.LoadTableStatus(bytes.data(), bytes.size()));
        EXPECT_EQ(state.GetFlags(), r.status);
        EXPECT_EQ(state.IsIdle(), r.idle);
        EXPECT_EQ(state.HasFlags(TS_PLAYING), r.playing);
        EXPECT_EQ(state.IsWaitingJingong(), r.waiting[0]);
        EXPECT_EQ(state.IsWaitingHuangong(), r.waiting[1]);
        EXPECT_EQ(state.IsWaitingBao(), r.waiting[2]);
        EXPECT_EQ(state.IsWaitingXuanHuangong(), r.waiting[3]);
        EXPECT_EQ(state.IsWaitingXuangong(), r.waiting[4]);
        EXPECT_EQ(state.IsWaitingFengong(), r.waiting[5]);
        EXPECT_EQ(state.HasFlags(TS_PLAYER_OFFLINE), (r.status & 0x4000000) != 0);
        EXPECT_EQ(state.HasFlags(TS_PLAYING | TS_WAITING_THROW), (r.status & 0x101) == 0x101);
        EXPECT_EQ(state.IsNewTrick(), r.newTrick);
        EXPECT_EQ(state.GetLastPlayChair(), r.trickPlays == 0 ? -1 : 3);
        EXPECT_EQ(state.GetBankerChair(), r.expectedBanker);
        EXPECT_EQ(state.GetOwnDeclaration(), r.ownDeclaration);
        EXPECT_EQ(state.GetChairsDueToReturn(), r.dueToReturn);
        EXPECT_EQ(state.GetHandCounter(), 3);
        EXPECT_EQ(state.GetBaseScore(), 50);
        EXPECT_EQ(state.GetTurnChair(), 1);
        EXPECT_EQ(state.GetFirstDealChair(), 2);
        EXPECT_EQ(state.GetTurnTimeLimit(), 18);
        EXPECT_EQ(state.GetForcedMoveLimit(), 4);
        EXPECT_EQ(state.GetDelegatedTurnTime(), 2);
        EXPECT_EQ(state.GetFlag4000(), 1);
        EXPECT_EQ(state.GetPhaseTimeLimit(TS_WAITING_THROW), 18);
        EXPECT_EQ(state.GetPhaseTimeLimit(TS_WAITING_JINGONG), 10);
        EXPECT_EQ(state.GetPhaseTimeLimit(TS_WAITING_HUANGONG), 0);
        EXPECT_EQ(state.GetPhaseTimeLimit(TS_WAITING_BAO), 0);
        for (int chair = 0; chair < kChairs; ++chair)
        {
            EXPECT_EQ(state.GetDeclaration(chair), r.declaration[chair]);
            EXPECT_EQ(state.GetPayState(chair), r.pay[chair]);
            EXPECT_EQ(state.GetReturnState(chair), r.ret[chair]);
        }
    }
}

TEST(TableState, TableStatusOnlyAtTheRecordsSize)
{
    CTestContext context;
    CTableState state(context);
    Recorded r = RecordedStates()[1];
    auto bytes = RecordedState(r).Get();
    for (size_t size : {size_t{0}, kStateSize - 1, kStateSize + 1, size_t{24}})
    {
        std::vector<uint8_t> wrong(bytes.begin(), bytes.begin() + std::min(size, kStateSize));
        wrong.resize(size, 0);
        EXPECT_FALSE(state.LoadTableStatus(wrong.data(), wrong.size())) << size;
        EXPECT_TRUE(state.IsIdle());
        EXPECT_EQ(state.GetBankerChair(), -1);
    }
    EXPECT_FALSE(state.LoadTableStatus(nullptr, kStateSize));
    EXPECT_TRUE(state.LoadTableStatus(bytes.data(), bytes.size()));
    EXPECT_EQ(state.GetFlags(), 0x101);
}

TEST(TableState, FlagWriters)
{
    CTestContext context;
    CTableState state(context);
    state.SetFlags(TS_WAITING_DEALOK | TS_PLAYING);
    EXPECT_EQ(state.ClearFlags(TS_WAITING_DEALOK), TS_PLAYING);
    state.SetFlags(state.GetFlags() | TS_PLAYER_OFFLINE);
    EXPECT_TRUE(state.HasFlags(TS_PLAYER_OFFLINE | TS_PLAYING));
    EXPECT_FALSE(state.HasFlags(TS_PLAYER_OFFLINE | TS_WAITING_THROW));
    EXPECT_EQ(state.ClearFlags(TS_PLAYER_OFFLINE | TS_PLAYING), 0);
    EXPECT_TRUE(state.IsIdle());
}

TEST(TableState, TributeWritesIgnoreValuesThatAreNoChair)
{
    CTestContext context;
    context.m_nChair = -1;
    CTableState state(context);
    EXPECT_EQ(state.GetOwnDeclaration(), -1);
    for (int chair : {-1, kChairs, 1000})
    {
        state.SetDeclaration(chair, 1);
        state.SetPayState(chair, 2);
        state.SetReturnState(chair, 2);
        EXPECT_EQ(state.GetDeclaration(chair), -1);
        EXPECT_EQ(state.GetPayState(chair), 0);
        EXPECT_EQ(state.GetReturnState(chair), 0);
    }
    state.SetPayState(kChairs - 1, kTributeSplit);
    state.SetReturnState(0, kTributeDone);
    state.SetDeclaration(1, kDeclaredDa);
    EXPECT_EQ(state.GetPayState(kChairs - 1), 3);
    EXPECT_EQ(state.GetReturnState(0), 2);
    EXPECT_EQ(state.GetDeclaration(1), 1);
}

TEST(TableState, StartOfHandTakesItsFieldsAndKeepsTheRest)
{
    CTestContext context;
    context.m_nChair = 1;
    CTableState state(context);
    CBytes kept(kStateSize);
    kept.Int(kRoundCount, 7).Fill(kLastPlayCards, 3, 42).Int(kTrickPlays, 2);
    ASSERT_TRUE(state.LoadTableStatus(kept.Get().data(), kept.Get().size()));
    state.GetRecord().forcedMoveLimit = 4;
    state.CountForcedMove();
    ASSERT_EQ(state.GetForcedMoveCount(), 1);

    CBytes start(kStartSize);
    start.Int(kStartHand, 4)
        .Int(kStartBase, 30)
        .Int(kStartTurn, 2)
        .Int(kStartBanker, 3)
        .Int(kStartTurnTime, 18)
        .Int(kStartForced, 4)
        .Int(kStartRound, 99)
        .Int(kStartStatus, 0x40001);
    for (int chair = 0; chair < kChairs; ++chair)
    {
        start.Int(kStartDeclaration + 4 * chair, -1);
        start.Int(kStartPay + 4 * chair, chair == 2 ? 1 : 0);
        start.Int(kStartPay + 4 * kChairs + 4 * chair, chair == 3 ? 1 : 0);
    }
    const auto& bytes = start.Get();
    EXPECT_FALSE(state.OnStartGameInfo(bytes.data(), bytes.size() - 1));
    EXPECT_EQ(state.GetHandCounter(), 0);
    ASSERT_TRUE(state.OnStartGameInfo(bytes.data(), bytes.size()));
    EXPECT_EQ(state.GetHandCounter(), 4);
    EXPECT_EQ(state.GetBaseScore(), 30);
    EXPECT_EQ(state.GetTurnChair(), 2);
    EXPECT_EQ(state.GetBankerChair(), 3);
    EXPECT_EQ(state.GetFlags(), 0x40001);
    EXPECT_EQ(state.GetForcedMoveLimit(), 4);
    EXPECT_EQ(state.GetForcedMoveCount(), 0);
    EXPECT_EQ(state.GetOwnDeclaration(), -1);
    EXPECT_EQ(state.GetPayState(2), 1);
    EXPECT_EQ(state.GetChairsDueToReturn(), std::vector<int>{3});
    // The round count and the last play stay as they were.
    EXPECT_EQ(state.GetRecord().roundCount, 7);
    EXPECT_EQ(state.GetRecord().lastPlayCards[2], 42);
    EXPECT_EQ(state.GetRecord().trickPlays, 2);
}

TEST(TableState, ForcedMovesWarnOneShortThenDelegate)
{
    CTestContext context;
    CTableState state(context);
    state.GetRecord().forcedMoveLimit = 2;
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::Warned);
    ASSERT_EQ(context.m_messages.size(), 1u);
    EXPECT_EQ(context.m_messages[0],
              "警告！您已经有1次自动出牌/放弃，再次出现这种情况，系统将接管牌局！！！");
    EXPECT_EQ(context.m_nMessageSeconds, 10);
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::Delegated);
    EXPECT_EQ(context.m_nForced, 1);
    EXPECT_EQ(state.GetForcedMoveCount(), 0);

    // Already delegated: the count stays and nothing more happens.
    state.GetRecord().forcedMoveLimit = 1;
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::AlreadyDelegated);
    EXPECT_EQ(state.GetForcedMoveCount(), 1);
    EXPECT_EQ(context.m_nForced, 1);

    state.GetRecord().forcedMoveLimit = 4;
    state.ResetForcedMoves();
    context.m_bDelegated = false;
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::Counted);
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::Counted);
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::Warned);
    EXPECT_EQ(context.m_messages.back().find("3次") != std::string::npos, true);
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::Delegated);
}

TEST(TableState, LookersOnAndNoLimitNeverCount)
{
    CTestContext context;
    CTableState state(context);
    state.GetRecord().forcedMoveLimit = 0;
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::NotCounted);
    context.m_bLooker = true;
    state.GetRecord().forcedMoveLimit = 1;
    EXPECT_EQ(state.CountForcedMove(), ForcedMove::NotCounted);
    EXPECT_EQ(state.GetForcedMoveCount(), 0);
    EXPECT_TRUE(context.m_messages.empty());
    EXPECT_EQ(context.m_nForced, 0);
}

TEST(TableState, InfoPanelLines)
{
    CTestContext context;
    CTableState state(context);
    state.GetRecord().baseScore = 50;
    EXPECT_TRUE(state.GetInfoPanelLines().empty());
    state.ShowInfoPanelWhenPlaying();
    EXPECT_EQ(state.IsInfoPanelVisible(), 0);

    state.SetFlags(TS_PLAYING | TS_WAITING_THROW);
    state.ShowInfoPanelWhenPlaying();
    EXPECT_EQ(state.IsInfoPanelVisible(), 1);
    auto lines = state.GetInfoPanelLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "基：50分");
    EXPECT_EQ(lines[0].x, 6);
    EXPECT_EQ(lines[0].y, 4);

    state.GetRecord().levelChair = kChairs - 1;
    state.GetRecord().chairRecords[kChairs - 1].level = 14;
    lines = state.GetInfoPanelLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "庄：player" + std::to_string(kChairs - 1));
    EXPECT_EQ(lines[1].y, 24);
    EXPECT_EQ(lines[2].text, "打：Ａ");
    EXPECT_EQ(lines[2].y, 44);

    state.GetRecord().levelChair = kChairs;
    EXPECT_EQ(state.GetInfoPanelLines().size(), 1u);

    state.HideInfoPanel();
    EXPECT_EQ(state.IsInfoPanelVisible(), 0);
    EXPECT_EQ(context.m_nRedraws, 1);
    EXPECT_TRUE(state.GetInfoPanelLines().empty());
}

TEST(TableState, PreviousHandIsAWholeCopy)
{
    CTestContext context;
    CTableState state(context);
    state.GetRecord().baseScore = 77;
    state.SavePreviousRecord();
    state.GetRecord().baseScore = 1;
    EXPECT_EQ(state.GetPreviousRecord().baseScore, 77);
    EXPECT_EQ(state.GetPreviousRecord().levelChair, -1);
}
} // namespace
