/*
 * Turns Windows Sockets notifications into virtual calls through one hidden window per socket.
 * Create, Attach and Accept end in Bind, which makes the window, stores the handle and selects the
 * events. A notification then runs from OnSocketNotify through Dispatch to an On... handler, so
 * the owning thread must keep pumping messages. Close and Detach both drop the handle and the
 * window, but only Close closes the socket. Failed socket calls leave their reason in
 * WSAGetLastError.
 */
#include "platform/classlib/async_socket.h"

#include <cstring>

namespace
{
const char kWindowClass[] = "ClassLibSocketWindow";

bool RegisterSocketWindowClass()
{
    // The class is shared by all sockets, so finding it registered by an earlier one counts as
    // success.
    return CWnd::RegisterWindowClass(kWindowClass) ||
           ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
} // namespace

CSocketStartup::CSocketStartup()
{
    WSADATA data;
    m_bReady = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CSocketStartup::~CSocketStartup()
{
    // WSACleanup must balance a successful WSAStartup only.
    if (m_bReady)
        WSACleanup();
}

CAsyncSocket::~CAsyncSocket()
{
    // In a destructor the derived part is already gone, so an override of Close does not run here;
    // the qualified name makes that plain.
    CAsyncSocket::Close();
}

BEGIN_MESSAGE_MAP(CAsyncSocket::CSocketWnd, CWnd)
ON_MESSAGE(WM_ASYNC_SOCKET_NOTIFY, OnSocketNotify)
END_MESSAGE_MAP()

// The socket may be closed, made anew or deleted in its handler: nothing of this window is
// touched afterwards.
LRESULT CAsyncSocket::CSocketWnd::OnSocketNotify(WPARAM wParam, LPARAM lParam)
{
    m_socket.Dispatch(static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam),
                      WSAGETSELECTERROR(lParam));
    return 0;
}

void CAsyncSocket::Dispatch(SOCKET socket, int event, int error)
{
    // Messages posted before a Close or Detach can still arrive. They carry the old handle and are
    // dropped here.
    if (socket != m_hSocket)
        return;
    switch (event)
    {
    case FD_READ:
        OnReceive(error);
        break;
    case FD_WRITE:
        OnSend(error);
        break;
    case FD_OOB:
        OnOutOfBandData(error);
        break;
    case FD_ACCEPT:
        OnAccept(error);
        break;
    case FD_CONNECT:
        OnConnect(error);
        break;
    case FD_CLOSE:
        OnClose(error);
        break;
    default:
        break;
    }
}

bool CAsyncSocket::Bind(SOCKET socket, long events)
{
    if (m_wnd.GetSafeHwnd() == nullptr &&
        (!RegisterSocketWindowClass() || !m_wnd.CreateMessageWindow(kWindowClass)))
        return false;
    // Stored before the selection because AsyncSelect works on m_hSocket. If that fails the handle
    // is taken back, so the socket still belongs to the caller, who has to close it.
    m_hSocket = socket;
    if (AsyncSelect(events))
        return true;
    m_hSocket = INVALID_SOCKET;
    DestroyWindowOnly();
    return false;
}

void CAsyncSocket::DestroyWindowOnly()
{
    // A window of another thread cannot be destroyed from here: it is cut loose instead, so
    // that nothing it still receives reaches this object.
    if (!m_wnd.DestroyWindow())
        m_wnd.UnsubclassWindow();
}

bool CAsyncSocket::Create(UINT port, int type, long events, const char* address)
{
    if (m_hSocket != INVALID_SOCKET)
    {
        WSASetLastError(WSAEINVAL);
        return false;
    }
    const SOCKET socket = ::socket(AF_INET, type, 0);
    if (socket == INVALID_SOCKET)
        return false;
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<u_short>(port));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (address != nullptr && !ResolveHost(address, local.sin_addr))
    {
        closesocket(socket);
        WSASetLastError(WSAEINVAL);
        return false;
    }
    // Lower-case bind is the Windows Sockets call that sets the local address; Bind hooks the
    // socket up to this object's window.
    if (bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0 ||
        !Bind(socket, events))
    {
        // Saved first, since closesocket may overwrite the error the caller should see.
        const int error = WSAGetLastError();
        closesocket(socket);
        WSASetLastError(error);
        return false;
    }
    return true;
}

bool CAsyncSocket::Attach(SOCKET socket, long events)
{
    if (m_hSocket != INVALID_SOCKET || socket == INVALID_SOCKET)
    {
        WSASetLastError(WSAEINVAL);
        return false;
    }
    return Bind(socket, events);
}

SOCKET CAsyncSocket::Detach()
{
    const SOCKET socket = m_hSocket;
    // An event mask of 0 cancels the notifications, and does so while the window still exists.
    // Messages already queued fail the handle test in Dispatch once m_hSocket is cleared.
    if (socket != INVALID_SOCKET)
        WSAAsyncSelect(socket, m_wnd, 0, 0);
    m_hSocket = INVALID_SOCKET;
    DestroyWindowOnly();
    return socket;
}

bool CAsyncSocket::AsyncSelect(long events)
{
    // Each call replaces the earlier event mask and does not add to it; it also makes the socket
    // non-blocking.
    return WSAAsyncSelect(m_hSocket, m_wnd, WM_ASYNC_SOCKET_NOTIFY, events) == 0;
}

void CAsyncSocket::Close()
{
    // A second Close finds no handle and closes nothing, so the destructor may follow an explicit
    // Close. OnClose is not called for a local close.
    if (m_hSocket != INVALID_SOCKET)
    {
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
    }
    DestroyWindowOnly();
}

bool CAsyncSocket::ResolveHost(const char* host, in_addr& address)
{
    if (host == nullptr || *host == '\0')
        return false;
    const unsigned long dotted = inet_addr(host);
    if (dotted != INADDR_NONE || std::strcmp(host, "255.255.255.255") == 0)
    {
        address.s_addr = dotted;
        return true;
    }
    // The lookup blocks the calling thread until it ends. The entry belongs to Windows Sockets and
    // a later call may overwrite it, so the address is copied out at once.
    const hostent* entry = gethostbyname(host);
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr)
        return false;
    std::memcpy(&address, entry->h_addr_list[0], sizeof(address));
    return true;
}

bool CAsyncSocket::Connect(const char* host, UINT port)
{
    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<u_short>(port));
    if (!ResolveHost(host, remote.sin_addr))
    {
        // Every failed lookup is reported as WSAEINVAL, whatever the resolver's own error was.
        WSASetLastError(WSAEINVAL);
        return false;
    }
    return Connect(reinterpret_cast<const sockaddr*>(&remote), sizeof(remote));
}

bool CAsyncSocket::Connect(const sockaddr* address, int length)
{
    return connect(m_hSocket, address, length) == 0;
}

int CAsyncSocket::Send(const void* bytes, int count, int flags)
{
    // May take fewer bytes than count, so the caller has to keep the rest. On WSAEWOULDBLOCK
    // nothing was taken, and OnSend tells when to try again.
    return send(m_hSocket, static_cast<const char*>(bytes), count, flags);
}

int CAsyncSocket::Receive(void* bytes, int count, int flags)
{
    // On a stream socket, 0 for a nonzero count means that the peer has ended the connection;
    // SOCKET_ERROR with WSAEWOULDBLOCK means only that no data is there yet.
    return recv(m_hSocket, static_cast<char*>(bytes), count, flags);
}

bool CAsyncSocket::Listen(int backlog)
{
    return listen(m_hSocket, backlog) == 0;
}

bool CAsyncSocket::Accept(CAsyncSocket& peer, sockaddr* address, int* length)
{
    // Checked before accept, which would otherwise take a waiting connection off the queue with no
    // object to hold it.
    if (peer.m_hSocket != INVALID_SOCKET)
    {
        WSASetLastError(WSAEINVAL);
        return false;
    }
    const SOCKET socket = accept(m_hSocket, address, length);
    if (socket == INVALID_SOCKET)
        return false;
    // An accepted socket inherits the listener's event selection, so Attach must redirect it to
    // the peer's own window. If that fails the peer owns nothing and the new socket is closed
    // here.
    if (peer.Attach(socket))
        return true;
    closesocket(socket);
    return false;
}

bool CAsyncSocket::GetPeerName(sockaddr* address, int* length) const
{
    return getpeername(m_hSocket, address, length) == 0;
}

// The handlers do nothing by default, so a derived class overrides just the events it needs. The
// argument is 0 or a Windows Sockets error code; for OnConnect it tells whether the connection was
// made.
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
