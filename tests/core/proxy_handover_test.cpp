// A proxy tunnel handed to the socket engine, as the game-server client does it, through the
// real proxies of tests/peers/proxy_servers.py to the protocol peer tests/peers/wire_peer.py.
#include "core/blocking_proxy_socket.h"
#include "core/msg_codec.h"
#include "core/msg_socket.h"
#include "socket_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kEcho = 100;
constexpr int32_t kNotifyThenReply = 160;
constexpr int32_t kTag = 161;
constexpr int32_t kWaitForEnd = 162;
constexpr int32_t kStatus = 150;

struct Fixtures
{
    std::map<std::string, std::string> proxies; // proxy_servers.txt: name and value
    int clientGreets = 0;                       // wire_peer.port: the first two ports
    int serverGreets = 0;
};

Fixtures& TheFixtures()
{
    static Fixtures fixtures;
    return fixtures;
}

class HandoverEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_startup.IsReady());
        ASSERT_TRUE(RegisterSocketWindowClass());
        Fixtures& f = TheFixtures();
        std::ifstream listing("proxy_servers.txt");
        std::string key, value;
        while (listing >> key >> value)
            f.proxies[key] = value;
        std::ifstream ports("wire_peer.port");
        ports >> f.clientGreets >> f.serverGreets;
        ASSERT_FALSE(f.proxies.empty()) << "proxy_servers.txt is missing";
        ASSERT_NE(f.clientGreets, 0) << "wire_peer.port is missing";
    }
    void TearDown() override { UnregisterSocketWindowClass(); }

private:
    CSocketStartup m_startup;
};
const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new HandoverEnvironment);

// The game-server client's engine, taking over a proxy's tunnel.
class CClientEngine : public CTestEngine
{
public:
    // What the client does with the proxy's connected handle.
    int AttachTunnel(SOCKET tunnel, DWORD notifyThread, int greetingMode)
    {
        return Attach(tunnel, nullptr, notifyThread, greetingMode,
                      reinterpret_cast<const uint8_t*>(kGreetingText), sizeof kGreetingText, 10000,
                      "", 0, 5);
    }
};

// The peer saw the greeting, CRCs, sequence numbers and message ids it expects.
void ExpectPeerSatisfied(CMsgSocket& engine, int messages)
{
    const Reply status = Call(engine, kStatus, {});
    ASSERT_EQ(status.ok, 1);
    EXPECT_EQ(Text(status.body), "ok messages=" + std::to_string(messages));
}

bool IsOpenSocket(SOCKET s)
{
    int type = 0;
    int size = sizeof type;
    return getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size) == 0;
}

struct Route
{
    const char* what;
    int type;
    const char* proxy;    // server name in proxy_servers.txt
    const char* user;     // key of the user there, "" for none
    const char* password; // key of the password
};

const Route kRoutes[] = {
    {"microsocks_socks5", PROXY_SOCKS5, "micro", "", ""},
    {"dante_socks5_logon", PROXY_SOCKS5, "dante5", "dante_user", "dante_password"},
    {"dante_socks4", PROXY_SOCKS4, "dante4", "", ""},
};

// Real proxies, and one that sends the target's first data in one segment with its reply.
const Route kFirstDataRoutes[] = {
    kRoutes[0],
    kRoutes[1],
    kRoutes[2],
    {"fixture_socks5_data_with_reply", PROXY_SOCKS5, "relay5_first_data", "", ""},
};

class ProxyHandover : public testing::TestWithParam<Route>
{
protected:
    bool Tunnel(CBlockingProxySocket& proxy, int targetPort)
    {
        const Route& r = GetParam();
        auto& proxies = TheFixtures().proxies;
        const std::string user = *r.user ? proxies[r.user] : "";
        const std::string password = *r.password ? proxies[r.password] : "";
        const UINT proxyPort = static_cast<UINT>(std::stoul(proxies[r.proxy]));
        return proxy.ConnectAndWait("127.0.0.1", static_cast<UINT>(targetPort), r.type, "127.0.0.1",
                                    proxyPort, user.c_str(), password.c_str(), 10, 1);
    }
};

TEST_P(ProxyHandover, EngineTakesOverTheTunnelAndClosesItOnce)
{
    CReceiver notify;
    auto proxy = std::make_unique<CBlockingProxySocket>();
    ASSERT_TRUE(Tunnel(*proxy, TheFixtures().clientGreets))
        << "proxy error " << static_cast<int>(proxy->GetProxyError());
    const SOCKET tunnel = proxy->Detach();
    ASSERT_NE(tunnel, INVALID_SOCKET);
    EXPECT_EQ(proxy->GetSocket(), INVALID_SOCKET);

    CClientEngine engine;
    ASSERT_EQ(engine.AttachTunnel(tunnel, notify.ThreadId(), 0), 1);
    EXPECT_EQ(engine.GetSocket(), tunnel);
    EXPECT_EQ(engine.IsConnected(), 1);
    static LONG tags = 0;
    const uint32_t tag = (GetCurrentProcessId() << 8) + uint32_t(InterlockedIncrement(&tags));
    ASSERT_EQ(Call(engine, kTag, Words({tag})).ok, 1);

    // A request with its reply, and the notification the peer sends ahead of it.
    const std::vector<uint8_t> body = Words({0x51ed, 0xface, 7});
    const Reply reply = Call(engine, kNotifyThenReply, body);
    ASSERT_EQ(reply.ok, 1);
    EXPECT_EQ(reply.code, 10);
    EXPECT_EQ(reply.body, body);
    ASSERT_TRUE(notify.WaitForCode(5300));

    // The client closes the proxy socket first; the engine's connection must survive it.
    proxy->Close();
    ExpectPeerSatisfied(engine, 3);
    const uint32_t engineId = engine.GetId();
    engine.Close();
    EXPECT_EQ(engine.GetSocket(), INVALID_SOCKET);

    // New sockets take the freed handle; destroying the proxy object must not close them.
    std::vector<SOCKET> reused;
    for (int i = 0; i < 4; ++i)
        reused.push_back(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    EXPECT_NE(std::find(reused.begin(), reused.end(), tunnel), reused.end())
        << "no new socket took the freed handle";
    proxy.reset();
    for (SOCKET s : reused)
    {
        EXPECT_TRUE(IsOpenSocket(s));
        closesocket(s);
    }

    // The peer saw the connection end, once the engine closed it.
    CClientEngine witness;
    ASSERT_EQ(witness.Open("127.0.0.1", TheFixtures().clientGreets, 10, nullptr, 0, 0,
                           reinterpret_cast<const uint8_t*>(kGreetingText), sizeof kGreetingText,
                           5000),
              1);
    const Reply ended = Call(witness, kWaitForEnd, Words({tag, 15000}), true, 20000);
    ASSERT_EQ(ended.ok, 1);
    EXPECT_EQ(Text(ended.body), "closed");

    // Only the notification arrived: no socket error or close from the hand-over.
    const auto entries = notify.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].code, 5300);
    EXPECT_EQ(entries[0].envelope.engineId, engineId);
    EXPECT_EQ(entries[0].body, body);
}

class ProxyHandoverFirstData : public ProxyHandover
{
};

TEST_P(ProxyHandoverFirstData, DataWaitingBehindTheProxyReplyReachesTheEngine)
{
    CReceiver notify;
    CBlockingProxySocket proxy;
    // This peer port greets first, so its data follows the proxy's reply at once.
    ASSERT_TRUE(Tunnel(proxy, TheFixtures().serverGreets))
        << "proxy error " << static_cast<int>(proxy.GetProxyError());
    const SOCKET tunnel = proxy.Detach();
    ASSERT_NE(tunnel, INVALID_SOCKET);
    // Let the greeting land before the hand-over, so that no new data wakes the engine.
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(tunnel, &readable);
    timeval limit{10, 0};
    ASSERT_EQ(select(0, &readable, nullptr, nullptr, &limit), 1);
    u_long waiting = 0;
    ASSERT_EQ(ioctlsocket(tunnel, FIONREAD, &waiting), 0);
    EXPECT_GT(waiting, 0u);

    CClientEngine engine;
    // Greeting mode: the start succeeds only when the first data reaches the engine.
    ASSERT_EQ(engine.AttachTunnel(tunnel, notify.ThreadId(), 1), 1);
    const std::vector<uint8_t> body = Words({1, 2, 3, 4, 5});
    const Reply reply = Call(engine, kEcho, body);
    ASSERT_EQ(reply.ok, 1);
    EXPECT_EQ(reply.body, body);
    ExpectPeerSatisfied(engine, 2);
    engine.Close();
    // The greeting's notification was discarded with it.
    EXPECT_TRUE(notify.Entries().empty());
}

std::string RouteName(const testing::TestParamInfo<Route>& info)
{
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(Proxies, ProxyHandover, testing::ValuesIn(kRoutes), RouteName);
INSTANTIATE_TEST_SUITE_P(Proxies, ProxyHandoverFirstData, testing::ValuesIn(kFirstDataRoutes),
                         RouteName);
} // namespace
