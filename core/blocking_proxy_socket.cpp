/*
 * Turns the event-driven connect of CProxySocket into a blocking call. ConnectAndWait closes any
 * earlier socket, sets the proxy, starts the connection and enters Wait, which dispatches the
 * thread's messages until the state is Succeeded, the socket is gone or time runs out. The
 * handlers only signal m_hEvent to wake that loop; the result comes from the socket's state.
 */
#include "core/blocking_proxy_socket.h"

// The event resets itself when a wait consumes it. If it cannot be created it stays null, and
// ConnectAndWait refuses to start.
CBlockingProxySocket::CBlockingProxySocket()
    : m_hEvent(CreateEventA(nullptr, FALSE, FALSE, nullptr))
{
}

CBlockingProxySocket::~CBlockingProxySocket()
{
    // The socket closes first, while the event that the handlers signal is still valid.
    CProxySocket::Close();
    if (m_hEvent != nullptr)
        CloseHandle(m_hEvent);
}

void CBlockingProxySocket::OnSend(int error)
{
    // The state is read after the base handler, so a success reached inside it is noticed in the
    // same call.
    CProxySocket::OnSend(error);
    if (GetProxyState() == ProxyState::Succeeded)
        SetEvent(m_hEvent);
}

void CBlockingProxySocket::OnProxyFailed(int)
{
    SetEvent(m_hEvent);
}

void CBlockingProxySocket::OnProxyListening(uint32_t, uint16_t) {}

bool CBlockingProxySocket::ConnectAndWait(const char* host, UINT port, int proxyType,
                                          const char* proxyHost, UINT proxyPort, const char* user,
                                          const char* password, int timeoutSeconds, int)
{
    Close();
    switch (proxyType)
    {
    case PROXY_NONE:
        SetProxyServer(PROXY_NONE, "", 0);
        break;
    case PROXY_SOCKS4:
    case PROXY_SOCKS4A:
        SetProxyServer(proxyType, proxyHost, proxyPort);
        break;
    case PROXY_SOCKS5:
    case PROXY_HTTP:
        // Credentials are passed on only with a non-empty user name; without one the password is
        // ignored.
        if (user != nullptr && *user != '\0')
            SetProxyServerLogon(proxyType, proxyHost, proxyPort, user, password);
        else
            SetProxyServer(proxyType, proxyHost, proxyPort);
        break;
    default:
        return false;
    }
    if (m_hEvent == nullptr || !Create(0, SOCK_STREAM, kAllEvents))
        return false;
    ResetEvent(m_hEvent);
    // WSAEWOULDBLOCK means that the connection is under way, so it goes on to the wait.
    if (!Connect(host, port) && GetLastError() != WSAEWOULDBLOCK)
    {
        Close();
        return false;
    }
    if (Wait(timeoutSeconds))
        return true;
    Close();
    return false;
}

bool CBlockingProxySocket::Wait(int timeoutSeconds)
{
    // Fixed once, so a stream of messages cannot extend the wait. Zero or negative seconds still
    // allow one pass through the queue and the state check.
    const ULONGLONG deadline =
        GetTickCount64() + static_cast<ULONGLONG>(timeoutSeconds > 0 ? timeoutSeconds : 0) * 1000;
    for (;;)
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Checked before the deadline, so a connection completed by the messages just dispatched
        // counts even if time has run out.
        if (GetProxyState() == ProxyState::Succeeded)
            return true;
        if (GetSocket() == INVALID_SOCKET)
            return false;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // The event, new messages and a time-out all lead back to the top, where the state
        // decides.
        const DWORD result = MsgWaitForMultipleObjects(
            1, &m_hEvent, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        if (result == WAIT_FAILED)
            return false;
    }
}
