#include "core/proxy_negotiation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

uint32_t Address(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t bytes[4] = {a, b, c, d};
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

uint16_t Port(uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    uint16_t port;
    std::memcpy(&port, bytes, 2);
    return port;
}

ProxyRequest Request(ProxyType type, const std::string& name, uint32_t address, bool logon = false,
                     const std::string& user = "", const std::string& password = "")
{
    ProxyRequest r;
    r.type = type;
    r.name = name;
    r.address = address;
    r.port = Port(8080);
    r.logon = logon;
    r.user = user;
    r.password = password;
    return r;
}

// Feeds the proxy's bytes in pieces of at most `piece`, never more than the negotiation wants.
// Returns how many bytes were taken.
size_t Drive(CProxyNegotiation& n, const Bytes& input, size_t piece, Bytes* sent = nullptr)
{
    size_t taken = 0;
    while (taken < input.size() && n.BytesWanted() > 0)
    {
        const size_t count = std::min({piece, n.BytesWanted(), input.size() - taken});
        n.Feed(input.data() + taken, count);
        taken += count;
        if (sent)
        {
            const Bytes out = n.TakeOutput();
            sent->insert(sent->end(), out.begin(), out.end());
        }
    }
    return taken;
}

const uint32_t kLoopback = Address(127, 0, 0, 1);
const Bytes kTunnel = B("TUNNEL");

struct Exchange
{
    const char* what;
    ProxyRequest request;
    Bytes firstRequest;
    Bytes replies;       // everything the proxy sends, in order
    Bytes laterRequests; // everything sent after the first request
    ProxyError error;    // None: success
};

std::vector<Exchange> Exchanges()
{
    const Bytes socks5Connect = {5, 1, 0, 1, 127, 0, 0, 1, 0x1F, 0x90};
    const Bytes socks5Ok = {5, 0, 0, 1, 10, 0, 0, 2, 0x04, 0x38};
    const Bytes auth = Bytes{1, 4} + B("user") + Bytes{6} + B("secret");
    const std::string http = "CONNECT 127.0.0.1:8080 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n";
    const std::string httpName = "CONNECT echo.test:8080 HTTP/1.1\r\nHost: echo.test:8080\r\n";
    return {
        {"socks4",
         Request(PROXY_SOCKS4, "", kLoopback),
         {4, 1, 0x1F, 0x90, 127, 0, 0, 1, 0},
         {0, 90, 0, 0, 0, 0, 0, 0},
         {},
         ProxyError::None},
        {"socks4 refused",
         Request(PROXY_SOCKS4, "", kLoopback),
         {4, 1, 0x1F, 0x90, 127, 0, 0, 1, 0},
         {0, 91, 0, 0, 0, 0, 0, 0},
         {},
         ProxyError::BadExchange},
        {"socks4 bad version",
         Request(PROXY_SOCKS4, "", kLoopback),
         {4, 1, 0x1F, 0x90, 127, 0, 0, 1, 0},
         {4, 90, 0, 0, 0, 0, 0, 0},
         {},
         ProxyError::BadExchange},
        {"socks4a name",
         Request(PROXY_SOCKS4A, "echo.test", 0),
         Bytes{4, 1, 0x1F, 0x90, 0, 0, 0, 1, 0} + B("echo.test") + Bytes{0},
         {0, 90, 0, 0, 0, 0, 0, 0},
         {},
         ProxyError::None},
        {"socks4a address",
         Request(PROXY_SOCKS4A, "localhost", kLoopback),
         {4, 1, 0x1F, 0x90, 127, 0, 0, 1, 0},
         {0, 90, 0, 0, 0, 0, 0, 0},
         {},
         ProxyError::None},
        {"socks5",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         Bytes{5, 0} + socks5Ok,
         socks5Connect,
         ProxyError::None},
        {"socks5 name",
         Request(PROXY_SOCKS5, "echo.test", 0),
         {5, 1, 0},
         Bytes{5, 0} + socks5Ok,
         Bytes{5, 1, 0, 3, 9} + B("echo.test") + Bytes{0x1F, 0x90},
         ProxyError::None},
        {"socks5 logon",
         Request(PROXY_SOCKS5, "", kLoopback, true, "user", "secret"),
         {5, 2, 2, 0},
         Bytes{5, 2, 1, 0} + socks5Ok,
         auth + socks5Connect,
         ProxyError::None},
        {"socks5 logon, proxy needs none",
         Request(PROXY_SOCKS5, "", kLoopback, true, "user", "x"),
         {5, 2, 2, 0},
         Bytes{5, 0} + socks5Ok,
         socks5Connect,
         ProxyError::None},
        {"socks5 wrong password",
         Request(PROXY_SOCKS5, "", kLoopback, true, "user", "secret"),
         {5, 2, 2, 0},
         {5, 2, 1, 1},
         auth,
         ProxyError::Socks5AuthFailed},
        {"socks5 logon without user",
         Request(PROXY_SOCKS5, "", kLoopback, true, "", "secret"),
         {5, 1, 0},
         {5, 2},
         {},
         ProxyError::Socks5LogonMissing},
        {"socks5 method version",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         {4, 0},
         {},
         ProxyError::Socks5Version},
        {"socks5 no acceptable method",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         {5, 0xFF},
         {},
         ProxyError::Socks5Method},
        {"socks5 gssapi",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         {5, 1},
         {},
         ProxyError::Socks5Method},
        {"socks5 refused",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         {5, 0, 5, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         socks5Connect,
         ProxyError::BadExchange},
        {"socks5 reply version",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         {5, 0, 4, 0, 0, 1, 0, 0, 0, 0, 0, 0},
         socks5Connect,
         ProxyError::BadExchange},
        {"socks5 name reply",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         Bytes{5, 0, 5, 0, 0, 3, 10} + B("proxy.test") + Bytes{0, 80},
         socks5Connect,
         ProxyError::None},
        {"socks5 empty name reply",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         Bytes{5, 0, 5, 0, 0, 3, 0, 0, 80},
         socks5Connect,
         ProxyError::None},
        {"socks5 ipv6 reply",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         Bytes{5, 0, 5, 0, 0, 4} + Bytes(15, 0) + Bytes{1, 0, 80},
         socks5Connect,
         ProxyError::None},
        {"socks5 unknown address type",
         Request(PROXY_SOCKS5, "", kLoopback),
         {5, 1, 0},
         {5, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0, 0},
         socks5Connect,
         ProxyError::BadExchange},
        {"http",
         Request(PROXY_HTTP, "", kLoopback),
         B(http + "\r\n"),
         B("HTTP/1.1 200 Connection established\r\nProxy-agent: test\r\n\r\n"),
         {},
         ProxyError::None},
        {"http name",
         Request(PROXY_HTTP, "echo.test", kLoopback),
         B(httpName + "\r\n"),
         B("HTTP/1.0 200\r\n\r\n"),
         {},
         ProxyError::None},
        {"http logon",
         Request(PROXY_HTTP, "", kLoopback, true, "Aladdin", "open sesame"),
         B(http + "Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n"),
         B("HTTP/1.1 204 OK\r\n\r\n"),
         {},
         ProxyError::None},
        {"http 403",
         Request(PROXY_HTTP, "", kLoopback),
         B(http + "\r\n"),
         B("HTTP/1.1 403 Forbidden\r\n\r\n"),
         {},
         ProxyError::BadExchange},
        {"http 407",
         Request(PROXY_HTTP, "", kLoopback),
         B(http + "\r\n"),
         B("HTTP/1.1 407 Proxy Authentication Required\r\n\r\n"),
         {},
         ProxyError::BadExchange},
        {"http not http",
         Request(PROXY_HTTP, "", kLoopback),
         B(http + "\r\n"),
         B("HTTX/1.1 200 OK\r\n\r\n"),
         {},
         ProxyError::BadExchange},
        {"http no space",
         Request(PROXY_HTTP, "", kLoopback),
         B(http + "\r\n"),
         B("HTTP/1.1\r\n\r\n"),
         {},
         ProxyError::BadExchange},
        {"http status missing",
         Request(PROXY_HTTP, "", kLoopback),
         B(http + "\r\n"),
         B("HTTP/1.1 \r\n\r\n"),
         {},
         ProxyError::BadExchange},
        {"http endless",
         Request(PROXY_HTTP, "", kLoopback),
         B(http + "\r\n"),
         B("HTTP/1.1 200 OK\r\nX: " + std::string(9000, 'a')),
         {},
         ProxyError::BadExchange},
    };
}

class ProxyExchange : public testing::TestWithParam<size_t>
{
};

TEST_P(ProxyExchange, WholeAndOneByteAtATime)
{
    for (const size_t piece : {size_t(1), size_t(3), size_t(100000)})
    {
        const Exchange e = Exchanges()[GetParam()];
        SCOPED_TRACE(std::string(e.what) + ", pieces of " + std::to_string(piece));
        CProxyNegotiation n;
        ASSERT_EQ(n.Begin(e.request), ProxyError::None);
        EXPECT_EQ(n.GetState(), ProxyState::Connecting);
        n.OnConnected();
        EXPECT_EQ(n.TakeOutput(), e.firstRequest);
        EXPECT_EQ(n.GetStep(), 1);
        Bytes later;
        const Bytes input = e.replies + kTunnel;
        const size_t taken = Drive(n, input, piece, &later);
        EXPECT_EQ(later, e.laterRequests);
        EXPECT_EQ(n.GetError(), e.error);
        if (e.error == ProxyError::None)
        {
            EXPECT_EQ(n.GetState(), ProxyState::Succeeded);
            EXPECT_EQ(taken, e.replies.size()) << "bytes after the reply were taken";
            EXPECT_EQ(n.GetStep(), 0);
        }
        else
        {
            EXPECT_EQ(n.GetState(), ProxyState::Failed);
            EXPECT_LE(taken, e.replies.size());
        }
        EXPECT_EQ(n.BytesWanted(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProxyExchange, testing::Range(size_t(0), Exchanges().size()),
                         [](const testing::TestParamInfo<size_t>& info)
                         {
                             std::string name = Exchanges()[info.param].what;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(ProxyNegotiation, Socks5MethodReplyByteByByteGivesOneRequest)
{
    CProxyNegotiation n;
    ASSERT_EQ(n.Begin(Request(PROXY_SOCKS5, "", kLoopback)), ProxyError::None);
    n.OnConnected();
    n.TakeOutput();
    const uint8_t five = 5, zero = 0;
    n.Feed(&five, 1);
    EXPECT_FALSE(n.HasOutput());
    n.Feed(&zero, 1);
    EXPECT_EQ(n.TakeOutput(), (Bytes{5, 1, 0, 1, 127, 0, 0, 1, 0x1F, 0x90}));
    EXPECT_FALSE(n.HasOutput());
}

TEST(ProxyNegotiation, Socks5NameReplyOfTenCharactersIsSeventeenBytes)
{
    CProxyNegotiation n;
    ASSERT_EQ(n.Begin(Request(PROXY_SOCKS5, "", kLoopback)), ProxyError::None);
    n.OnConnected();
    const Bytes method = {5, 0};
    n.Feed(method.data(), 2);
    const Bytes head = {5, 0, 0, 3, 10};
    n.Feed(head.data(), head.size());
    EXPECT_EQ(n.BytesWanted(), 12u);
}

TEST(ProxyNegotiation, UnsafeFieldsAreRefusedBeforeAnythingIsSent)
{
    const std::string longText(256, 'a');
    const std::vector<ProxyRequest> requests = {
        Request(PROXY_SOCKS4A, "evil\r\nname", 0),
        Request(PROXY_SOCKS5, longText, 0),
        Request(PROXY_SOCKS5, "", 0),
        Request(PROXY_HTTP, "host\nX-Injected: 1", kLoopback),
        Request(PROXY_HTTP, "host\x7f", kLoopback),
        Request(PROXY_HTTP, "host:1 HTTP/1.0\x20", kLoopback),
        Request(PROXY_SOCKS5, "two words", 0),
        Request(PROXY_HTTP, "", 0),
        Request(PROXY_SOCKS5, "", kLoopback, true, "user\x01", "secret"),
        Request(PROXY_SOCKS5, "", kLoopback, true, "user", "sec\tret"),
        Request(PROXY_SOCKS5, "", kLoopback, true, "user", longText),
        Request(PROXY_SOCKS5, "", kLoopback, true, longText, "secret"),
        Request(PROXY_HTTP, "", kLoopback, true, "user", "pass\r\nX: 1"),
        Request(PROXY_HTTP, "", kLoopback, true, "us:er", "secret"),
        Request(static_cast<ProxyType>(5), "", kLoopback),
    };
    for (const ProxyRequest& r : requests)
    {
        SCOPED_TRACE(r.name + "/" + r.user + "/" + r.password);
        CProxyNegotiation n;
        EXPECT_EQ(n.Begin(r), ProxyError::BadExchange);
        EXPECT_EQ(n.GetState(), ProxyState::Failed);
        n.OnConnected();
        EXPECT_FALSE(n.HasOutput());
    }
    CProxyNegotiation n;
    const std::string longest(255, 'b');
    EXPECT_EQ(n.Begin(Request(PROXY_SOCKS5, longest, 0, true, longest, longest)), ProxyError::None);
    EXPECT_EQ(n.Begin(Request(PROXY_SOCKS5, "ok", 0, false, "x\r\n", "")), ProxyError::None)
        << "credentials not used are not checked";
}

TEST(ProxyNegotiation, Socks4CannotCarryAName)
{
    CProxyNegotiation n;
    EXPECT_EQ(n.Begin(Request(PROXY_SOCKS4, "echo.test", 0)), ProxyError::Socks4NameUnresolved);
    n.OnConnected();
    EXPECT_FALSE(n.HasOutput());
}

TEST(ProxyNegotiation, LongCredentialsStayOnOneHeaderLine)
{
    const std::string user(60, 'u');
    const std::string password(100, 'p');
    CProxyNegotiation n;
    ASSERT_EQ(n.Begin(Request(PROXY_HTTP, "", kLoopback, true, user, password)), ProxyError::None);
    n.OnConnected();
    const Bytes out = n.TakeOutput();
    const std::string text(out.begin(), out.end());
    const std::string key = "\r\nProxy-Authorization: Basic ";
    const size_t start = text.find(key);
    ASSERT_NE(start, std::string::npos);
    const size_t end = text.find("\r\n", start + key.size());
    EXPECT_EQ(end - start - key.size(), (user.size() + 1 + password.size() + 2) / 3 * 4);
    EXPECT_EQ(text.compare(end, 4, "\r\n\r\n"), 0);
    EXPECT_EQ(text.find("\r\nAuthorization"), std::string::npos);
}

TEST(ProxyNegotiation, DataBeforeTheRequestIsRefused)
{
    CProxyNegotiation n;
    ASSERT_EQ(n.Begin(Request(PROXY_SOCKS5, "", kLoopback)), ProxyError::None);
    EXPECT_GT(n.BytesWanted(), 0u);
    const uint8_t byte = 5;
    n.Feed(&byte, 1);
    EXPECT_EQ(n.GetError(), ProxyError::BadExchange);
}

TEST(ProxyNegotiation, LostConnection)
{
    CProxyNegotiation n;
    ASSERT_EQ(n.Begin(Request(PROXY_SOCKS5, "", kLoopback)), ProxyError::None);
    n.OnConnectionLost();
    EXPECT_EQ(n.GetError(), ProxyError::ProxyUnreachable);
    ASSERT_EQ(n.Begin(Request(PROXY_SOCKS5, "", kLoopback)), ProxyError::None);
    n.OnConnected();
    n.OnConnectionLost();
    EXPECT_EQ(n.GetError(), ProxyError::BadExchange);
    EXPECT_EQ(n.GetState(), ProxyState::Failed);
}

TEST(ProxyNegotiation, PlainConnectionSucceedsOnConnect)
{
    CProxyNegotiation n;
    ASSERT_EQ(n.Begin(Request(PROXY_NONE, "", kLoopback)), ProxyError::None);
    n.OnConnected();
    EXPECT_EQ(n.GetState(), ProxyState::Succeeded);
    EXPECT_FALSE(n.HasOutput());
}

TEST(ProxyNegotiation, DescriptionLeavesThePasswordOut)
{
    CProxyNegotiation n;
    ASSERT_EQ(n.Begin(Request(PROXY_SOCKS5, "", kLoopback, true, "user", "Pa55word")),
              ProxyError::None);
    const std::string text = n.Describe();
    EXPECT_NE(text.find("user"), std::string::npos);
    EXPECT_EQ(text.find("Pa55word"), std::string::npos);
}

struct ListenCase
{
    ProxyType type;
    Bytes firstRequest;
    Bytes bound;
    Bytes peer;
};

TEST(ProxyNegotiation, ListenReportsTheBoundAddressThenThePeer)
{
    const std::vector<ListenCase> cases = {
        {PROXY_SOCKS4,
         {4, 2, 0x1F, 0x90, 127, 0, 0, 1, 0},
         {0, 90, 0x30, 0x39, 10, 0, 0, 9},
         {0, 90, 0, 0, 0, 0, 0, 0}},
        {PROXY_SOCKS5,
         {5, 1, 0},
         {5, 0, 5, 0, 0, 1, 10, 0, 0, 9, 0x30, 0x39},
         {5, 0, 0, 1, 127, 0, 0, 1, 0x1F, 0x90}},
    };
    for (const ListenCase& c : cases)
    {
        ProxyRequest r = Request(c.type, "", kLoopback);
        r.operation = ProxyOperation::Listen;
        CProxyNegotiation n;
        ASSERT_EQ(n.Begin(r), ProxyError::None);
        n.OnConnected();
        EXPECT_EQ(n.TakeOutput(), c.firstRequest);
        EXPECT_EQ(Drive(n, c.bound, 1), c.bound.size());
        EXPECT_EQ(n.GetState(), ProxyState::Bound);
        EXPECT_EQ(n.GetBoundAddress(), Address(10, 0, 0, 9));
        EXPECT_EQ(n.GetBoundPort(), Port(12345));
        EXPECT_EQ(Drive(n, c.peer + kTunnel, 1), c.peer.size());
        EXPECT_EQ(n.GetState(), ProxyState::Succeeded);
        EXPECT_EQ(n.GetOperation(), ProxyOperation::Listen);
    }
}

TEST(ProxyNegotiation, ListenThroughHttpOrWithAnIpv6BoundAddressIsRefused)
{
    ProxyRequest r = Request(PROXY_HTTP, "", kLoopback);
    r.operation = ProxyOperation::Listen;
    CProxyNegotiation n;
    EXPECT_EQ(n.Begin(r), ProxyError::BadExchange);
    r.type = PROXY_SOCKS5;
    ASSERT_EQ(n.Begin(r), ProxyError::None);
    n.OnConnected();
    Drive(n, Bytes{5, 0, 5, 0, 0, 4} + Bytes(16, 1) + Bytes{0, 80}, 100);
    EXPECT_EQ(n.GetError(), ProxyError::BadExchange);
}
} // namespace
