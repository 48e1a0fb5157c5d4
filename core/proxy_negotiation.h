#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Proxy types as the lobby's settings number them.
enum ProxyType : int
{
    PROXY_NONE = 0,
    PROXY_SOCKS4 = 1,
    PROXY_SOCKS4A = 2,
    PROXY_SOCKS5 = 3,
    PROXY_HTTP = 4,
};

enum class ProxyOperation : int
{
    None = 0,
    Connect = 1,
    Listen = 2,
};

// The last proxy error of a socket.
enum class ProxyError : int
{
    None = 0,
    ProxyUnreachable = 1,
    BadExchange = 2,
    Socks5Version = 3,
    Socks5Method = 4,
    Socks5AuthFailed = 5,
    Socks5LogonMissing = 6,
    Socks4NameUnresolved = 7,
};

enum class ProxyState
{
    Idle,       // no operation
    Connecting, // waiting for the connection to the proxy
    Running,    // request sent, reading the replies
    Bound,      // listen: the proxy listens and has reported its address; waiting for the peer
    Succeeded,  // the tunnel is established (connect) or the peer has arrived (listen)
    Failed,
};

// What a proxy connection is asked to do. Address and port are in network byte order; an
// address of 0 means the proxy resolves the name.
struct ProxyRequest
{
    ProxyType type = PROXY_NONE;
    ProxyOperation operation = ProxyOperation::Connect;
    std::string name;
    uint32_t address = 0;
    uint16_t port = 0;
    bool logon = false;
    std::string user;
    std::string password;
};

// The negotiation with a proxy as bytes in and bytes out. The socket reads at most
// BytesWanted() bytes at a time, so no byte after the proxy's last reply is taken, and sends
// whatever TakeOutput() gives.
class CProxyNegotiation
{
public:
    static constexpr size_t kMaxField = 255;
    static constexpr size_t kMaxHttpReply = 8192;

    // Checks the request; refuses names and credentials that cannot be sent safely. On success
    // the state becomes Connecting (or Succeeded at once for PROXY_NONE once connected).
    ProxyError Begin(const ProxyRequest& request);
    // The connection to the proxy is made: the first request becomes the output.
    void OnConnected();
    // The connection closed or failed before the negotiation ended.
    void OnConnectionLost();
    void Fail(ProxyError error);
    // Bytes read from the proxy; at most BytesWanted() of them.
    void Feed(const uint8_t* bytes, size_t count);
    // The number of bytes the next read may take; 0 when no reply is due.
    size_t BytesWanted() const;
    std::vector<uint8_t> TakeOutput();
    bool HasOutput() const { return !m_output.empty(); }
    // Forgets everything, including the credentials.
    void Reset();

    ProxyState GetState() const { return m_state; }
    ProxyError GetError() const { return m_error; }
    int GetStep() const { return m_step; }
    ProxyOperation GetOperation() const { return m_request.operation; }
    // Listen: the address and port the proxy listens on (network order); an address of 0 from
    // a SOCKS4 proxy means the proxy's own address.
    uint32_t GetBoundAddress() const { return m_boundAddress; }
    uint16_t GetBoundPort() const { return m_boundPort; }
    // The proxy settings for a log line; never holds the password.
    std::string Describe() const;

    // The Basic credentials text of an HTTP proxy, on one line.
    static std::string BasicCredentials(const std::string& user, const std::string& password);
    static bool IsSafeField(const std::string& text);

private:
    bool UsesLogon() const { return m_request.logon && !m_request.user.empty(); }
    bool SendsName() const;
    std::string TargetHost() const;
    void Succeed();
    void Append(std::initializer_list<uint8_t> bytes);
    void AppendText(const std::string& text);
    void AppendAddressPort();
    void StartSocks4();
    void StartSocks5();
    void StartHttp();
    void SendSocks5Request();
    void OnSocks4Reply();
    void OnSocks5Reply();
    void OnHttpByte(uint8_t byte);
    size_t Socks5ReplyLength() const;

    ProxyRequest m_request;
    ProxyState m_state = ProxyState::Idle;
    ProxyError m_error = ProxyError::None;
    int m_step = 0;
    std::vector<uint8_t> m_reply;
    size_t m_expected = 0;
    std::string m_httpReply;
    bool m_statusChecked = false;
    std::vector<uint8_t> m_output;
    uint32_t m_boundAddress = 0;
    uint16_t m_boundPort = 0;
};
