// The table connection against the stand-in game server (tests/peers/start_game_server.sh: room
// 7, table 3, users 100 + chair, the player in chair 0 and bots in the others), under Wine: a
// hand is played through the connection, and every game request is taken by the server.
#include "request_cases.h"

#include "core/msg_socket.h"
#include "rules/match_model.h"
#include "table/table_connection.h"
#include "table/table_state.h"
#include "tests/core/socket_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace
{
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new CWinsockEnvironment);

// Long enough for a few tricks of bots; reached only when something is broken.
constexpr auto kDeadline = std::chrono::seconds(90);
constexpr int32_t kPlayerChair = 0;
constexpr int32_t kPlayerUser = 100;

// The player of chair 0, with the server's wire key of this run.
class CServerConnection : public CTableConnection
{
public:
    uint8_t m_key[16] = {};

protected:
    bool LoadWireKey(uint8_t (&key)[16]) override
    {
        std::memcpy(key, m_key, sizeof(key));
        return true;
    }
    RequestHeader GetOwnHeader() override { return {kPlayerUser, kRoom, kTable, kPlayerChair}; }
    std::string GetSenderMachineId() override { return kMachine; }
    int32_t GetChairUserId(int chair) override { return kPlayerUser + chair; }
};

class TableServer : public testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream portFile(kSix ? "table_server_vomb.port" : "table_server_tazu.port");
        int port = 0;
        portFile >> port;
        ASSERT_NE(port, 0) << "the server's port file is missing";
        std::ifstream keyFile("table_server.key");
        std::string keyHex;
        keyFile >> keyHex;
        ASSERT_EQ(keyHex.size(), 32u);
        for (int i = 0; i < 16; ++i)
            m_connection.m_key[i] =
                static_cast<uint8_t>(std::stoi(keyHex.substr(2 * i, 2), nullptr, 16));
        ASSERT_EQ(m_connection.Initialize(), 1);
        int proxyFailed = -1;
        ASSERT_EQ(m_connection.Connect("", "127.0.0.1", port, &proxyFailed), 1)
            << "no connection to port " << port << " (error " << WSAGetLastError() << ")";
        m_context.m_nChair = kPlayerChair;
        m_connection.SetTableState(&m_state);
        m_connection.SetHandTypeModel(&m_model);
        Enter();
    }

    void Enter()
    {
        EnterGameInfo info{};
        info.userId = kPlayerUser;
        info.roomId = kRoom;
        info.tableNo = kTable;
        info.chairNo = kPlayerChair;
        CopyMachineId(info.machineId, kMachine);
        std::string text;
        int32_t length = sizeof(info);
        int32_t result = 0;
        std::vector<uint8_t> reply;
        ASSERT_EQ(m_connection.Request(text, REQ_EnterGame, length, &info, result, &reply, true), 1)
            << result;
        ASSERT_EQ(result, RC_ENTER_GAME_OK);
    }

    // A card of the two packs that the own hand does not hold.
    CardId CardNotHeld() const
    {
        const auto& own = m_state.GetRecord().ownCards;
        for (CardId id = 0;; ++id)
            if (std::find(std::begin(own), std::end(own), id) == std::end(own))
                return id;
    }

    CTestContext m_context;
    CTableState m_state{m_context};
    // A single card is a single at every level.
    CMatchModel m_model;
    CServerConnection m_connection;
};

TEST_F(TableServer, AHandIsPlayedThroughTheConnection)
{
    ASSERT_EQ(m_connection.GetTableStatus(), 1);
    EXPECT_TRUE(m_state.IsIdle());
    std::string text;
    ASSERT_EQ(m_connection.SendStartGame(text), 1) << text;

    bool acked = false;
    bool refused = false;
    bool played = false;
    bool passed = false;
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!(played && passed && refused) && std::chrono::steady_clock::now() < end)
    {
        ASSERT_EQ(m_connection.GetTableStatus(), 1);
        const bool ownTurn = m_state.GetTurnChair() == kPlayerChair;
        if (m_state.HasFlags(TS_WAITING_DEALOK) && !acked)
        {
            ASSERT_EQ(m_connection.SendDealOk(), 1);
            EXPECT_TRUE(m_state.IsIdle());
            acked = true;
        }
        else if (m_state.IsWaitingBao() && m_state.GetOwnDeclaration() == kNotDeclared)
            m_connection.SendBao(0);
        else if (m_state.HasFlags(TS_WAITING_THROW) && ownTurn && !refused)
        {
            // A card the player does not hold is refused and changes nothing.
            std::vector<CardId> cards = List({CardNotHeld()});
            std::vector<CardId> instead = List({});
            int next = -1;
            int trick = 7;
            EXPECT_EQ(m_connection.SendPlayCards(cards.data(), instead.data(), next, trick, -1), 0);
            EXPECT_EQ(next, -1);
            EXPECT_EQ(trick, 7);
            EXPECT_EQ(instead, List({}));
            refused = true;
        }
        else if (m_state.HasFlags(TS_WAITING_THROW) && ownTurn && m_state.IsNewTrick())
        {
            std::vector<CardId> cards = List({m_state.GetRecord().ownCards[0]});
            std::vector<CardId> instead = List({});
            int next = -1;
            int trick = 0;
            ASSERT_EQ(m_connection.SendPlayCards(cards.data(), instead.data(), next, trick, -1), 1)
                << m_connection.GetLastResult();
            EXPECT_TRUE(CSeatMap::IsChair(next)) << next;
            EXPECT_NE(next, kPlayerChair);
            played = true;
        }
        else if (m_state.HasFlags(TS_WAITING_THROW) && ownTurn)
        {
            // Following: after a first pass, any single card that beats the trick, so that
            // the player comes to lead; else a pass.
            int next = -1;
            int trick = 0;
            for (CardId id : m_state.GetRecord().ownCards)
            {
                if (!passed || played || id < 0)
                    break;
                std::vector<CardId> cards = List({id});
                std::vector<CardId> instead = List({});
                if (m_connection.SendPlayCards(cards.data(), instead.data(), next, trick, -1) == 1)
                    break;
                EXPECT_EQ(next, -1);
            }
            if (next == -1)
            {
                ASSERT_EQ(m_connection.SendPass(next, trick, 0), 1) << m_connection.GetLastResult();
                passed = true;
            }
            EXPECT_TRUE(CSeatMap::IsChair(next)) << next;
        }
        else if (acked && m_state.IsIdle())
        {
            // The hand ended before every move was tried: the next one.
            acked = false;
            ASSERT_EQ(m_connection.SendStartGame(text), 1) << text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(acked);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(played);
    EXPECT_TRUE(passed);
}

TEST_F(TableServer, EveryGameRequestIsTakenByTheServer)
{
    // The waiting requests, with the server's answer outside the phase each belongs to.
    EXPECT_EQ(m_connection.SendTuoguan(1), 1);
    EXPECT_EQ(m_connection.SendTuoguan(0), 1);
    const CardId card[] = {0};
    EXPECT_EQ(m_connection.SendJingong(card, 1), 0);
    EXPECT_EQ(m_connection.SendHuangong(card, 1), 0);
    EXPECT_EQ(m_connection.SendXuangong(0), 0);
    EXPECT_EQ(m_connection.XuangongForChair(0), 0);
    EXPECT_EQ(m_connection.SendAuctionBanker(1, 2), 0);
    EXPECT_EQ(m_connection.HuangongForPending(), 1);

    // The others are sent without waiting; the server drops a connection whose request it
    // cannot read, so the connection still answering shows each was well-formed.
    for (const auto& c : BodyCases<CTableConnection>())
    {
        SCOPED_TRACE(c.name);
        c.send(m_connection);
        ASSERT_EQ(m_connection.GetTableStatus(), 1) << m_connection.GetLastResult();
    }
    EXPECT_EQ(m_connection.SendJingongTimeout(), 1);
    EXPECT_EQ(m_connection.SendOfflineTimeout(), 1);
    m_connection.PlayForChair(0);
    m_connection.PassForChair(1);
    EXPECT_EQ(m_connection.BaoForChair(0, 0), 1);
    EXPECT_EQ(m_connection.FengongForChair(1), 1);
    EXPECT_EQ(m_connection.GetTableStatus(), 1);
}
} // namespace
