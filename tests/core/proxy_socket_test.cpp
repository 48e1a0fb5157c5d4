// Runs against the servers that tests/peers/proxy_servers.py starts; it lists their ports in
// proxy_servers.txt in the working folder.
#include "core/blocking_proxy_socket.h"
#include "tests/platform/message_pump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace
{
// Built on first use, so it depends on no order among the program's static objects.
// ProxyServers::SetUp fills it before the first test, and the tests then look up ports and logon
// texts by name.
std::map<std::string, std::string>& Servers()
{
    static std::map<std::string, std::string> servers;
    return servers;
}

// googletest runs SetUp after all tests are registered and before the first one runs. The tables
// below are built earlier than that, so they hold server names and keys, which the test bodies
// turn into ports and texts through PortOf and Value.
class ProxyServers : public testing::Environment
{
public:
    void SetUp() override
    {
        std::ifstream file("proxy_servers.txt");
        std::string key, value;
        // Words are split at white space, so a value cannot contain a blank, and a repeated key
        // keeps its last value. A file that cannot be opened adds nothing, which the assertion
        // below reports.
        while (file >> key >> value)
            Servers()[key] = value;
        ASSERT_FALSE(Servers().empty()) << "proxy_servers.txt is missing";
        ASSERT_TRUE(m_startup.IsReady());
    }

private:
    // As a member it lives as long as the environment, which googletest keeps until the last test
    // has run.
    CSocketStartup m_startup;
};

// The initializer runs before main, so the environment is registered without a main of its own
// here. googletest takes ownership of the object, so nothing here may delete it.
const testing::Environment* const kServers = testing::AddGlobalTestEnvironment(new ProxyServers);

// An unknown name gives port 0. The direct rows rely on this: their proxy name is "", and they
// need no proxy port.
UINT PortOf(const std::string& name)
{
    const auto it = Servers().find(name);
    return it == Servers().end() ? 0 : static_cast<UINT>(std::stoul(it->second));
}

std::string Value(const std::string& key)
{
    // operator[] adds an empty entry for an unknown key, and count() would find that entry
    // afterwards. KeyOrText therefore asks count() before it calls this.
    return Servers()[key];
}

// The end of the proxies' shared log, to show why a proxy answered as it did.
std::string ProxyLogTail()
{
    std::ifstream file("proxy_servers.log");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    constexpr size_t kTail = 2000;
    // Keeps the last 2000 bytes; a shorter log comes back whole and a missing one as empty text.
    return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

// The new owner of a tunnel: collects what arrives, as the socket engine would.
class CCollector : public CAsyncSocket
{
public:
    void OnReceive(int) override
    {
        // Reads once per notification, so bytes beyond 256 wait for a later call. A result of 0 or
        // SOCKET_ERROR adds nothing.
        char buffer[256];
        const int count = Receive(buffer, sizeof(buffer));
        if (count > 0)
            m_received.append(buffer, static_cast<size_t>(count));
    }
    void OnClose(int) override { m_closed = true; }

    std::string m_received;
    bool m_closed = false;
};

// Pumps until the collector holds `size` bytes or is closed.
void PumpUntil(CCollector& collector, size_t size)
{
    // A close ends the wait too, since no more bytes can come then. Surplus bytes are kept, so the
    // comparison that follows a wait also catches data that should not be there.
    PumpMessagesUntil([&] { return collector.m_received.size() >= size || collector.m_closed; });
}

// One way to the echo server that has to work.
struct Route
{
    // Also the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* what;
    int type;
    const char* proxy; // server name, "" for none
    const char* user;  // key of the user in proxy_servers.txt, "" for none
    const char* password;
    const char* target; // "" for 127.0.0.1
    const char* banner; // what the proxy sends ahead of the tunnel
};

// Names under .invalid are reserved and never resolve, so the echo.invalid rows can pass only if
// the client hands the name to the proxy unresolved. The localhost row uses a name that the
// client's side can resolve as well.
const Route kRoutes[] = {
    {"direct", PROXY_NONE, "", "", "", "", ""},
    {"dante_socks4", PROXY_SOCKS4, "dante4", "", "", "", ""},
    {"dante_socks4a_resolved", PROXY_SOCKS4A, "dante4", "", "", "localhost", ""},
    {"dante_socks5_logon", PROXY_SOCKS5, "dante5", "dante_user", "dante_password", "", ""},
    {"microsocks_socks5", PROXY_SOCKS5, "micro", "", "", "", ""},
    {"microsocks_socks5_logon", PROXY_SOCKS5, "micro_auth", "micro_user", "micro_password", "", ""},
    {"tinyproxy_http_logon", PROXY_HTTP, "tinyproxy", "http_user", "http_password", "", ""},
    {"fixture_socks4a_name", PROXY_SOCKS4A, "relay4", "", "", "echo.invalid", ""},
    {"fixture_socks5_name_reply", PROXY_SOCKS5, "relay5_name", "", "", "echo.invalid", ""},
    {"fixture_socks5_ipv6_reply", PROXY_SOCKS5, "relay5_v6", "", "", "", ""},
    {"fixture_http_data_after_reply", PROXY_HTTP, "http_banner", "", "", "echo.invalid",
     "WELCOME\n"},
};

class ProxyRoute : public testing::TestWithParam<Route>
{
};

TEST_P(ProxyRoute, CarriesBytesToTheEchoServerAndBack)
{
    const Route& r = GetParam();
    const std::string target = *r.target ? r.target : "127.0.0.1";
    const std::string user = *r.user ? Value(r.user) : "";
    const std::string password = *r.password ? Value(r.password) : "";
    CBlockingProxySocket proxy;
    // The streamed text is evaluated only when the assertion fails, so the proxy log is not read
    // on success.
    ASSERT_TRUE(proxy.ConnectAndWait(target.c_str(), PortOf("echo"), r.type, "127.0.0.1",
                                     PortOf(r.proxy), user.c_str(), password.c_str(), 10, 1))
        << "proxy error " << static_cast<int>(proxy.GetProxyError()) << "\nproxy log:\n"
        << ProxyLogTail();
    EXPECT_EQ(proxy.GetProxyError(), ProxyError::None);

    CCollector owner;
    // Detach gives up the handle and Attach makes the collector its owner. This comes before the
    // first Send so that the echo is notified to the collector; the proxy object must then hold no
    // socket, or two objects would own one handle.
    ASSERT_TRUE(owner.Attach(proxy.Detach()));
    EXPECT_EQ(proxy.GetSocket(), INVALID_SOCKET);
    const std::string message = std::string("through ") + r.what + "\n";
    ASSERT_EQ(owner.Send(message.data(), static_cast<int>(message.size())),
              static_cast<int>(message.size()));
    // Bytes the proxy sends right behind its reply belong to the tunnel and must not be swallowed
    // by the negotiation. For the http_banner row the collector has to hold "WELCOME\n" and then
    // "through fixture_http_data_after_reply\n".
    const std::string expected = r.banner + message;
    PumpUntil(owner, expected.size());
    EXPECT_EQ(owner.m_received, expected);
}

INSTANTIATE_TEST_SUITE_P(Servers, ProxyRoute, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<Route>& info)
                         { return std::string(info.param.what); });

// One attempt that has to fail, with the error code it must leave behind.
struct Refusal
{
    const char* what;
    int type;
    // The name "closed" serves here and in targetPort as a port where nothing listens.
    const char* proxy;
    const char* user; // a key of proxy_servers.txt, or a literal text when not a key
    const char* password;
    const char* target;
    const char* targetPort; // server name of the target port
    ProxyError error;
};

// The rows with a line break, an overlong password or a control character go to the silent proxy.
// It never answers, so their error can come only from the client's own check of the texts. SOCKS5
// gives the password length in one byte, hence the limit of 255 characters. Plain SOCKS4 carries
// an address and no name, so echo.invalid fails there, while the SOCKS4A route above passes it on.
const Refusal kRefusals[] = {
    {"dante_wrong_password", PROXY_SOCKS5, "dante5", "dante_user", "wrong", "", "echo",
     ProxyError::Socks5AuthFailed},
    {"dante_no_logon", PROXY_SOCKS5, "dante5", "", "", "", "echo", ProxyError::Socks5Method},
    {"microsocks_wrong_password", PROXY_SOCKS5, "micro_auth", "micro_user", "wrong", "", "echo",
     ProxyError::Socks5AuthFailed},
    {"microsocks_no_logon", PROXY_SOCKS5, "micro_auth", "", "", "", "echo",
     ProxyError::Socks5Method},
    {"tinyproxy_no_logon_407", PROXY_HTTP, "tinyproxy", "", "", "", "echo",
     ProxyError::BadExchange},
    {"tinyproxy_wrong_password_407", PROXY_HTTP, "tinyproxy", "http_user", "wrong", "", "echo",
     ProxyError::BadExchange},
    {"tinyproxy_refused_target", PROXY_HTTP, "tinyproxy", "http_user", "http_password", "",
     "silent", ProxyError::BadExchange},
    {"dante_refused_target", PROXY_SOCKS4, "dante4", "", "", "", "closed", ProxyError::BadExchange},
    {"socks4_unresolved_name", PROXY_SOCKS4, "dante4", "", "", "echo.invalid", "echo",
     ProxyError::Socks4NameUnresolved},
    {"proxy_not_listening", PROXY_SOCKS5, "closed", "", "", "", "echo",
     ProxyError::ProxyUnreachable},
    {"direct_target_not_listening", PROXY_NONE, "", "", "", "", "closed",
     ProxyError::ProxyUnreachable},
    {"proxy_closes_silently", PROXY_SOCKS5, "close_silently", "", "", "", "echo",
     ProxyError::BadExchange},
    {"method_not_offered", PROXY_SOCKS5, "method_unoffered", "", "", "", "echo",
     ProxyError::Socks5LogonMissing},
    {"method_reply_version", PROXY_SOCKS5, "method_v4", "", "", "", "echo",
     ProxyError::Socks5Version},
    {"user_with_line_break", PROXY_HTTP, "silent", "web\r\nX-Evil: 1", "pw", "", "echo",
     ProxyError::BadExchange},
    {"password_too_long", PROXY_SOCKS5, "silent", "someone",
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567"
     "8901234567890123456789012345678901234567890123456789012345678901234567890123456789012345"
     "678901234567890123456789012345678901234567890123456789012345678901234567890123456789",
     "", "echo", ProxyError::BadExchange},
    {"name_with_control_character", PROXY_SOCKS5, "silent", "", "", "bad\x01name.invalid", "echo",
     ProxyError::BadExchange},
};

class ProxyRefusal : public testing::TestWithParam<Refusal>
{
};

std::string KeyOrText(const char* text)
{
    // "dante_user" is a key and gives the listed user, while "wrong" is not and stands for itself.
    // An empty text also stays empty, because the file reader never stores an empty key.
    return Servers().count(text) ? Value(text) : text;
}

// Every refusal comes before the time-out: the silent proxy would never answer.
TEST_P(ProxyRefusal, FailsWithItsErrorCode)
{
    const Refusal& r = GetParam();
    const std::string target = *r.target ? r.target : "127.0.0.1";
    const std::string user = KeyOrText(r.user);
    const std::string password = KeyOrText(r.password);
    CBlockingProxySocket proxy;
    EXPECT_FALSE(proxy.ConnectAndWait(target.c_str(), PortOf(r.targetPort), r.type, "127.0.0.1",
                                      PortOf(r.proxy), user.c_str(), password.c_str(), 60, 1));
    // A wait that runs out leaves ProxyError::None, as OneDeadlineForTheWholeWait shows, so a
    // time-out cannot pass for a refusal here.
    EXPECT_EQ(proxy.GetProxyError(), r.error);
    EXPECT_EQ(proxy.GetSocket(), INVALID_SOCKET);
}

INSTANTIATE_TEST_SUITE_P(Servers, ProxyRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info)
                         { return std::string(info.param.what); });

// Uses CProxySocket directly, because the point is what Connect itself returns: WSAEINVAL at once,
// not the WSAEWOULDBLOCK of a connection under way.
TEST(ProxySocket, UnsafeTextsAreRefusedBeforeConnecting)
{
    CProxySocket socket;
    ASSERT_TRUE(socket.Create());
    socket.SetProxyServerLogon(PROXY_HTTP, "127.0.0.1", PortOf("silent"), "user", "pass\nword");
    EXPECT_FALSE(socket.Connect("127.0.0.1", PortOf("echo")));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
    EXPECT_EQ(socket.GetProxyError(), ProxyError::BadExchange);
    EXPECT_EQ(socket.GetOperation(), ProxyOperation::None);
    // GetPeerName fails on a socket without a peer, which shows that the proxy was not contacted.
    sockaddr_in peer = {};
    int length = sizeof(peer);
    EXPECT_FALSE(socket.GetPeerName(reinterpret_cast<sockaddr*>(&peer), &length));
}

// The silent proxy keeps the negotiation open. Until it ends, Send and Receive must answer like a
// busy socket, or the caller's bytes would mix with the proxy exchange.
TEST(ProxySocket, SendAndReceiveWaitWhileTheNegotiationRuns)
{
    CProxySocket socket;
    ASSERT_TRUE(socket.Create());
    socket.SetProxyServer(PROXY_SOCKS5, "127.0.0.1", PortOf("silent"));
    EXPECT_FALSE(socket.Connect("127.0.0.1", PortOf("echo")));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(socket.GetOperation(), ProxyOperation::Connect);
    char byte = 0;
    EXPECT_EQ(socket.Send(&byte, 1), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(socket.Receive(&byte, 1), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
}

// The "micro" server accepts SOCKS5 without a logon in the routes above, so the type 5 is the one
// thing here that can make the call fail.
TEST(ProxySocket, UnknownProxyTypeFails)
{
    CBlockingProxySocket proxy;
    EXPECT_FALSE(proxy.ConnectAndWait("127.0.0.1", PortOf("echo"), 5, "127.0.0.1", PortOf("micro"),
                                      "", "", 10, 1));
}

// Messages that keep arriving do not extend the wait: a timer fires every 50 ms against a
// proxy that never answers, and the wait still ends.
TEST(ProxySocket, OneDeadlineForTheWholeWait)
{
    // Without a window and a callback, the timer posts WM_TIMER to this thread's queue. Windows
    // picks the id, and KillTimer needs the returned value.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, nullptr);
    ASSERT_NE(timer, 0u);
    CBlockingProxySocket proxy;
    EXPECT_FALSE(proxy.ConnectAndWait("127.0.0.1", PortOf("echo"), PROXY_SOCKS5, "127.0.0.1",
                                      PortOf("silent"), "", "", 1, 1));
    // Running out of time is not counted as a proxy error.
    EXPECT_EQ(proxy.GetProxyError(), ProxyError::None);
    EXPECT_EQ(proxy.GetSocket(), INVALID_SOCKET);
    KillTimer(nullptr, timer);
}

TEST(ProxySocket, QuitMessageEndsTheWaitAndStaysQueued)
{
    // Queued before the wait starts, so the wait meets it long before its own limit of 30.
    PostQuitMessage(7);
    CBlockingProxySocket proxy;
    EXPECT_FALSE(proxy.ConnectAndWait("127.0.0.1", PortOf("echo"), PROXY_SOCKS5, "127.0.0.1",
                                      PortOf("silent"), "", "", 30, 1));
    EXPECT_EQ(proxy.GetSocket(), INVALID_SOCKET);
    MSG msg;
    // PM_REMOVE takes the message out again; left in the queue, it would end the waits of later
    // tests. The exit code 7 must have survived.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// The first attempt leaves an error and a half-finished negotiation behind. The second, on the
// same object, must start afresh and clear the error, so the first code is checked before it.
TEST(ProxySocket, ReusedAfterAFailure)
{
    CBlockingProxySocket proxy;
    EXPECT_FALSE(proxy.ConnectAndWait("127.0.0.1", PortOf("echo"), PROXY_SOCKS5, "127.0.0.1",
                                      PortOf("micro_auth"), "", "", 10, 1));
    EXPECT_EQ(proxy.GetProxyError(), ProxyError::Socks5Method);
    EXPECT_TRUE(proxy.ConnectAndWait("127.0.0.1", PortOf("echo"), PROXY_SOCKS5, "127.0.0.1",
                                     PortOf("micro"), "", "", 10, 1));
    EXPECT_EQ(proxy.GetProxyError(), ProxyError::None);
}
// Turns the callbacks into flags that the pumping predicates can poll. Address and port are kept
// as they arrive, in network byte order, and go into a sockaddr_in unchanged.
class CListener : public CProxySocket
{
public:
    void OnProxyListening(uint32_t address, uint16_t port) override
    {
        m_address = address;
        m_port = port;
        m_listening = true;
    }
    // An error leaves the flag false, so the assertion after the wait fails.
    void OnAccept(int error) override { m_accepted = error == 0; }
    // 0 stands for no failure, so the waits below stop at any other value.
    void OnProxyFailed(int operation) override { m_failed = operation; }

    uint32_t m_address = 0;
    uint16_t m_port = 0;
    bool m_listening = false;
    bool m_accepted = false;
    int m_failed = 0;
};

// The proxy listens for the client, a peer connects to the address it reports, and the
// connection is handed to another socket object.
TEST(ProxySocket, ListenThroughDante)
{
    for (const int type : {PROXY_SOCKS4, PROXY_SOCKS5})
    {
        // Adds the proxy type to each failure message, since both rounds share the same lines.
        SCOPED_TRACE(type);
        CListener listener;
        ASSERT_TRUE(listener.Create());
        listener.SetProxyServer(type, "127.0.0.1", PortOf("dante4"));
        // The address the peer will connect from, which a bind request tells the proxy. The port
        // stays 0.
        sockaddr_in expected = {};
        expected.sin_family = AF_INET;
        expected.sin_addr.s_addr = inet_addr("127.0.0.1");
        // False with WSAEWOULDBLOCK means that the request is under way; OnProxyListening or
        // OnProxyFailed brings the outcome.
        EXPECT_FALSE(listener.ListenViaProxy(expected));
        EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
        PumpMessagesUntil([&] { return listener.m_listening || listener.m_failed != 0; });
        ASSERT_TRUE(listener.m_listening)
            << "proxy error " << static_cast<int>(listener.GetProxyError());
        ASSERT_NE(listener.m_port, 0);

        CCollector peer;
        ASSERT_TRUE(peer.Create());
        sockaddr_in bound = {};
        bound.sin_family = AF_INET;
        bound.sin_addr.s_addr = listener.m_address;
        bound.sin_port = listener.m_port;
        // The result is not checked because a non-blocking connect normally reports
        // WSAEWOULDBLOCK. Success shows in listener.m_accepted.
        peer.Connect(reinterpret_cast<const sockaddr*>(&bound), sizeof(bound));
        PumpMessagesUntil([&] { return listener.m_accepted || listener.m_failed != 0; });
        ASSERT_TRUE(listener.m_accepted);

        CCollector accepted;
        // The connection to the proxy itself carries the peer's data, so Accept moves the
        // listener's own handle and leaves the listener without a socket.
        ASSERT_TRUE(listener.Accept(accepted));
        EXPECT_EQ(listener.GetSocket(), INVALID_SOCKET);
        // The predicate does the sending: a failed Send is tried again between messages until all
        // four bytes are taken.
        PumpMessagesUntil([&] { return accepted.Send("ping", 4) == 4; });
        PumpUntil(peer, 4);
        EXPECT_EQ(peer.m_received, "ping");
        // "ping" has arrived, so the peer is connected and a single Send is enough.
        ASSERT_EQ(peer.Send("pong", 4), 4);
        PumpUntil(accepted, 4);
        EXPECT_EQ(accepted.m_received, "pong");
    }
}
} // namespace
