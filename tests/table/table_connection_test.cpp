// The table connection over the framework's server client and the socket engine, against the
// Python table peer (tests/peers/table_peer.py) on 127.0.0.1.
#include "request_cases.h"

#include "core/msg_socket.h"
#include "table/table_connection.h"
#include "table/table_state.h"
#include "tests/core/socket_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Sends real requests through CTableConnection to a scripted peer and checks both directions.
// Configure tells the peer how to answer a code, the send method under test then runs over the
// socket, and Received fetches the bodies the peer recorded. These control calls travel over the
// same connection as the requests, so they work only while it is connected. SetUp opens a new
// connection for each test.
constexpr int32_t kConfigure = 170;
constexpr int32_t kBodies = 171;
// Given to Configure as the result, it makes the peer stay silent, so the request runs into its
// timeout.
constexpr uint32_t kNoReply = 0xFFFFFFFF;

// The variable exists only so that registration happens before main; the test framework owns and
// deletes the environment.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new CWinsockEnvironment);

// The connection as a seated player of the request cases sees it.
class CTestConnection : public CTableConnection
{
protected:
    bool LoadWireKey(uint8_t (&key)[16]) override
    {
        std::memcpy(key, kPeerKey, sizeof(key));
        return true;
    }
    RequestHeader GetOwnHeader() override { return {kUser, kRoom, kTable, kOwnChair}; }
    std::string GetSenderMachineId() override { return kMachine; }
    // A different id per chair, so a request that names the wrong chair has a visibly wrong body.
    int32_t GetChairUserId(int chair) override { return 2000 + chair; }
};

class TableConnection : public testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream in("table_peer.port");
        int port = 0;
        in >> port;
        // A missing file leaves port at 0, which stops the test before it tries to connect.
        ASSERT_NE(port, 0) << "table_peer.port missing";
        ASSERT_EQ(m_connection.Initialize(), 1);
        int proxyFailed = -1;
        ASSERT_EQ(m_connection.Connect("", "127.0.0.1", port, &proxyFailed), 1);
        EXPECT_EQ(proxyFailed, 0);
    }

    // The peer's answer to the next waiting requests of a code.
    void Configure(int32_t code, uint32_t result, const std::vector<uint8_t>& data = {})
    {
        // Control body: the code at 0, the result at 4, the reply data from 8 on.
        CBytes body(8 + data.size());
        body.Ints(0, {code, static_cast<int32_t>(result)});
        std::copy(data.begin(), data.end(), body.Bytes().begin() + 8);
        ASSERT_EQ(PeerCall(kConfigure, body.Get()).size(), 0u);
    }

    // The bodies the peer received for a code since the last ask.
    std::vector<std::vector<uint8_t>> Received(int32_t code)
    {
        const std::vector<uint8_t> all = PeerCall(kBodies, CBytes(4).Int(0, code).Get());
        std::vector<std::vector<uint8_t>> bodies;
        // Each body follows its own 4-byte length. Bodies of 3 and 5 bytes take 16 bytes, and the
        // position goes 0, 7, 16; an empty body still adds an entry.
        for (size_t at = 0; at + 4 <= all.size();)
        {
            uint32_t length = 0;
            std::memcpy(&length, all.data() + at, 4);
            at += 4;
            bodies.emplace_back(all.begin() + at, all.begin() + at + length);
            at += length;
        }
        return bodies;
    }

    std::vector<uint8_t> PeerCall(int32_t code, const std::vector<uint8_t>& body)
    {
        std::string text;
        // Request takes the length by reference, so it needs a variable of its own.
        int32_t length = static_cast<int32_t>(body.size());
        int32_t result = 0;
        std::vector<uint8_t> reply;
        EXPECT_EQ(m_connection.Request(text, code, length, body.data(), result, &reply, true), 1);
        EXPECT_EQ(result, RC_OK);
        return reply;
    }

    CTestConnection m_connection;
};

TEST_F(TableConnection, EveryRequestArrivesByteForByte)
{
    for (const auto& c : BodyCases<CTableConnection>())
    {
        SCOPED_TRACE(c.name);
        c.send(m_connection);
        const auto bodies = Received(c.code);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0], c.body);
    }
}

TEST_F(TableConnection, PlayRepliesAcrossTheWire)
{
    const auto three = List({5, 106, 52});
    std::vector<int32_t> out(kList, -1);
    int next = -1;
    int trick = 0;
    // 4 % kChairs is a valid chair at either table size: 0 with four chairs, 4 with six.
    Configure(REQ_PlayCards, RC_OK, CBytes(8).Ints(0, {4 % kChairs, 1}).Get());
    EXPECT_EQ(m_connection.SendPlayCards(three.data(), out.data(), next, trick, -1), 1);
    EXPECT_EQ(next, 4 % kChairs);
    EXPECT_EQ(trick, 1);

    CBytes refused(32);
    // The refusal carries a count at 20 and the card ids from 24: two cards, 8 and 108. They
    // replace the caller's list, while next keeps its -1.
    refused.Ints(20, {2, 8, 108});
    Configure(REQ_PlayCards, RC_PLAY_REJECTED, refused.Get());
    next = -1;
    EXPECT_EQ(m_connection.SendPlayCards(three.data(), out.data(), next, trick, -1), 0);
    EXPECT_EQ(next, -1);
    EXPECT_EQ(out, List({8, 108}));

    // A count beyond the ids sent is no list to play.
    refused.Int(20, 3);
    // The 32-byte reply has room for ids at 24 and 28 only, so a count of 3 points past its end
    // and the list stays empty.
    Configure(REQ_PlayCards, RC_PLAY_REJECTED, refused.Get());
    out = List({});
    EXPECT_EQ(m_connection.SendPlayCards(three.data(), out.data(), next, trick, -1), 0);
    EXPECT_EQ(out, List({}));
    EXPECT_EQ(Received(REQ_PlayCards).size(), 3u);
}

TEST_F(TableConnection, TableStatusTakesOnlyAWholeRecord)
{
    CTestContext context;
    CTableState state(context);
    m_connection.SetTableState(&state);
    CBytes record(kStateSize);
    record.Int(12, 50).Int(20, 0x101);
    // One byte too many with a good result is refused; the next step sends the right size with a
    // failing result. Neither may touch the state, so the base score stays 0.
    Configure(REQ_GetTableStatus, RC_OK, std::vector<uint8_t>(kStateSize + 1, 0));
    EXPECT_EQ(m_connection.GetTableStatus(), 0);
    EXPECT_EQ(state.GetBaseScore(), 0);
    Configure(REQ_GetTableStatus, RC_REQUEST_FAILED, record.Get());
    EXPECT_EQ(m_connection.GetTableStatus(), 0);
    EXPECT_EQ(m_connection.GetLastResultText(), "请求处理失败。");
    EXPECT_EQ(state.GetBaseScore(), 0);
    Configure(REQ_GetTableStatus, RC_OK, record.Get());
    EXPECT_EQ(m_connection.GetTableStatus(), 1);
    EXPECT_EQ(state.GetBaseScore(), 50);
    EXPECT_EQ(state.GetFlags(), 0x101);
}

TEST_F(TableConnection, StartGameWaitsAndGivesTheRefusalsText)
{
    std::string text;
    Configure(REQ_StartGame, RC_AUTH_FAILED);
    EXPECT_EQ(m_connection.SendStartGame(text), 0);
    EXPECT_EQ(text, "用户认证失败。");
    Configure(REQ_StartGame, RC_OK);
    EXPECT_EQ(m_connection.SendStartGame(text), 1);
    // Both the refused and the accepted start reached the peer.
    EXPECT_EQ(Received(REQ_StartGame).size(), 2u);
}

TEST_F(TableConnection, TimedOutPassLeavesItsValues)
{
    EXPECT_EQ(m_connection.GetRequestTimeout(REQ_PlayCards), 10);
    EXPECT_EQ(m_connection.GetRequestTimeout(REQ_Pass), 10);
    Configure(REQ_Pass, kNoReply);
    int next = -1;
    int trick = 0;
    // The call waits out the timeout, then leaves next and trick as they were passed in.
    EXPECT_EQ(m_connection.SendPass(next, trick, 0), 0);
    EXPECT_EQ(m_connection.GetLastResult(), RC_TIMEOUT);
    EXPECT_EQ(m_connection.GetLastResultText(), "请求处理超时。");
    EXPECT_EQ(next, -1);
    EXPECT_EQ(trick, 0);
}

TEST_F(TableConnection, NothingIsSentOnceDisconnected)
{
    m_connection.Disconnect();
    std::string text;
    // The text must come from the client itself, and the peer cannot be asked what arrived, since
    // that needs the connection.
    EXPECT_EQ(m_connection.SendStartGame(text), 0);
    EXPECT_EQ(text, "与服务器连接已经断开。");
    EXPECT_EQ(m_connection.SendBao(1), 0);
    EXPECT_EQ(m_connection.GetLastResult(), RC_DISCONNECTED);
}
} // namespace
