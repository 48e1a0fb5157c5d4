/*
 * Runs the client side of a SOCKS4, SOCKS4A, SOCKS5 or HTTP CONNECT handshake without touching a
 * socket. Begin checks and stores the request, OnConnected queues the first message, and Feed
 * collects reply bytes until m_expected have arrived, then hands them to the handler for the proxy
 * type. Handlers either queue the next message, move to Bound, or end in Succeed or Fail. m_step
 * tells which reply is awaited, since replies of different meaning share one buffer. The owner has
 * to send the output after each call that may produce some.
 */
#include "core/proxy_negotiation.h"

#include "core/base64.h"

#include <cstring>

namespace
{
constexpr uint8_t kSocks4Version = 4;
constexpr uint8_t kSocks4Granted = 90;
constexpr size_t kSocks4ReplyLength = 8;
constexpr uint8_t kSocks5Version = 5;
constexpr uint8_t kMethodNone = 0;
constexpr uint8_t kMethodUserPassword = 2;
constexpr uint8_t kUserPasswordVersion = 1;
constexpr uint8_t kAddressIpv4 = 1;
constexpr uint8_t kAddressName = 3;
constexpr uint8_t kAddressIpv6 = 4;
// Five bytes are the least that tell the length of a SOCKS5 reply: the address type is the fourth
// byte, and for a name its length is the fifth.
constexpr size_t kSocks5ReplyHead = 5;
const char kHttpPrefix[] = "HTTP/";

uint8_t CommandOf(ProxyOperation operation)
{
    return operation == ProxyOperation::Listen ? 2 : 1;
}

// The address is in network order, so its bytes in memory are already in reading order on any
// machine.
std::string DottedAddress(uint32_t address)
{
    uint8_t b[4];
    std::memcpy(b, &address, 4);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

// Combines the bytes by position, whatever the machine's byte order: 0x1F, 0x90 gives 0x1F90,
// which is 8080.
uint16_t PortValue(uint16_t networkPort)
{
    uint8_t b[2];
    std::memcpy(b, &networkPort, 2);
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
}

const char* TypeName(ProxyType type)
{
    switch (type)
    {
    case PROXY_NONE:
        return "none";
    case PROXY_SOCKS4:
        return "SOCKS4";
    case PROXY_SOCKS4A:
        return "SOCKS4A";
    case PROXY_SOCKS5:
        return "SOCKS5";
    case PROXY_HTTP:
        return "HTTP";
    }
    return "unknown";
}
} // namespace

// The limit of 255 lets a length fit the single byte SOCKS5 has for it. Control characters are
// refused because a line break would start a new HTTP header line and a zero byte would end a
// SOCKS4A name early.
bool CProxyNegotiation::IsSafeField(const std::string& text)
{
    if (text.size() > kMaxField)
        return false;
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// The result is placed in a header line, which a line break inside it would cut short.
std::string CProxyNegotiation::BasicCredentials(const std::string& user,
                                                const std::string& password)
{
    const std::string plain = user + ":" + password;
    std::string text;
    CBase64().EncodeTextSingleLine(std::vector<uint8_t>(plain.begin(), plain.end()), text);
    return text;
}

void CProxyNegotiation::Reset()
{
    *this = CProxyNegotiation();
}

// Starts from a clean state, so an object can be used again after any outcome. A refused request
// leaves the state at Failed with the same error that is returned.
ProxyError CProxyNegotiation::Begin(const ProxyRequest& request)
{
    Reset();
    m_request = request;
    // The range check matters because the type may have been cast from a plain number.
    bool valid = request.type >= PROXY_NONE && request.type <= PROXY_HTTP &&
                 request.operation != ProxyOperation::None;
    // SOCKS4 has no way to send a name, so a missing address gets its own error before the general
    // checks.
    if (request.type == PROXY_SOCKS4 && request.address == 0)
    {
        Fail(ProxyError::Socks4NameUnresolved);
        return m_error;
    }
    // A space would end the host in the CONNECT request line; no host name holds one.
    if (SendsName() && (!IsSafeField(request.name) || request.name.find(' ') != std::string::npos ||
                        TargetHost().empty()))
        valid = false;
    if (UsesLogon() && (!IsSafeField(request.user) || !IsSafeField(request.password)))
        valid = false;
    // Basic credentials are split at the first colon, so a colon in the user name would move part
    // of it into the password.
    if (request.type == PROXY_HTTP && UsesLogon() && request.user.find(':') != std::string::npos)
        valid = false;
    // CONNECT only opens outgoing tunnels; HTTP has no counterpart to the SOCKS bind command.
    if (request.type == PROXY_HTTP && request.operation == ProxyOperation::Listen)
        valid = false;
    if (!valid)
    {
        Fail(ProxyError::BadExchange);
        return m_error;
    }
    m_state = ProxyState::Connecting;
    return ProxyError::None;
}

// HTTP puts the host in its request text even when the address is known; the SOCKS types send a
// name only when the address is 0.
bool CProxyNegotiation::SendsName() const
{
    return m_request.type != PROXY_NONE && (m_request.address == 0 || m_request.type == PROXY_HTTP);
}

std::string CProxyNegotiation::TargetHost() const
{
    if (m_request.name.empty() && m_request.address != 0)
        return DottedAddress(m_request.address);
    return m_request.name;
}

void CProxyNegotiation::OnConnected()
{
    if (m_state != ProxyState::Connecting)
        return;
    switch (m_request.type)
    {
    case PROXY_NONE:
        // Without a proxy there is nothing to negotiate; returning here keeps the state from being
        // overwritten with Running below.
        Succeed();
        return;
    case PROXY_SOCKS4:
    case PROXY_SOCKS4A:
        StartSocks4();
        break;
    case PROXY_SOCKS5:
        StartSocks5();
        break;
    case PROXY_HTTP:
        StartHttp();
        break;
    }
    m_state = ProxyState::Running;
    m_step = 1;
}

// The same event means two things: before the first message the proxy could not be reached,
// afterwards it broke off the exchange. In the other states the call does nothing.
void CProxyNegotiation::OnConnectionLost()
{
    if (m_state == ProxyState::Connecting)
        Fail(ProxyError::ProxyUnreachable);
    else if (m_state == ProxyState::Running || m_state == ProxyState::Bound)
        Fail(ProxyError::BadExchange);
}

// Replaces the whole request, credentials included, but keeps the operation so that GetOperation
// still answers. Unsent output is dropped too.
void CProxyNegotiation::Fail(ProxyError error)
{
    const ProxyOperation operation = m_request.operation;
    m_request = ProxyRequest();
    m_request.operation = operation;
    m_output.clear();
    m_reply.clear();
    m_httpReply.clear();
    m_step = 0;
    m_error = error;
    m_state = ProxyState::Failed;
}

// The bound address and port are left in place, so they can still be read after the peer has
// arrived.
void CProxyNegotiation::Succeed()
{
    const ProxyOperation operation = m_request.operation;
    m_request = ProxyRequest();
    m_request.operation = operation;
    m_reply.clear();
    m_httpReply.clear();
    m_step = 0;
    m_state = ProxyState::Succeeded;
}

void CProxyNegotiation::Append(std::initializer_list<uint8_t> bytes)
{
    m_output.insert(m_output.end(), bytes.begin(), bytes.end());
}

void CProxyNegotiation::AppendText(const std::string& text)
{
    m_output.insert(m_output.end(), text.begin(), text.end());
}

void CProxyNegotiation::AppendAddressPort()
{
    uint8_t port[2];
    std::memcpy(port, &m_request.port, 2);
    Append({port[0], port[1]});
}

// SOCKS4 sends the port before the address, the reverse of SOCKS5. The zero after the address ends
// an empty user id.
void CProxyNegotiation::StartSocks4()
{
    Append({kSocks4Version, CommandOf(m_request.operation)});
    AppendAddressPort();
    if (m_request.address != 0)
    {
        uint8_t a[4];
        std::memcpy(a, &m_request.address, 4);
        Append({a[0], a[1], a[2], a[3], 0});
    }
    else
    {
        Append({0, 0, 0, 1, 0});
        AppendText(m_request.name);
        Append({0});
    }
    m_expected = kSocks4ReplyLength;
}

// Offers the methods as a count followed by that many codes. With a logon both are offered, so the
// proxy may still choose to ask for no password.
void CProxyNegotiation::StartSocks5()
{
    if (UsesLogon())
        Append({kSocks5Version, 2, kMethodUserPassword, kMethodNone});
    else
        Append({kSocks5Version, 1, kMethodNone});
    m_expected = 2;
}

void CProxyNegotiation::StartHttp()
{
    const std::string hostPort = TargetHost() + ":" + std::to_string(PortValue(m_request.port));
    std::string text = "CONNECT " + hostPort + " HTTP/1.1\r\nHost: " + hostPort + "\r\n";
    if (UsesLogon())
        text += "Proxy-Authorization: Basic " +
                BasicCredentials(m_request.user, m_request.password) + "\r\n";
    text += "\r\n";
    AppendText(text);
    // HTTP replies never enter m_reply, so BytesWanted stays at 1 until the end. The reply has no
    // length known in advance, and reading byte by byte avoids taking tunnel data that follows the
    // blank line.
    m_expected = 1;
}

// Used after the method reply or after the logon reply, whichever comes last. It clears the old
// reply and sets step 3 for both.
void CProxyNegotiation::SendSocks5Request()
{
    Append({kSocks5Version, CommandOf(m_request.operation), 0});
    if (m_request.address != 0)
    {
        uint8_t a[4];
        std::memcpy(a, &m_request.address, 4);
        Append({kAddressIpv4, a[0], a[1], a[2], a[3]});
    }
    else
    {
        // The size fits one byte because Begin has limited the name to kMaxField.
        Append({kAddressName, static_cast<uint8_t>(m_request.name.size())});
        AppendText(m_request.name);
    }
    AppendAddressPort();
    m_reply.clear();
    m_expected = kSocks5ReplyHead;
    m_step = 3;
}

size_t CProxyNegotiation::BytesWanted() const
{
    // One byte is allowed before the request is sent so that the owner's read can notice a proxy
    // that talks or closes too early; Feed treats such a byte as a failure.
    if (m_state == ProxyState::Connecting)
        return 1;
    if (m_state != ProxyState::Running && m_state != ProxyState::Bound)
        return 0;
    return m_expected > m_reply.size() ? m_expected - m_reply.size() : 0;
}

void CProxyNegotiation::Feed(const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (m_state == ProxyState::Connecting)
        {
            Fail(ProxyError::BadExchange);
            return;
        }
        // Checked again for each byte, because the previous one may have ended the negotiation.
        // Bytes left over then are dropped, which is why the caller must keep to BytesWanted.
        if (m_state != ProxyState::Running && m_state != ProxyState::Bound)
            return;
        if (m_request.type == PROXY_HTTP)
        {
            OnHttpByte(bytes[i]);
            continue;
        }
        m_reply.push_back(bytes[i]);
        if (m_reply.size() < m_expected)
            continue;
        if (m_request.type == PROXY_SOCKS5)
            OnSocks5Reply();
        else
            OnSocks4Reply();
    }
}

// The swap leaves m_output empty, so each byte is handed out once.
std::vector<uint8_t> CProxyNegotiation::TakeOutput()
{
    std::vector<uint8_t> output;
    output.swap(m_output);
    return output;
}

void CProxyNegotiation::OnSocks4Reply()
{
    if (m_reply[0] != 0 || m_reply[1] != kSocks4Granted)
    {
        Fail(ProxyError::BadExchange);
        return;
    }
    // A listen gets two replies: the first gives the listening address, the second, at step 2,
    // reports the peer. A connect is done after the first.
    if (m_request.operation == ProxyOperation::Connect || m_step == 2)
    {
        Succeed();
        return;
    }
    std::memcpy(&m_boundPort, &m_reply[2], 2);
    std::memcpy(&m_boundAddress, &m_reply[4], 4);
    // m_expected stays at 8, since the second reply has the same length.
    m_reply.clear();
    m_step = 2;
    m_state = ProxyState::Bound;
}

// Four bytes of head, the address and two bytes of port: 4 + 4 + 2 = 10 for IPv4 and 4 + 16 + 2 =
// 22 for IPv6. A name adds its length byte, so "a.b" gives 7 + 3 = 10. An unknown type gives 0,
// which the caller takes as an error.
size_t CProxyNegotiation::Socks5ReplyLength() const
{
    switch (m_reply[3])
    {
    case kAddressIpv4:
        return 10;
    case kAddressName:
        return 7 + m_reply[4];
    case kAddressIpv6:
        return 22;
    default:
        return 0;
    }
}

// Steps 1 and 2 are the method and logon replies; step 3 is the reply to the request and step 4
// the second reply of a listen. The last two share the code below the switch.
void CProxyNegotiation::OnSocks5Reply()
{
    switch (m_step)
    {
    case 1:
        if (m_reply[0] != kSocks5Version)
            Fail(ProxyError::Socks5Version);
        else if (m_reply[1] == kMethodNone)
            SendSocks5Request();
        else if (m_reply[1] != kMethodUserPassword)
            Fail(ProxyError::Socks5Method);
        else if (!UsesLogon())
            Fail(ProxyError::Socks5LogonMissing);
        else
        {
            Append({kUserPasswordVersion, static_cast<uint8_t>(m_request.user.size())});
            AppendText(m_request.user);
            Append({static_cast<uint8_t>(m_request.password.size())});
            AppendText(m_request.password);
            m_reply.clear();
            m_expected = 2;
            m_step = 2;
        }
        return;
    case 2:
        if (m_reply[1] != 0)
            Fail(ProxyError::Socks5AuthFailed);
        else
            SendSocks5Request();
        return;
    default:
        break;
    }
    // First pass, with only the head read: the full length is worked out and the method waits for
    // the rest. It is at least 7, so the code below runs only on a complete reply.
    if (m_reply.size() == kSocks5ReplyHead)
    {
        if (m_reply[0] != kSocks5Version || m_reply[1] != 0 || Socks5ReplyLength() == 0)
        {
            Fail(ProxyError::BadExchange);
            return;
        }
        m_expected = Socks5ReplyLength();
        if (m_reply.size() < m_expected)
            return;
    }
    if (m_request.operation == ProxyOperation::Connect || m_step == 4)
    {
        Succeed();
        return;
    }
    // m_boundAddress holds four bytes, so a listening address given as a name or IPv6 cannot be
    // reported.
    if (m_reply[3] != kAddressIpv4)
    {
        Fail(ProxyError::BadExchange);
        return;
    }
    std::memcpy(&m_boundAddress, &m_reply[4], 4);
    std::memcpy(&m_boundPort, &m_reply[8], 2);
    m_reply.clear();
    m_expected = kSocks5ReplyHead;
    m_step = 4;
    m_state = ProxyState::Bound;
}

void CProxyNegotiation::OnHttpByte(uint8_t byte)
{
    m_httpReply.push_back(static_cast<char>(byte));
    const size_t length = m_httpReply.size();
    const size_t prefix = sizeof(kHttpPrefix) - 1;
    // Compares as much of the prefix as has arrived, so a peer that does not speak HTTP fails at
    // its first wrong byte.
    if (length <= prefix && m_httpReply.compare(0, length, kHttpPrefix, length) != 0)
    {
        Fail(ProxyError::BadExchange);
        return;
    }
    // The first line break ends the status line, which is judged once. In "HTTP/1.1 200 OK" the
    // space is at 8 and the '2' at 9, so any 2xx code passes; "HTTP/1.1 " with no code fails the
    // length test.
    if (!m_statusChecked && length >= 2 && m_httpReply.compare(length - 2, 2, "\r\n") == 0)
    {
        const size_t space = m_httpReply.find(' ');
        if (space == std::string::npos || space + 1 >= length - 2 || m_httpReply[space + 1] != '2')
        {
            Fail(ProxyError::BadExchange);
            return;
        }
        m_statusChecked = true;
    }
    if (m_statusChecked && length >= 4 && m_httpReply.compare(length - 4, 4, "\r\n\r\n") == 0)
    {
        Succeed();
        return;
    }
    // Tested after the end of the header, so a reply of exactly kMaxHttpReply bytes can still
    // succeed.
    if (length >= kMaxHttpReply)
        Fail(ProxyError::BadExchange);
}

// Has to be called while the negotiation is under way: Succeed and Fail clear the request, after
// which the text is "none to :0".
std::string CProxyNegotiation::Describe() const
{
    std::string text = std::string(TypeName(m_request.type)) + " to " + TargetHost() + ":" +
                       std::to_string(PortValue(m_request.port));
    if (UsesLogon())
        text += " as " + m_request.user;
    return text;
}
