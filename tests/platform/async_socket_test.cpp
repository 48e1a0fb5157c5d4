/*
 * Exercises CAsyncSocket over real loopback connections, with its events arriving as window
 * messages on the test's own thread. Nothing is reported until messages are dispatched, so a test
 * starts an operation, runs PumpMessagesUntil on a condition, and then checks what the handlers
 * stored in their object. Listeners bind to port 0 and LocalPort reads back the port the system
 * chose, which keeps fixed port numbers out of the tests. The last test instead posts hand-made
 * notifications to the socket window, to check which of them reach the object.
 */
#include "platform/classlib/async_socket.h"
#include "tests/platform/message_pump.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class CRecorder : public CAsyncSocket
{
public:
    void OnConnect(int error) override
    {
        // Both fields start out as "not connected, no error", so a waiting test can tell a failure
        // (nonzero error) from a result that has not come yet.
        m_connected = error == 0;
        m_connectError = error;
    }
    void OnAccept(int error) override { m_acceptable = error == 0; }
    void OnReceive(int) override
    {
        // TCP keeps no message boundaries: the text may come in several pieces, so each is
        // appended. A count of zero or less adds nothing.
        char buffer[256];
        const int count = Receive(buffer, sizeof(buffer));
        if (count > 0)
            m_received.append(buffer, static_cast<size_t>(count));
    }
    void OnSend(int) override { ++m_writable; }
    void OnClose(int) override { m_closed = true; }

    bool m_connected = false;
    int m_connectError = 0;
    bool m_acceptable = false;
    bool m_closed = false;
    int m_writable = 0;
    std::string m_received;
};

UINT LocalPort(const CAsyncSocket& socket)
{
    // Zeroed first, so a failed getsockname yields port 0. The port is stored in network byte
    // order, hence ntohs.
    sockaddr_in local = {};
    int length = sizeof(local);
    getsockname(socket.GetSocket(), reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

class AsyncSocket : public testing::Test
{
protected:
    // As a fixture member it is built before the test body and destroyed after the body's local
    // sockets.
    CSocketStartup m_startup;
};

TEST_F(AsyncSocket, ConnectAcceptExchangeAndClose)
{
    ASSERT_TRUE(m_startup.IsReady());
    CRecorder server;
    ASSERT_TRUE(server.Create(0, SOCK_STREAM, CAsyncSocket::kAllEvents, "127.0.0.1"));
    ASSERT_TRUE(server.Listen());
    CRecorder client;
    ASSERT_TRUE(client.Create());
    // A non-blocking connect cannot finish at once: false with WSAEWOULDBLOCK means it is under
    // way, and OnConnect brings the outcome.
    EXPECT_FALSE(client.Connect("127.0.0.1", LocalPort(server)));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    // The two ends are notified separately and in no fixed order, so wait for both.
    PumpMessagesUntil([&] { return client.m_connected && server.m_acceptable; });
    ASSERT_TRUE(client.m_connected);
    ASSERT_TRUE(server.m_acceptable);

    CRecorder peer;
    ASSERT_TRUE(server.Accept(peer));
    EXPECT_FALSE(server.Accept(peer)) << "a socket object holds one socket";
    ASSERT_EQ(client.Send("hello", 5), 5);
    PumpMessagesUntil([&] { return peer.m_received.size() >= 5; });
    EXPECT_EQ(peer.m_received, "hello");
    PumpMessagesUntil([&] { return client.m_writable > 0; });
    EXPECT_GT(client.m_writable, 0);

    client.Close();
    EXPECT_EQ(client.GetSocket(), INVALID_SOCKET);
    PumpMessagesUntil([&] { return peer.m_closed; });
    EXPECT_TRUE(peer.m_closed);
}

TEST_F(AsyncSocket, ConnectErrorArrivesAsNotification)
{
    // Borrows a free port from the system and closes it again, leaving a port with no listener for
    // the connect to fail on.
    CRecorder probe;
    ASSERT_TRUE(probe.Create(0, SOCK_STREAM, CAsyncSocket::kAllEvents, "127.0.0.1"));
    const UINT unused = LocalPort(probe);
    probe.Close();
    CRecorder client;
    ASSERT_TRUE(client.Create());
    client.Connect("127.0.0.1", unused);
    PumpMessagesUntil([&] { return client.m_connectError != 0; });
    EXPECT_NE(client.m_connectError, 0);
    EXPECT_FALSE(client.m_connected);
}

// After Detach the object hears nothing more and leaves the socket open for its new owner.
TEST_F(AsyncSocket, DetachHandsTheSocketOver)
{
    CRecorder server;
    ASSERT_TRUE(server.Create(0, SOCK_STREAM, CAsyncSocket::kAllEvents, "127.0.0.1"));
    ASSERT_TRUE(server.Listen());
    CRecorder client;
    ASSERT_TRUE(client.Create());
    client.Connect("127.0.0.1", LocalPort(server));
    PumpMessagesUntil([&] { return client.m_connected && server.m_acceptable; });
    CRecorder peer;
    ASSERT_TRUE(server.Accept(peer));

    // The data is sent only after the detach, so a client still receiving notifications would show
    // it in m_received.
    const SOCKET raw = client.Detach();
    ASSERT_NE(raw, INVALID_SOCKET);
    EXPECT_EQ(client.GetSocket(), INVALID_SOCKET);
    ASSERT_EQ(peer.Send("data", 4), 4);

    CRecorder owner;
    ASSERT_TRUE(owner.Attach(raw));
    // The bytes may already be waiting when owner attaches; they must still be announced to it.
    PumpMessagesUntil([&] { return owner.m_received.size() >= 4; });
    EXPECT_EQ(owner.m_received, "data");
    EXPECT_TRUE(client.m_received.empty());
    EXPECT_FALSE(owner.Attach(raw)) << "already attached";
}

// Handlers may end their socket and make a new one, or delete the object, from inside the
// notification.
class CReconnecter : public CRecorder
{
public:
    void OnConnect(int error) override
    {
        // A failed connect is not counted. The first success makes the count 1 and goes on to
        // reconnect; the second makes it 2 and stops, which prevents an endless loop.
        if (error != 0 || ++m_connects > 1)
            return;
        Close();
        // Connect is expected to return false here, as the new attempt is still pending.
        m_remade = Create() && !Connect("127.0.0.1", m_port);
    }

    UINT m_port = 0;
    int m_connects = 0;
    bool m_remade = false;
};

// Must be created with new, and the flag it refers to must outlive it.
class CSelfDeleting : public CAsyncSocket
{
public:
    explicit CSelfDeleting(bool& gone) : m_gone(gone) {}
    void OnClose(int) override
    {
        Close();
        // Set before the delete, because the reference is itself a member of the object.
        m_gone = true;
        delete this;
    }

private:
    bool& m_gone;
};

TEST_F(AsyncSocket, HandlersMayRemakeOrDeleteTheirSocket)
{
    CRecorder server;
    ASSERT_TRUE(server.Create(0, SOCK_STREAM, CAsyncSocket::kAllEvents, "127.0.0.1"));
    ASSERT_TRUE(server.Listen());
    CReconnecter client;
    // OnConnect reads the port when it reconnects, so it has to be set before messages are pumped.
    client.m_port = LocalPort(server);
    ASSERT_TRUE(client.Create());
    client.Connect("127.0.0.1", client.m_port);
    PumpMessagesUntil([&] { return client.m_connects >= 2; });
    EXPECT_TRUE(client.m_remade);
    EXPECT_EQ(client.m_connects, 2);

    bool gone = false;
    auto* peer = new CSelfDeleting(gone);
    PumpMessagesUntil([&] { return server.m_acceptable; });
    server.m_acceptable = false;
    // Without a connection no OnClose will come to delete the peer, so the test does it.
    if (!server.Accept(*peer))
    {
        delete peer;
        FAIL() << "no connection to accept";
    }
    client.Close();
    PumpMessagesUntil([&] { return gone; });
    EXPECT_TRUE(gone);
}

TEST_F(AsyncSocket, ResolvesDottedAddressesAndNames)
{
    in_addr address = {};
    ASSERT_TRUE(CAsyncSocket::ResolveHost("127.0.0.1", address));
    // s_addr is in network byte order, while INADDR_LOOPBACK is the host-order value 0x7F000001.
    EXPECT_EQ(address.s_addr, htonl(INADDR_LOOPBACK));
    ASSERT_TRUE(CAsyncSocket::ResolveHost("localhost", address));
    EXPECT_EQ(address.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_FALSE(CAsyncSocket::ResolveHost("", address));
    EXPECT_FALSE(CAsyncSocket::ResolveHost(nullptr, address));
    // The top-level name "invalid" is reserved and never resolves.
    EXPECT_FALSE(CAsyncSocket::ResolveHost("name.invalid", address));
}
} // namespace

namespace
{
class CEventCounter : public CAsyncSocket
{
public:
    void OnClose(int) override { ++m_closes; }
    void OnOutOfBandData(int) override { ++m_outOfBand; }
    int m_closes = 0;
    int m_outOfBand = 0;
};

// This thread's socket window: tests running beside this one have theirs too.
HWND SocketWindow()
{
    HWND window = nullptr;
    // Passing the previous match makes the search continue behind it, so windows of other threads
    // are stepped over until one of this thread turns up.
    while ((window = ::FindWindowExA(HWND_MESSAGE, window, "ClassLibSocketWindow", nullptr)) !=
           nullptr)
    {
        if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
            return window;
    }
    return nullptr;
}

TEST_F(AsyncSocket, QueuedNotificationOfAnEarlierSocketIsIgnored)
{
    // A retry closes its socket and makes a new one, which may get the same handle value; a
    // close event of the old socket still in the queue must not reach the new connection.
    CEventCounter socket;
    ASSERT_TRUE(socket.Create());
    HWND earlierWindow = SocketWindow();
    ASSERT_NE(earlierWindow, nullptr);
    ::PostMessageA(earlierWindow, WM_ASYNC_SOCKET_NOTIFY, static_cast<WPARAM>(socket.GetSocket()),
                   WSAMAKESELECTREPLY(FD_CLOSE, 0));
    // No messages are pumped between the post and this call, so the close event is still
    // undelivered when the socket ends.
    socket.Close();
    ASSERT_TRUE(socket.Create());

    // A notification naming another handle than the socket's own is not the socket's either.
    const SOCKET other = ::socket(AF_INET, SOCK_STREAM, 0);
    // Kept open until the pumping is over, so its handle value cannot be the same as the socket's.
    ASSERT_NE(other, INVALID_SOCKET);
    // Looked up afresh, since the second socket need not be served by the window found earlier.
    HWND window = SocketWindow();
    ASSERT_NE(window, nullptr);
    ::PostMessageA(window, WM_ASYNC_SOCKET_NOTIFY, static_cast<WPARAM>(other),
                   WSAMAKESELECTREPLY(FD_CLOSE, 0));
    ::PostMessageA(window, WM_ASYNC_SOCKET_NOTIFY, static_cast<WPARAM>(socket.GetSocket()),
                   WSAMAKESELECTREPLY(FD_OOB, 0));
    // The out-of-band event was posted last and serves as a marker: once it is counted, the close
    // events queued before it have had their chance, so zero closes means they were ignored.
    PumpMessagesUntil([&] { return socket.m_outOfBand > 0; });
    closesocket(other);
    EXPECT_EQ(socket.m_outOfBand, 1);
    EXPECT_EQ(socket.m_closes, 0);
}
} // namespace
