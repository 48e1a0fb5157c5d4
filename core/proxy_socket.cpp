/*
 * Puts a proxy handshake between an asynchronous socket and its user. StartOperation connects to
 * the proxy, or straight to the target without one; the socket's callbacks then feed the
 * negotiation, and Advance sends its output and acts on its state. While m_nOperation is not None
 * the user's Send and Receive are held off. Once it is None again, the callbacks pass straight to
 * CAsyncSocket. The outcome is reported through OnSend or OnAccept, or through OnProxyFailed.
 */
#include "core/proxy_socket.h"

#include <algorithm>

CProxySocket::~CProxySocket()
{
    CProxySocket::Close();
}

// Changes the type alone; host, port and logon stay as they were. The number is not checked here,
// as Begin refuses one out of range when an operation starts.
void CProxySocket::SetProxyType(int type)
{
    m_nProxyType = type;
}

void CProxySocket::SetProxyServer(int type, const char* host, UINT port)
{
    m_nProxyType = type;
    m_strProxyHost = host != nullptr ? host : "";
    m_nProxyPort = port;
    m_strUser.clear();
    m_strPassword.clear();
    m_bLogon = false;
}

void CProxySocket::SetProxyServerLogon(int type, const char* host, UINT port, const char* user,
                                       const char* password)
{
    // This call clears the user, password and logon flag, so they have to be set after it.
    SetProxyServer(type, host, port);
    m_strUser = user != nullptr ? user : "";
    m_strPassword = password != nullptr ? password : "";
    m_bLogon = true;
}

// The proxy settings and m_nLastError survive, so the object can be used again and the reason for
// a failure can still be read after closing.
void CProxySocket::Close()
{
    m_negotiation.Reset();
    m_pending.clear();
    m_nOperation = ProxyOperation::None;
    CAsyncSocket::Close();
}

SOCKET CProxySocket::Detach()
{
    m_negotiation.Reset();
    m_pending.clear();
    m_nOperation = ProxyOperation::None;
    return CAsyncSocket::Detach();
}

int CProxySocket::Receive(void* bytes, int count, int flags)
{
    // A read by the user now would take bytes of the proxy's reply. WSAEWOULDBLOCK makes the
    // socket look like one that is merely not ready; the handshake itself calls the CAsyncSocket
    // versions directly.
    if (m_nOperation != ProxyOperation::None)
    {
        WSASetLastError(WSAEWOULDBLOCK);
        return SOCKET_ERROR;
    }
    return CAsyncSocket::Receive(bytes, count, flags);
}

int CProxySocket::Send(const void* bytes, int count, int flags)
{
    // User data sent now would land in the middle of the handshake.
    if (m_nOperation != ProxyOperation::None)
    {
        WSASetLastError(WSAEWOULDBLOCK);
        return SOCKET_ERROR;
    }
    return CAsyncSocket::Send(bytes, count, flags);
}

// For failures found during the starting call: the caller learns of them from the return value and
// the socket error, so OnProxyFailed is not called and the socket is not closed. The result is
// false so that it can be returned directly.
bool CProxySocket::RefuseAtOnce(ProxyError error, int socketError)
{
    m_negotiation.Reset();
    m_nOperation = ProxyOperation::None;
    m_nLastError = error;
    WSASetLastError(socketError);
    return false;
}

// Address and port are in network order. A false result with WSAEWOULDBLOCK means the connection
// is under way and the operation remains active; with any other error nothing was started.
bool CProxySocket::StartOperation(ProxyOperation operation, const std::string& name,
                                  uint32_t address, uint16_t port)
{
    ProxyRequest request;
    request.type = static_cast<ProxyType>(m_nProxyType);
    request.operation = operation;
    request.name = name;
    request.address = address;
    request.port = port;
    request.logon = m_bLogon;
    request.user = m_strUser;
    request.password = m_strPassword;
    const ProxyError refused = m_negotiation.Begin(request);
    if (refused != ProxyError::None)
        return RefuseAtOnce(refused, WSAEINVAL);
    m_nOperation = operation;
    m_pending.clear();

    // With a proxy the connection goes to the proxy's host and port, and the real target travels
    // only inside the request.
    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    if (m_nProxyType == PROXY_NONE)
    {
        remote.sin_addr.s_addr = address;
        remote.sin_port = port;
    }
    else
    {
        if (!ResolveHost(m_strProxyHost.c_str(), remote.sin_addr))
            return RefuseAtOnce(ProxyError::ProxyUnreachable, WSAEINVAL);
        remote.sin_port = htons(static_cast<u_short>(m_nProxyPort));
    }
    if (CAsyncSocket::Connect(reinterpret_cast<const sockaddr*>(&remote), sizeof(remote)))
        return true;
    // Read at once, before another call can replace the thread's last error.
    const int error = WSAGetLastError();
    if (error != WSAEWOULDBLOCK)
        return RefuseAtOnce(ProxyError::ProxyUnreachable, error);
    return false;
}

bool CProxySocket::ConnectAddr(const sockaddr* address, int length)
{
    m_nLastError = ProxyError::None;
    // The length is checked before the cast so that the whole sockaddr_in can be read; only IPv4
    // is accepted.
    if (address == nullptr || length < static_cast<int>(sizeof(sockaddr_in)) ||
        address->sa_family != AF_INET)
        return RefuseAtOnce(ProxyError::None, WSAEAFNOSUPPORT);
    const auto* target = reinterpret_cast<const sockaddr_in*>(address);
    return StartOperation(ProxyOperation::Connect, "", target->sin_addr.s_addr, target->sin_port);
}

bool CProxySocket::Connect(const char* host, UINT port)
{
    m_nLastError = ProxyError::None;
    const std::string name = host != nullptr ? host : "";
    const uint16_t networkPort = htons(static_cast<u_short>(port));
    // The name is resolved here first, even with a proxy. If that fails, address 0 leaves the
    // lookup to the proxy, which SOCKS4 cannot do and which needs a proxy at all.
    in_addr resolved = {};
    if (ResolveHost(name.c_str(), resolved))
        return StartOperation(ProxyOperation::Connect, name, resolved.s_addr, networkPort);
    if (m_nProxyType == PROXY_NONE)
        return RefuseAtOnce(ProxyError::None, WSAEINVAL);
    if (m_nProxyType == PROXY_SOCKS4)
        return RefuseAtOnce(ProxyError::Socks4NameUnresolved, WSAEINVAL);
    return StartOperation(ProxyOperation::Connect, name, 0, networkPort);
}

// Only the address is used; the request's port is 0. With a proxy set, an address of 0 is refused
// by Begin, because there is no name to send in its place.
bool CProxySocket::ListenViaProxy(const sockaddr_in& address)
{
    m_nLastError = ProxyError::None;
    return StartOperation(ProxyOperation::Listen, "", address.sin_addr.s_addr, 0);
}

bool CProxySocket::Listen()
{
    return CAsyncSocket::Listen(5);
}

// After a listen through a proxy no second connection exists: the peer's data arrives on this very
// socket. So its handle is moved to peer, and this object is left without one.
bool CProxySocket::Accept(CAsyncSocket& peer, sockaddr* address, int* length)
{
    if (m_nProxyType == PROXY_NONE)
        return CAsyncSocket::Accept(peer, address, length);
    // Has to come before Detach, which takes the handle away from this object. The address is that
    // of the proxy's end of the connection.
    if (address != nullptr && length != nullptr && !GetPeerName(address, length))
        return false;
    const SOCKET own = Detach();
    if (peer.Attach(own, kAllEvents))
        return true;
    // After Detach no object owns the handle, so it would leak if Attach failed.
    closesocket(own);
    return false;
}

void CProxySocket::OnConnect(int error)
{
    if (m_nOperation == ProxyOperation::None)
    {
        CAsyncSocket::OnConnect(error);
        return;
    }
    if (error != 0)
    {
        Fail(ProxyError::ProxyUnreachable);
        return;
    }
    const ProxyState before = m_negotiation.GetState();
    m_negotiation.OnConnected();
    Advance(before);
}

void CProxySocket::OnSend(int error)
{
    // Handshake bytes that an earlier send could not take go out first; the user is not told that
    // the socket is writable.
    if (m_nOperation != ProxyOperation::None && !m_pending.empty())
    {
        Flush();
        return;
    }
    CAsyncSocket::OnSend(error);
}

void CProxySocket::OnClose(int error)
{
    if (m_nOperation == ProxyOperation::None)
    {
        CAsyncSocket::OnClose(error);
        return;
    }
    const ProxyState before = m_negotiation.GetState();
    m_negotiation.OnConnectionLost();
    Advance(before);
}

void CProxySocket::OnReceive(int error)
{
    if (m_nOperation == ProxyOperation::None)
    {
        CAsyncSocket::OnReceive(error);
        return;
    }
    if (error != 0)
    {
        Fail(ProxyError::BadExchange);
        return;
    }
    uint8_t buffer[512];
    // Reads no more than the negotiation asks for, so the first bytes of the tunnel stay in the
    // socket for the user. The loop ends when the handshake does or when the socket runs dry.
    while (m_nOperation != ProxyOperation::None && m_negotiation.BytesWanted() > 0)
    {
        const int wanted = static_cast<int>(std::min(m_negotiation.BytesWanted(), sizeof(buffer)));
        const int count = CAsyncSocket::Receive(buffer, wanted);
        // Taken before the negotiation changes, so that Advance can tell a new state from an old
        // one.
        const ProxyState before = m_negotiation.GetState();
        // A count of 0 means the proxy closed the connection. WSAEWOULDBLOCK is no failure; the
        // partial reply is kept until the next OnReceive.
        if (count == 0)
            m_negotiation.OnConnectionLost();
        else if (count < 0 && WSAGetLastError() == WSAEWOULDBLOCK)
            return;
        else if (count < 0)
            m_negotiation.Fail(ProxyError::BadExchange);
        else
            m_negotiation.Feed(buffer, static_cast<size_t>(count));
        Advance(before);
    }
}

// Sends what the negotiation has to say and acts on its new state.
void CProxySocket::Advance(ProxyState before)
{
    if (m_negotiation.HasOutput())
    {
        const std::vector<uint8_t> output = m_negotiation.TakeOutput();
        m_pending.insert(m_pending.end(), output.begin(), output.end());
        Flush();
        // Flush may have failed, in which case the socket is closed and OnProxyFailed has been
        // called already.
        if (m_nOperation == ProxyOperation::None)
            return;
    }
    switch (m_negotiation.GetState())
    {
    case ProxyState::Succeeded:
        Succeed();
        break;
    case ProxyState::Failed:
        Fail(m_negotiation.GetError());
        break;
    case ProxyState::Bound:
        // Later bytes arrive while the state is still Bound; the listening address is reported
        // only on the change to it.
        if (before == ProxyState::Bound)
            break;
        {
            uint32_t address = m_negotiation.GetBoundAddress();
            // The proxy's own address is meant, and it is found as the far end of this connection.
            if (address == 0)
            {
                sockaddr_in peer = {};
                int length = sizeof(peer);
                if (!GetPeerName(reinterpret_cast<sockaddr*>(&peer), &length))
                {
                    Fail(ProxyError::BadExchange);
                    break;
                }
                address = peer.sin_addr.s_addr;
            }
            OnProxyListening(address, m_negotiation.GetBoundPort());
        }
        break;
    default:
        break;
    }
}

// Sends until nothing is left or the socket is full. If 12 of 30 bytes are taken, the other 18
// stay at the front of m_pending, and after WSAEWOULDBLOCK OnSend continues with them.
void CProxySocket::Flush()
{
    while (!m_pending.empty())
    {
        const int count = CAsyncSocket::Send(m_pending.data(), static_cast<int>(m_pending.size()));
        if (count > 0)
        {
            m_pending.erase(m_pending.begin(), m_pending.begin() + count);
            continue;
        }
        if (count < 0 && WSAGetLastError() == WSAEWOULDBLOCK)
            return;
        Fail(ProxyError::BadExchange);
        return;
    }
}

void CProxySocket::Succeed()
{
    const ProxyOperation operation = m_nOperation;
    // Cleared before the callback, so that Send and Receive work inside it and OnSend does not
    // treat the call as part of the handshake.
    m_nOperation = ProxyOperation::None;
    m_pending.clear();
    if (operation == ProxyOperation::Listen)
        OnAccept(0);
    else
        OnSend(0);
}

// The operation is saved first because Close resets it. The callback comes last, when the socket
// is closed and m_nLastError holds the reason.
void CProxySocket::Fail(ProxyError error)
{
    const ProxyOperation operation = m_nOperation;
    m_nLastError = error;
    Close();
    OnProxyFailed(static_cast<int>(operation));
}

// Both do nothing unless overridden. The argument is the operation's number, 1 for connect and 2
// for listen.
void CProxySocket::OnProxyFailed(int) {}
// Address and port arrive in network order, as the proxy sent them.
void CProxySocket::OnProxyListening(uint32_t, uint16_t) {}
