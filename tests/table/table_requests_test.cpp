#include "table_test_support.h"

#include "rules/match_model.h"
#include "table/table_requests.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace
{
constexpr int kChairs = kSix ? 6 : 4;
constexpr int kList = kSix ? 20 : 30;
constexpr size_t kCardListSize = kSix ? 100 : 140;
constexpr size_t kCardListFlag = kSix ? 96 : 136;
constexpr size_t kStateSize = kSix ? 1628 : 1612;

constexpr int32_t kUser = 1001, kRoom = 7, kTable = 3, kOwnChair = 2;
const char kMachine[] = "00E04C6A1B2C";

struct Sent
{
    int32_t code;
    std::vector<uint8_t> body;
    bool wait;
};

struct Answer
{
    int sent = 1;
    int32_t result = RC_OK;
    std::vector<uint8_t> reply;
    std::string text;
};

// Records every request and answers from a script (by default: sent, RC_OK, no data).
class CScriptedChannel : public CRequestChannel
{
public:
    int SendRequest(std::string& text, int32_t code, int32_t& length, const void* body,
                    int32_t& result, std::vector<uint8_t>* reply, bool wait) override
    {
        const auto* bytes = static_cast<const uint8_t*>(body);
        m_sent.push_back({code, std::vector<uint8_t>(bytes, bytes + length), wait});
        Answer answer;
        if (!m_script.empty())
        {
            answer = m_script.front();
            m_script.pop_front();
        }
        if (answer.sent == 0)
        {
            result = wait && answer.result == RC_TIMEOUT ? RC_TIMEOUT : RC_DISCONNECTED;
            text = answer.text;
            return 0;
        }
        if (!wait)
            return 1;
        result = answer.result;
        text = answer.text;
        length = static_cast<int32_t>(answer.reply.size());
        if (reply != nullptr)
            *reply = answer.reply;
        return 1;
    }
    RequestHeader GetOwnHeader() override { return {kUser, kRoom, kTable, kOwnChair}; }
    std::string GetMachineIdText() override { return kMachine; }
    int32_t GetChairUserId(int chair) override { return 2000 + chair; }

    std::vector<Sent> m_sent;
    std::deque<Answer> m_script;
};

CBytes Header(size_t size, int32_t user = kUser, int32_t chair = kOwnChair)
{
    CBytes bytes(size);
    bytes.Ints(0, {user, kRoom, kTable, chair});
    return bytes;
}

CBytes TurnBody(size_t size, int32_t user, int32_t chair, int32_t onBehalf)
{
    CBytes bytes = Header(size, user, chair);
    bytes.Ints(16, {onBehalf, kTable, kOwnChair, kUser}).Text(32, kMachine);
    return bytes;
}

CBytes CardList(int32_t chair, std::vector<int32_t> cards, int32_t flag)
{
    CBytes bytes = Header(kCardListSize, kUser, chair);
    bytes.Fill(16, kList, -1).Int(kCardListFlag, flag);
    for (size_t i = 0; i < cards.size(); ++i)
        bytes.Int(16 + 4 * i, cards[i]);
    return bytes;
}

std::vector<int32_t> List(std::initializer_list<int32_t> cards)
{
    std::vector<int32_t> list(kList, -1);
    std::copy(cards.begin(), cards.end(), list.begin());
    return list;
}

struct BodyCase
{
    const char* name;
    std::function<void(CTableRequests&)> send;
    int32_t code;
    bool wait;
    std::vector<uint8_t> body;
};

std::vector<BodyCase> BodyCases()
{
    const auto three = List({5, 106, 52});
    const auto gaps = List({5, -1, 7, -1, -1, 9});
    CBytes play = TurnBody(116, kUser, kOwnChair, 0);
    play.Ints(84, {-1, 0}).Int(100, 3).Ints(104, {5, 106, 52});
    CBytes compacted = TurnBody(116, kUser, kOwnChair, 0);
    compacted.Ints(84, {-1, 0}).Int(100, 3).Ints(104, {5, 7, 9});
    CBytes declared = TurnBody(116, kUser, kOwnChair, 0);
    declared.Ints(84, {12, kOwnChair}).Int(100, 3).Ints(104, {5, 106, 52});
    CBytes pass = TurnBody(96, kUser, kOwnChair, 0);
    CBytes autoPass = TurnBody(96, kUser, kOwnChair, 0);
    autoPass.Int(80, 1);
    CBytes reason = Header(80);
    reason.Text(16, "abcdefghij");
    const std::string longReason(100, 'x');
    CBytes cutReason = Header(80);
    cutReason.Text(16, std::string(63, 'x').c_str());
    const int32_t twoCards[] = {14, 115};
    const int32_t oneCard[] = {51};
    const int32_t tooMany[40] = {};

    return {
        {"table status", [](CTableRequests& r) { r.GetTableStatus(); }, 201140, true,
         Header(32).Get()},
        {"start game",
         [](CTableRequests& r)
         {
             std::string text;
             r.SendStartGame(text);
         },
         201160, true, Header(32).Get()},
        {"ask to see cards", [](CTableRequests& r) { r.SendAskSeeCards(); }, 221050, false,
         Header(32).Get()},
        {"allow to see cards", [](CTableRequests& r) { r.SendAllowSeeCards(555, 1); }, 221052,
         false, Header(40).Ints(16, {555, 1}).Get()},
        {"auction banker", [](CTableRequests& r) { r.SendAuctionBanker(3, 9); }, 221070, true,
         Header(40).Ints(16, {3, 9}).Get()},
        {"play three cards",
         [three](CTableRequests& r)
         {
             std::vector<int32_t> out(kList, -1);
             int next = -1, trick = 0;
             r.SendPlayCards(three.data(), out.data(), next, trick, -1);
         },
         221080, true, play.Get()},
        {"play from a list with gaps",
         [gaps](CTableRequests& r)
         {
             std::vector<int32_t> out(kList, -1);
             int next = -1, trick = 0;
             r.SendPlayCards(gaps.data(), out.data(), next, trick, -1);
         },
         221080, true, compacted.Get()},
        {"play with a declared type",
         [three](CTableRequests& r)
         {
             std::vector<int32_t> out(kList, -1);
             int next = -1, trick = 0;
             r.SendPlayCards(three.data(), out.data(), next, trick, 12);
         },
         221080, true, declared.Get()},
        {"play for a late chair", [](CTableRequests& r) { r.PlayForChair(4 % kChairs); }, 221080,
         false, TurnBody(104, 2000 + 4 % kChairs, 4 % kChairs, 1).Get()},
        {"pass",
         [](CTableRequests& r)
         {
             int next = -1, trick = 0;
             r.SendPass(next, trick, 0);
         },
         223000, true, pass.Get()},
        {"automatic pass by the one-second rule",
         [](CTableRequests& r)
         {
             int next = -1, trick = 0;
             r.SendPass(next, trick, 1);
         },
         223000, true, autoPass.Get()},
        {"pass of another automatic kind",
         [](CTableRequests& r)
         {
             int next = -1, trick = 0;
             r.SendPass(next, trick, 2);
         },
         223000, true, pass.Get()},
        {"pass for a late chair", [](CTableRequests& r) { r.PassForChair(kChairs - 1); }, 223000,
         false, TurnBody(96, 2000 + kChairs - 1, kChairs - 1, 1).Get()},
        {"exit request", [](CTableRequests& r) { r.SendExitRequest("abcdefghij"); }, 400006, false,
         reason.Get()},
        {"exit request with an overlong reason",
         [longReason](CTableRequests& r) { r.SendExitRequest(longReason.c_str()); }, 400006, false,
         cutReason.Get()},
        {"exit answer", [](CTableRequests& r) { r.SendExitAnswer(777, 0); }, 400007, false,
         Header(40).Ints(16, {777, 0}).Get()},
        {"deal acknowledged", [](CTableRequests& r) { r.SendDealOk(); }, 401003, false,
         Header(20).Get()},
        {"pay tribute", [oneCard](CTableRequests& r) { r.SendJingong(oneCard, 1); }, 401004, true,
         CardList(kOwnChair, {51}, 0).Get()},
        {"pay with a count beyond the list",
         [tooMany](CTableRequests& r) { r.SendJingong(tooMany, 99); }, 401004, true,
         CardList(kOwnChair, std::vector<int32_t>(kList, 0), 0).Get()},
        {"pay with a negative count", [oneCard](CTableRequests& r) { r.SendJingong(oneCard, -3); },
         401004, true, CardList(kOwnChair, {}, 0).Get()},
        {"return tribute", [oneCard](CTableRequests& r) { r.SendHuangong(oneCard, 1); }, 401005,
         true, CardList(kOwnChair, {51}, 0).Get()},
        {"delegate", [](CTableRequests& r) { r.SendTuoguan(1); }, 401011, true,
         Header(20).Int(16, 1).Get()},
        {"take delegation back", [](CTableRequests& r) { r.SendTuoguan(0); }, 401011, true,
         Header(20).Get()},
        {"declare", [](CTableRequests& r) { r.SendBao(2); }, 401022, false,
         Header(24).Int(16, 2).Get()},
        {"declare for a late chair", [](CTableRequests& r) { r.BaoForChair(1, 0); }, 401022, false,
         Header(24, kUser, 1).Get()},
        {"choose a tribute card", [](CTableRequests& r) { r.SendXuangong(3); }, 401027, true,
         Header(28).Ints(16, {3, -1, 0}).Get()},
        {"choose for a late chair", [](CTableRequests& r) { r.XuangongForChair(kChairs - 1); },
         401027, true, Header(28, kUser, kChairs - 1).Ints(16, {-1, -1, 1}).Get()},
        {"split tribute", [twoCards](CTableRequests& r) { r.SendFengong(twoCards, 2); }, 401031,
         false, CardList(kOwnChair, {14, 115}, 0).Get()},
        {"split for a late chair", [](CTableRequests& r) { r.FengongForChair(1); }, 401031, false,
         CardList(1, {}, 1).Get()},
        {"tribute payment time-out", [](CTableRequests& r) { r.SendJingongTimeout(); }, 401033,
         false, Header(16).Get()},
        {"turn time-out", [](CTableRequests& r) { r.SendTurnTimeout(3); }, 401034, false,
         Header(20).Int(16, 3).Get()},
        {"report online", [](CTableRequests& r) { r.SendReportOnline(); }, 401036, false,
         Header(20).Int(16, kOwnChair).Get()},
        {"offline time-out", [](CTableRequests& r) { r.SendOfflineTimeout(); }, 401040, false,
         Header(16).Get()},
        {"ready time-out", [](CTableRequests& r) { r.SendReadyTimeout(0); }, 401041, false,
         Header(20).Get()},
    };
}

TEST(TableRequests, BodiesByteForByte)
{
    for (const BodyCase& c : BodyCases())
    {
        SCOPED_TRACE(c.name);
        CScriptedChannel channel;
        CTableRequests requests(channel);
        c.send(requests);
        ASSERT_EQ(channel.m_sent.size(), 1u);
        EXPECT_EQ(channel.m_sent[0].code, c.code);
        EXPECT_EQ(channel.m_sent[0].wait, c.wait);
        EXPECT_EQ(channel.m_sent[0].body, c.body);
    }
}

TEST(TableRequests, PlayCarriesTheHandTypeOfTheModel)
{
    CScriptedChannel channel;
    CTableRequests requests(channel);
    CMatchModel model;
    requests.SetHandTypeModel(&model);
    const auto pair = List({-1, 3, 103}); // two fives of diamonds
    std::vector<int32_t> out(kList, -1);
    int next = -1, trick = 0;
    requests.SendPlayCards(pair.data(), out.data(), next, trick, -1);
    ASSERT_EQ(channel.m_sent.size(), 1u);
    CBytes expected = TurnBody(112, kUser, kOwnChair, 0);
    expected.Int(80, HT_PAIR).Ints(84, {-1, 0}).Int(100, 2).Ints(104, {3, 103});
    EXPECT_EQ(channel.m_sent[0].body, expected.Get());
}

struct PlayReplyCase
{
    const char* name;
    Answer answer;
    int result;
    int next;
    int trick;
    std::vector<int32_t> out;
};

std::vector<uint8_t> Rejected(int32_t count, std::vector<int32_t> ids)
{
    CBytes bytes(24 + 4 * ids.size());
    bytes.Int(20, count);
    for (size_t i = 0; i < ids.size(); ++i)
        bytes.Int(24 + 4 * i, ids[i]);
    return bytes.Get();
}

TEST(TableRequests, PlayReplies)
{
    const std::vector<int32_t> untouched = List({77});
    const std::vector<PlayReplyCase> cases = {
        {"accepted", {1, RC_OK, CBytes(8).Ints(0, {4, 1}).Get(), ""}, 1, 4, 1, untouched},
        {"accepted with more data",
         {1, RC_OK, CBytes(40).Ints(0, {0, 0}).Get(), ""},
         1,
         0,
         0,
         untouched},
        {"accepted without data", {1, RC_OK, {}, ""}, 0, -1, 9, untouched},
        {"accepted with one int", {1, RC_OK, CBytes(4).Int(0, 4).Get(), ""}, 0, -1, 9, untouched},
        {"refused with two cards",
         {1, RC_PLAY_REJECTED, Rejected(2, {8, 108}), ""},
         0,
         -1,
         9,
         List({8, 108})},
        {"refused with no cards", {1, RC_PLAY_REJECTED, Rejected(0, {}), ""}, 0, -1, 9, List({})},
        {"refused with a full list",
         {1, RC_PLAY_REJECTED, Rejected(kList, std::vector<int32_t>(kList, 6)), ""},
         0,
         -1,
         9,
         std::vector<int32_t>(kList, 6)},
        {"refused, count beyond the ids sent",
         {1, RC_PLAY_REJECTED, Rejected(3, {8, 108}), ""},
         0,
         -1,
         9,
         untouched},
        {"refused, count beyond the list",
         {1, RC_PLAY_REJECTED, Rejected(kList + 1, std::vector<int32_t>(kList + 1, 6)), ""},
         0,
         -1,
         9,
         untouched},
        {"refused, negative count",
         {1, RC_PLAY_REJECTED, Rejected(-1, {8}), ""},
         0,
         -1,
         9,
         untouched},
        {"refused without the count",
         {1, RC_PLAY_REJECTED, CBytes(20).Get(), ""},
         0,
         -1,
         9,
         untouched},
        {"refused without data", {1, RC_PLAY_REJECTED, {}, ""}, 0, -1, 9, untouched},
        {"another result", {1, RC_REQUEST_FAILED, Rejected(1, {8}), "x"}, 0, -1, 9, untouched},
        {"timed out", {0, RC_TIMEOUT, {}, "t"}, 0, -1, 9, untouched},
        {"disconnected", {0, RC_DISCONNECTED, {}, "d"}, 0, -1, 9, untouched},
    };
    const auto three = List({5, 106, 52});
    for (const PlayReplyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScriptedChannel channel;
        channel.m_script.push_back(c.answer);
        CTableRequests requests(channel);
        std::vector<int32_t> out = untouched;
        int next = -1, trick = 9;
        EXPECT_EQ(requests.SendPlayCards(three.data(), out.data(), next, trick, -1), c.result);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(trick, c.trick);
        EXPECT_EQ(out, c.out);
    }
}

TEST(TableRequests, PassReplies)
{
    struct Case
    {
        const char* name;
        Answer answer;
        int result;
        int next;
        int trick;
    };
    const std::vector<Case> cases = {
        {"accepted", {1, RC_OK, CBytes(8).Ints(0, {3, 1}).Get(), ""}, 1, 3, 1},
        {"without data", {1, RC_OK, {}, ""}, 0, -1, 0},
        {"one int", {1, RC_OK, CBytes(4).Int(0, 3).Get(), ""}, 0, -1, 0},
        {"refused", {1, RC_REQUEST_FAILED, CBytes(8).Ints(0, {3, 1}).Get(), ""}, 0, -1, 0},
        {"timed out", {0, RC_TIMEOUT, {}, ""}, 0, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScriptedChannel channel;
        channel.m_script.push_back(c.answer);
        CTableRequests requests(channel);
        int next = -1, trick = 0;
        EXPECT_EQ(requests.SendPass(next, trick, 0), c.result);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(trick, c.trick);
    }
}

TEST(TableRequests, TableStatusReplacesTheStateOnlyWithAWholeRecord)
{
    struct Case
    {
        const char* name;
        Answer answer;
        int result;
    };
    CBytes record(kStateSize);
    record.Int(12, 50).Int(20, 0x101);
    auto longer = record.Get();
    longer.push_back(0);
    const std::vector<Case> cases = {
        {"whole record", {1, RC_OK, record.Get(), ""}, 1},
        {"one byte short", {1, RC_OK, std::vector<uint8_t>(kStateSize - 1, 1), ""}, 0},
        {"one byte long", {1, RC_OK, longer, ""}, 0},
        {"no data", {1, RC_OK, {}, ""}, 0},
        {"an error code", {1, RC_REQUEST_FAILED, record.Get(), ""}, 0},
        {"timed out", {0, RC_TIMEOUT, {}, ""}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScriptedChannel channel;
        channel.m_script.push_back(c.answer);
        CTestContext context;
        CTableState state(context);
        state.GetRecord().baseScore = 7;
        CTableRequests requests(channel);
        requests.SetTableState(&state);
        EXPECT_EQ(requests.GetTableStatus(), c.result);
        EXPECT_EQ(state.GetBaseScore(), c.result == 1 ? 50 : 7);
        EXPECT_EQ(state.GetFlags(), c.result == 1 ? 0x101 : 0);
    }
}

TEST(TableRequests, WaitingRequestsSucceedOnlyWithOk)
{
    const int32_t card[] = {9};
    const std::vector<std::pair<const char*, std::function<int(CTableRequests&)>>> senders = {
        {"auction", [](CTableRequests& r) { return r.SendAuctionBanker(1, 2); }},
        {"pay", [card](CTableRequests& r) { return r.SendJingong(card, 1); }},
        {"return", [card](CTableRequests& r) { return r.SendHuangong(card, 1); }},
        {"delegate", [](CTableRequests& r) { return r.SendTuoguan(1); }},
        {"choose", [](CTableRequests& r) { return r.SendXuangong(1); }},
        {"choose for", [](CTableRequests& r) { return r.XuangongForChair(1); }},
        {"start",
         [](CTableRequests& r)
         {
             std::string text;
             return r.SendStartGame(text);
         }},
    };
    const std::vector<std::pair<Answer, int>> answers = {
        {{1, RC_OK, {}, ""}, 1},
        {{1, RC_REQUEST_FAILED, {}, "请求处理失败。"}, 0},
        {{1, RC_PLAY_REJECTED, {}, ""}, 0},
        {{0, RC_TIMEOUT, {}, "请求处理超时。"}, 0},
        {{0, RC_DISCONNECTED, {}, "与服务器连接已经断开。"}, 0},
    };
    for (const auto& [name, send] : senders)
        for (const auto& [answer, expected] : answers)
        {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(answer.result));
            CScriptedChannel channel;
            channel.m_script.push_back(answer);
            CTableRequests requests(channel);
            EXPECT_EQ(send(requests), expected);
            EXPECT_TRUE(channel.m_sent.at(0).wait);
            EXPECT_EQ(requests.GetResultText(), answer.text);
        }
}

TEST(TableRequests, StartGameRefusalGivesTheResultText)
{
    CScriptedChannel channel;
    channel.m_script.push_back({1, RC_AUTH_FAILED, {}, "用户认证失败。"});
    CTableRequests requests(channel);
    std::string text;
    EXPECT_EQ(requests.SendStartGame(text), 0);
    EXPECT_EQ(text, "用户认证失败。");
    channel.m_script.push_back({1, RC_OK, {}, ""});
    EXPECT_EQ(requests.SendStartGame(text), 1);
    EXPECT_EQ(text, "");
}

TEST(TableRequests, UnwaitedRequestsAnswerWhetherTheyWereSent)
{
    const int32_t cards[] = {9, 10};
    const std::vector<std::pair<const char*, std::function<int(CTableRequests&)>>> senders = {
        {"ask", [](CTableRequests& r) { return r.SendAskSeeCards(); }},
        {"allow", [](CTableRequests& r) { return r.SendAllowSeeCards(1, 1); }},
        {"exit", [](CTableRequests& r) { return r.SendExitRequest("x"); }},
        {"answer", [](CTableRequests& r) { return r.SendExitAnswer(1, 1); }},
        {"deal ok", [](CTableRequests& r) { return r.SendDealOk(); }},
        {"declare", [](CTableRequests& r) { return r.SendBao(0); }},
        {"declare for", [](CTableRequests& r) { return r.BaoForChair(1, 0); }},
        {"split", [cards](CTableRequests& r) { return r.SendFengong(cards, 2); }},
        {"pay time-out", [](CTableRequests& r) { return r.SendJingongTimeout(); }},
        {"turn time-out", [](CTableRequests& r) { return r.SendTurnTimeout(1); }},
        {"online", [](CTableRequests& r) { return r.SendReportOnline(); }},
        {"offline time-out", [](CTableRequests& r) { return r.SendOfflineTimeout(); }},
        {"ready time-out", [](CTableRequests& r) { return r.SendReadyTimeout(1); }},
    };
    for (const auto& [name, send] : senders)
    {
        SCOPED_TRACE(name);
        CScriptedChannel channel;
        CTableRequests requests(channel);
        EXPECT_EQ(send(requests), 1);
        channel.m_script.push_back({0, RC_DISCONNECTED, {}, ""});
        EXPECT_EQ(send(requests), 0);
        EXPECT_FALSE(channel.m_sent.at(0).wait);
    }
}

TEST(TableRequests, DealAcknowledgementClearsThePhaseOnlyWhenSent)
{
    CScriptedChannel channel;
    CTestContext context;
    CTableState state(context);
    CTableRequests requests(channel);
    requests.SetTableState(&state);
    state.SetFlags(TS_WAITING_DEALOK | TS_PLAYING);
    channel.m_script.push_back({0, RC_DISCONNECTED, {}, ""});
    EXPECT_EQ(requests.SendDealOk(), 0);
    EXPECT_EQ(state.GetFlags(), TS_WAITING_DEALOK | TS_PLAYING);
    EXPECT_EQ(requests.SendDealOk(), 1);
    EXPECT_TRUE(state.IsIdle());
}

TEST(TableRequests, PendingReturnsOneRequestPerChairDue)
{
    CScriptedChannel channel;
    CTestContext context;
    CTableState state(context);
    CTableRequests requests(channel);
    requests.SetTableState(&state);
    EXPECT_EQ(requests.HuangongForPending(), 1);
    EXPECT_TRUE(channel.m_sent.empty());

    state.SetReturnState(1, kTributeDue);
    state.SetReturnState(0, kTributeDone);
    state.SetReturnState(kChairs - 1, kTributeDue);
    channel.m_script.push_back({1, RC_REQUEST_FAILED, {}, ""});
    channel.m_script.push_back({0, RC_TIMEOUT, {}, ""});
    EXPECT_EQ(requests.HuangongForPending(), 1);
    ASSERT_EQ(channel.m_sent.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(channel.m_sent[i].code, 401005);
        EXPECT_TRUE(channel.m_sent[i].wait);
    }
    EXPECT_EQ(channel.m_sent[0].body, CardList(1, {}, 1).Get());
    EXPECT_EQ(channel.m_sent[1].body, CardList(kChairs - 1, {}, 1).Get());
}

TEST(TableRequests, SplitForALateChairAnswersOne)
{
    CScriptedChannel channel;
    channel.m_script.push_back({0, RC_DISCONNECTED, {}, ""});
    CTableRequests requests(channel);
    EXPECT_EQ(requests.FengongForChair(1), 1);
}

TEST(TableRequests, PlayWaitsLongerOnlyWhereTheGameSaysSo)
{
    EXPECT_EQ(GetTableRequestTimeout(221080, 30), 10);
    EXPECT_EQ(GetTableRequestTimeout(223000, 10), 10);
    EXPECT_EQ(GetTableRequestTimeout(201130, 5), 5);
}
} // namespace
