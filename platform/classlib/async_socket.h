#pragma once
#include "platform/classlib/wnd.h"

#include <winsock2.h>

// Sent by Windows Sockets to a socket's hidden window: wParam the socket, lParam the event in
// the low word and the error in the high word.
constexpr UINT WM_ASYNC_SOCKET_NOTIFY = WM_USER + 1;

// Windows Sockets for the lifetime of the object.
class CSocketStartup
{
public:
    CSocketStartup();
    ~CSocketStartup();
    CSocketStartup(const CSocketStartup&) = delete;
    CSocketStartup& operator=(const CSocketStartup&) = delete;

    bool IsReady() const { return m_bReady; }

private:
    bool m_bReady = false;
};

// A non-blocking socket whose events arrive as calls of its On... operations on the thread
// that created it. Each socket has a hidden message-only window of its own (a window of this
// layer), which lives as long as the socket handle is owned.
class CAsyncSocket
{
public:
    static constexpr long kAllEvents =
        FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

    CAsyncSocket() = default;
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // A new socket bound to the port (0: any) and address (null: any).
    bool Create(UINT port = 0, int type = SOCK_STREAM, long events = kAllEvents,
                const char* address = nullptr);
    // Takes ownership of a socket and selects the events onto this object.
    bool Attach(SOCKET socket, long events = kAllEvents);
    // Gives up the socket: no more events reach this object and it no longer closes it. The
    // socket stays non-blocking; the new owner selects its own events.
    virtual SOCKET Detach();
    bool AsyncSelect(long events = kAllEvents);
    virtual void Close();

    // Both give false with WSAEWOULDBLOCK while the connection is under way; OnConnect follows.
    bool Connect(const char* host, UINT port);
    bool Connect(const sockaddr* address, int length);
    virtual int Send(const void* bytes, int count, int flags = 0);
    virtual int Receive(void* bytes, int count, int flags = 0);
    bool Listen(int backlog = 5);
    virtual bool Accept(CAsyncSocket& peer, sockaddr* address = nullptr, int* length = nullptr);
    bool GetPeerName(sockaddr* address, int* length) const;

    SOCKET GetSocket() const { return m_hSocket; }
    static int GetLastError() { return WSAGetLastError(); }
    // The IPv4 address of a dotted text or a host name, in network order; false when it does
    // not resolve.
    static bool ResolveHost(const char* host, in_addr& address);

    virtual void OnReceive(int error);
    virtual void OnSend(int error);
    virtual void OnOutOfBandData(int error);
    virtual void OnAccept(int error);
    virtual void OnConnect(int error);
    virtual void OnClose(int error);

private:
    // The window Windows Sockets notifies; it hands each event to its socket.
    class CSocketWnd : public CWnd
    {
    public:
        explicit CSocketWnd(CAsyncSocket& socket) : m_socket(socket) {}

    private:
        LRESULT OnSocketNotify(WPARAM wParam, LPARAM lParam);

        CAsyncSocket& m_socket;
        DECLARE_MESSAGE_MAP(CSocketWnd)
    };

    bool Bind(SOCKET socket, long events);
    void Dispatch(SOCKET socket, int event, int error);
    void DestroyWindowOnly();

    SOCKET m_hSocket = INVALID_SOCKET;
    CSocketWnd m_wnd{*this};
};
