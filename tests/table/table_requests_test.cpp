#include "request_cases.h"

#include "rules/match_model.h"
#include "table/table_requests.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace
{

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
    std::string GetSenderMachineId() override { return kMachine; }
    int32_t GetChairUserId(int chair) override { return 2000 + chair; }

    std::vector<Sent> m_sent;
    std::deque<Answer> m_script;
};

TEST(TableRequests, BodiesByteForByte)
{
    for (const auto& c : BodyCases<CTableRequests>())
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
