// The socket engine against the Python protocol peer (tests/peers/wire_peer.py) on 127.0.0.1.
#include "core/msg_codec.h"
#include "core/msg_socket.h"
#include "socket_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A reference to the array, not a pointer, so that sizeof kHello stays the length of the whole
// greeting.
const char (&kHello)[sizeof kGreetingText] = kGreetingText;

// Ports of the peer's listeners, in the order the port file holds them. 0 means not read.
struct PeerPorts
{
    int clientGreets = 0;
    int serverGreets = 0;
    int stalls = 0;
    int neverAccepts = 0;
};

// Looks in the working directory. If the file is missing, the reads fail and the ports stay 0,
// which SetUp turns into a failure.
PeerPorts ReadPorts()
{
    PeerPorts ports;
    std::ifstream in("wire_peer.port");
    in >> ports.clientGreets >> ports.serverGreets >> ports.stalls >> ports.neverAccepts;
    return ports;
}

// Registered during static initialisation, so that Winsock is up before the first test runs. The
// test framework owns and deletes the object.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new CWinsockEnvironment);

class MsgSocket : public testing::Test
{
protected:
    void SetUp() override
    {
        m_ports = ReadPorts();
        ASSERT_NE(m_ports.clientGreets, 0) << "wire_peer.port missing";
    }

    // Port 0 stands for the listener that expects the client to greet. Window and thread say where
    // notifications go; either or both may be left out.
    int Open(CMsgSocket& engine, HWND window, DWORD thread, int port = 0, int greetingMode = 0)
    {
        return engine.Open("127.0.0.1", port ? port : m_ports.clientGreets, 10, window, thread,
                           greetingMode, reinterpret_cast<const uint8_t*>(kHello), sizeof kHello,
                           5000);
    }

    // Request 150 asks the peer for its verdict on what it has seen so far, so call it last. A bad
    // verdict is printed whole. The ASSERT leaves only this helper, not the calling test.
    void ExpectPeerSatisfied(CMsgSocket& engine)
    {
        const Reply status = Call(engine, 150, {});
        ASSERT_EQ(status.ok, 1);
        EXPECT_EQ(Text(status.body).substr(0, 3), "ok ") << Text(status.body);
    }

    PeerPorts m_ports;
};

TEST_F(MsgSocket, GreetingRequestAndReply)
{
    CReceiver receiver;
    CTestEngine engine;
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
    EXPECT_NE(engine.GetId(), 0u);
    EXPECT_EQ(engine.IsConnected(), 1);
    // 200 bytes, and 12, whose stored layer (20 + 28 + 12) fills whole blocks: the peer checks
    // that the extra block decrypts to zeros.
    for (size_t n : {size_t(200), size_t(12)})
    {
        const auto body = PeerPattern(n, 9);
        const Reply reply = Call(engine, 100, body);
        ASSERT_EQ(reply.ok, 1);
        EXPECT_EQ(reply.code, 10);
        EXPECT_EQ(reply.body, body);
    }
    // The peer saw the greeting, CRCs, sequence numbers and message ids it expects.
    ExpectPeerSatisfied(engine);
    // Taken before Close, which sets the engine's id to 0; the receiver needs it to account for
    // this start's messages.
    const uint32_t id = engine.GetId();
    engine.Close();
    EXPECT_EQ(engine.GetId(), 0u);
    EXPECT_EQ(engine.GetSocket(), INVALID_SOCKET);
    EXPECT_TRUE(receiver.ReceivedAll(engine, id));
}

TEST_F(MsgSocket, RepliesInEveryLayerForm)
{
    CReceiver receiver;
    CTestEngine engine;
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
    const auto big = PeerPattern(40000, 2);
    for (int32_t code : {100, 101, 102})
    {
        const Reply reply = Call(engine, code, big);
        ASSERT_EQ(reply.ok, 1) << code;
        EXPECT_EQ(reply.body, big) << code;
    }
    // The request names the size and form of the reply, so here the peer makes up the body instead
    // of echoing one.
    for (uint32_t mode : {0u, 1u, 2u})
    {
        const Reply reply = Call(engine, 103, Words({100000, mode}));
        ASSERT_EQ(reply.ok, 1) << mode;
        EXPECT_EQ(reply.body, PeerPattern(100000, 1)) << mode;
    }
    ExpectPeerSatisfied(engine);
}

TEST_F(MsgSocket, TimeOutThenLateReplyIsIgnored)
{
    CReceiver receiver;
    CTestEngine engine;
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
    // The peer holds this reply and sends it, in two fragments, just before the next one.
    const Reply held = Call(engine, 120, {}, true, 200);
    EXPECT_EQ(held.ok, 0);
    EXPECT_EQ(held.timedOut, 1);
    // The held reply now arrives ahead of this one. The engine must tell them apart by message id,
    // or the request would get the wrong body.
    const auto body = PeerPattern(50, 4);
    const Reply next = Call(engine, 100, body);
    ASSERT_EQ(next.ok, 1);
    EXPECT_EQ(next.body, body);
    // A late reply that completes while nothing waits is stored, then not taken for another.
    const Reply late = Call(engine, 129, Words({400}), true, 100);
    EXPECT_EQ(late.timedOut, 1);
    // Gives the late reply time to arrive while no request is waiting.
    Sleep(800);
    const Reply after = Call(engine, 100, body);
    ASSERT_EQ(after.ok, 1);
    EXPECT_EQ(after.body, body);
    ExpectPeerSatisfied(engine);
}

TEST_F(MsgSocket, NotificationsReachTheThreadInOrder)
{
    CReceiver receiver;
    CTestEngine engine;
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
    // Bursts of small and of multi-fragment notifications, stored and compressed.
    const struct
    {
        uint32_t count, size, mode;
    } bursts[] = {{40, 120, 0}, {10, 9000, 0}, {10, 40000, 1}, {5, 33000, 2}};
    size_t expected = 0;
    for (const auto& b : bursts)
    {
        ASSERT_EQ(Call(engine, 110, Words({b.count, b.size, b.mode}), false).ok, 1);
        expected += b.count;
        // Waits for at least the expected number; the exact comparison after it catches a message
        // delivered twice.
        ASSERT_TRUE(receiver.WaitFor([&](const std::vector<CReceiver::Entry>& e)
                                     { return e.size() >= expected; }));
        const auto entries = receiver.Entries();
        ASSERT_EQ(entries.size(), expected);
        for (uint32_t i = 0; i < b.count; ++i)
        {
            // Entries pile up over the bursts, so each one is checked at the tail: in the second
            // burst expected is 50 and count 10, so it starts at entry 40.
            const auto& e = entries[expected - b.count + i];
            EXPECT_FALSE(e.viaWindow);
            EXPECT_EQ(e.code, int32_t(5000 + i));
            EXPECT_EQ(e.body, PeerPattern(b.size, int(i)));
            EXPECT_EQ(e.envelope.engineId, engine.GetId());
            // Messages from the peer carry an id; the engine's own notifications have 0.
            EXPECT_NE(e.envelope.messageId, 0u);
        }
    }
    const uint32_t id = engine.GetId();
    engine.Close();
    EXPECT_TRUE(receiver.ReceivedAll(engine, id));
}

TEST_F(MsgSocket, NotificationReachesTheWindow)
{
    CReceiver receiver;
    CTestEngine engine;
    // Thread id 0 leaves the window as the only receiver.
    ASSERT_EQ(Open(engine, receiver.Window(), 0), 1);
    const auto body = PeerPattern(77, 1);
    // Request 160 brings both a reply and a notification with code 5300 that repeats the body.
    // Other tests use it as a marker.
    const Reply reply = Call(engine, 160, body);
    ASSERT_EQ(reply.ok, 1);
    ASSERT_TRUE(receiver.WaitForCode(5300));
    const auto entries = receiver.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].viaWindow);
    EXPECT_EQ(entries[0].body, body);
}

TEST_F(MsgSocket, WindowAndThreadEachGetTheirOwnRecords)
{
    CReceiver receiver;
    CTestEngine engine;
    ASSERT_EQ(Open(engine, receiver.Window(), receiver.ThreadId()), 1);
    ASSERT_EQ(Call(engine, 110, Words({3, 100, 0}), false).ok, 1);
    // Three notifications, each delivered to window and thread, make six entries, and the
    // delivered count counts both copies.
    ASSERT_TRUE(
        receiver.WaitFor([](const std::vector<CReceiver::Entry>& e) { return e.size() >= 6; }));
    int viaWindow = 0;
    for (const auto& e : receiver.Entries())
        viaWindow += e.viaWindow;
    EXPECT_EQ(viaWindow, 3);
    EXPECT_EQ(engine.GetDeliveredCount(), 6);
    EXPECT_TRUE(receiver.ReceivedAll(engine, engine.GetId()));
}

// Misbehaviours of the peer, one connection each.
TEST_F(MsgSocket, PeerMisbehaviour)
{
    const auto body = PeerPattern(300, 7);
    // Cases with a notification lose the connection or its framing; the others must leave it
    // usable. The reply body is compared only where a reply is due.
    const struct Case
    {
        const char* name;
        int32_t code;
        bool replies;         // the request gets its reply
        int32_t notification; // engine notification expected (0: none)
        std::vector<uint8_t> replyBody;
    } cases[] = {
        {"repeated reply fragment", 121, true, 0, PeerPattern(10000, 4)},
        {"reply id above the awaited", 122, false, kNotifySocketError, {}},
        {"unit of 24 bytes skipped", 123, true, 0, body},
        {"unit too short", 124, false, kNotifySocketError, {}},
        {"bad CRC", 125, false, kNotifySocketError, {}},
        {"closed during the wait", 126, false, kNotifyClosed, {}},
        {"payload length off", 127, false, kNotifySocketError, {}},
        {"no CRC", 128, true, 0, body},
        {"reply fragment skipped", 130, false, kNotifySocketError, {}},
        {"reply that cannot be inflated", 132, false, 0, {}},
        {"unit of length 0", 133, false, kNotifySocketError, {}},
        {"unit longer than any packet", 134, false, kNotifySocketError, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CReceiver receiver;
        CTestEngine engine;
        ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
        const uint32_t id = engine.GetId();
        // A request that gets no reply has to sit out its whole time, so those cases wait 1.5
        // seconds instead of 10.
        const Reply reply = Call(engine, c.code, body, true, c.replies ? 10000 : 1500);
        EXPECT_EQ(reply.ok, c.replies ? 1 : 0);
        // A broken connection doesn't get a result of its own: the waiting request reports a
        // time-out, and the notification tells the cause.
        EXPECT_EQ(reply.timedOut, c.replies ? 0 : 1);
        if (c.replies)
        {
            EXPECT_EQ(reply.body, c.replyBody);
        }
        if (c.notification != 0)
        {
            ASSERT_TRUE(receiver.WaitForCode(c.notification));
            const auto e = receiver.Entries().front();
            // Message id 0 and an empty body mark a notification made by the engine itself. The
            // engine id ties it to this start.
            EXPECT_EQ(e.envelope.messageId, 0u);
            EXPECT_EQ(e.envelope.engineId, id);
            EXPECT_TRUE(e.body.empty());
        }
        else
        {
            // Delivery is in order: once this marker is here, nothing came before it.
            ASSERT_EQ(Call(engine, 160, {}).ok, 1);
            ASSERT_TRUE(receiver.WaitForCode(5300));
            EXPECT_EQ(receiver.Entries().size(), 1u);
        }
        engine.Close();
        EXPECT_TRUE(receiver.ReceivedAll(engine, id));
    }
}

TEST_F(MsgSocket, BadNotificationsAreDropped)
{
    // Repeated fragment, undecodable layer, stray middle fragment: only the marker arrives.
    for (int32_t code : {111, 112, 113})
    {
        SCOPED_TRACE(code);
        CReceiver receiver;
        CTestEngine engine;
        ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
        ASSERT_EQ(Call(engine, code, {}, false).ok, 1);
        // The peer sends the marker after the bad message, so once it is here a wrongly delivered
        // one would be in the list too.
        ASSERT_TRUE(receiver.WaitForCode(5999));
        const auto entries = receiver.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(Text(entries[0].body), "marker");
        ExpectPeerSatisfied(engine);
    }
}

// Tells when a request's packets have left.
class CSignallingEngine : public CTestEngine
{
public:
    // A manual-reset event, initially unset. Once set it stays set, so WaitSent also succeeds when
    // the send finished before the wait began.
    CSignallingEngine() : m_sent(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    // Close has to come first, while the override and its event still exist; the base destructor
    // would run too late for that.
    ~CSignallingEngine() override
    {
        Close();
        CloseHandle(m_sent);
    }
    bool WaitSent() { return WaitForSingleObject(m_sent, 20000) == WAIT_OBJECT_0; }

protected:
    int SendFragments(PeerConnection& peer, uint32_t messageId, const CByteBuffer& list,
                      int replyWanted, int crc) override
    {
        const int sent = CTestEngine::SendFragments(peer, messageId, list, replyWanted, crc);
        // Set whether or not the send worked, so that a failure shows up in the result and not as
        // a 20-second wait.
        SetEvent(m_sent);
        return sent;
    }

private:
    HANDLE m_sent;
};

TEST_F(MsgSocket, CloseReleasesAWaitingRequest)
{
    CReceiver receiver;
    CSignallingEngine engine;
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
    Reply reply;
    // The peer holds back the reply to 120, so without the release by Close this thread would wait
    // a full minute.
    std::thread waiter([&] { reply = Call(engine, 120, {}, true, 60000); });
    const uint32_t firstId = engine.GetId();
    // Makes sure that Close meets a request already sent and not one still to start.
    EXPECT_TRUE(engine.WaitSent());
    engine.Close();
    // The thread writes reply, so it may be read only after the join.
    waiter.join();
    EXPECT_EQ(reply.ok, 0);
    // To the caller, a request cut short by Close looks like one that timed out.
    EXPECT_EQ(reply.timedOut, 1);
    // Closed engines refuse requests at once; a new start has a new id.
    EXPECT_EQ(Call(engine, 100, {}).ok, 0);
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
    EXPECT_NE(engine.GetId(), firstId);
    const Reply again = Call(engine, 100, PeerPattern(10, 0));
    EXPECT_EQ(again.ok, 1);
}

TEST_F(MsgSocket, ServerGreetingIsDiscardedWhole)
{
    CReceiver receiver;
    CTestEngine engine;
    // Greeting mode 1 goes with the listener that greets first; the engine has to swallow those
    // bytes before it reads units.
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId(), m_ports.serverGreets, 1), 1);
    ASSERT_EQ(Call(engine, 160, PeerPattern(20, 0)).ok, 1);
    // Delivery is in order, so after this wait a 5900 sent ahead of the marker would already be in
    // the list.
    ASSERT_TRUE(receiver.WaitForCode(5300));
    for (const auto& e : receiver.Entries())
        EXPECT_NE(e.code, 5900);
    ExpectPeerSatisfied(engine);
}

TEST_F(MsgSocket, AttachTakesOverAConnectedSocket)
{
    CReceiver receiver;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(s, INVALID_SOCKET);
    sockaddr_in address;
    ASSERT_TRUE(ResolveAddress("127.0.0.1", m_ports.clientGreets, address));
    ASSERT_EQ(connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    CTestEngine engine;
    // From here the engine works on the test's own socket, and the test doesn't close it any more.
    ASSERT_EQ(engine.Attach(s, nullptr, receiver.ThreadId(), 0,
                            reinterpret_cast<const uint8_t*>(kHello), sizeof kHello, 10000, "", 0,
                            5),
              1);
    EXPECT_EQ(engine.GetSocket(), s);
    const Reply reply = Call(engine, 100, PeerPattern(5000, 3));
    ASSERT_EQ(reply.ok, 1);
    EXPECT_EQ(reply.body, PeerPattern(5000, 3));
    ExpectPeerSatisfied(engine);
}

TEST_F(MsgSocket, RefusedConnections)
{
    // A port with no listener: take a free one and close it.
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address;
    ASSERT_TRUE(ResolveAddress("127.0.0.1", 0, address));
    ASSERT_EQ(bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Binding to port 0 let the system choose a port; getsockname tells which one.
    int size = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    const int closedPort = ntohs(address.sin_port);
    closesocket(probe);

    const std::string overlong(kMaxHostName + 1, 'a');
    // An empty name, a name one character over the limit, a name that can't be resolved, and a
    // port that refuses.
    const struct
    {
        std::string host;
        int port;
        int timeout;
    } cases[] = {{"", m_ports.clientGreets, 5},
                 {overlong, m_ports.clientGreets, 5},
                 {"no-such-host.invalid", 80, 5},
                 {"127.0.0.1", closedPort, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.host.substr(0, 20));
        CTestEngine engine;
        EXPECT_EQ(engine.Open(c.host.c_str(), c.port, c.timeout, nullptr, 0, 0,
                              reinterpret_cast<const uint8_t*>(kHello), sizeof kHello, 1000),
                  0);
        // A failed start must leave the same state as Close does, with no id and no socket.
        EXPECT_EQ(engine.GetId(), 0u);
        EXPECT_EQ(engine.GetSocket(), INVALID_SOCKET);
    }
    sockaddr_in resolved;
    EXPECT_FALSE(ResolveAddress(overlong.c_str(), 80, resolved));
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(MsgSocket, ConnectIsBoundedByItsTimeOut)
{
    // Fill the backlog of a listener that never accepts; further connects then hang.
    sockaddr_in address;
    ASSERT_TRUE(ResolveAddress("127.0.0.1", m_ports.neverAccepts, address));
    std::vector<SOCKET> fillers;
    // Non-blocking, or these connects would hang the test themselves. The sockets are kept open
    // until the engine has given up, because closing them could free places in the backlog.
    for (int i = 0; i < 8; ++i)
    {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nonBlocking = 1;
        ioctlsocket(s, FIONBIO, &nonBlocking);
        connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        fillers.push_back(s);
    }
    Sleep(200);
    CTestEngine engine;
    // The time-out is 1 here, where the fixture's Open uses 10.
    EXPECT_EQ(engine.Open("127.0.0.1", m_ports.neverAccepts, 1, nullptr, 0, 0,
                          reinterpret_cast<const uint8_t*>(kHello), sizeof kHello, 1000),
              0);
    EXPECT_EQ(engine.GetSocket(), INVALID_SOCKET);
    for (SOCKET s : fillers)
        closesocket(s);
}

TEST_F(MsgSocket, NoEncryptionWithoutAKey)
{
    CMsgSocket engine(nullptr, 0, 0, 0, 1, 4000);
    // A null key, a length of 0 and a length of 64 bits, which AES doesn't have, are each refused.
    EXPECT_EQ(engine.SetCodec(nullptr, 128, CIPHER_AES, 0), 0);
    EXPECT_EQ(engine.SetCodec(kPeerKey, 0, CIPHER_AES, 0), 0);
    EXPECT_EQ(engine.SetCodec(kPeerKey, 64, CIPHER_AES, 0), 0);
    CReceiver receiver;
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId()), 1);
    // The engine is open without a codec, and this one request asks for encryption. It must fail
    // at once, so timedOut stays 0 although 10 seconds were allowed.
    const Reply reply = Call(engine, 100, PeerPattern(10, 0), true, 10000, CIPHER_AES);
    EXPECT_EQ(reply.ok, 0);
    EXPECT_EQ(reply.timedOut, 0);
}

TEST_F(MsgSocket, StalledSendDropsTheConnection)
{
    CReceiver receiver;
    CTestEngine engine;
    ASSERT_EQ(Open(engine, nullptr, receiver.ThreadId(), m_ports.stalls), 1);
    // A small send buffer fills soon once the peer stops reading.
    int small = 4096;
    setsockopt(engine.GetSocket(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small),
               sizeof small);
    std::vector<uint8_t> body(32768);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    int sent = 0;
    // The limit ends the loop if sending never stalls: 2000 bodies of 32768 bytes are about 62
    // MiB. No replies are wanted, so only the send itself can fail.
    while (sent < 2000 && Call(engine, 100, body, false).ok == 1)
        ++sent;
    EXPECT_LT(sent, 2000);
    ASSERT_TRUE(receiver.WaitForCode(kNotifySocketError));
    // After the drop further requests are refused, but the engine keeps its id until Close.
    EXPECT_EQ(Call(engine, 100, body, false).ok, 0);
    const uint32_t id = engine.GetId();
    engine.Close();
    EXPECT_TRUE(receiver.ReceivedAll(engine, id));
}

// The socket thread cannot get its window: the start fails and leaves the engine closed.
class CNoWindowEngine : public CTestEngine
{
protected:
    HWND CreateSocketWindow() override { return nullptr; }
};

TEST_F(MsgSocket, StartFailsWhenTheThreadCannotSelect)
{
    CReceiver receiver;
    CNoWindowEngine engine;
    // The TCP connection itself can be made here; it is the socket thread that fails, and the
    // engine must undo the connection.
    EXPECT_EQ(Open(engine, nullptr, receiver.ThreadId()), 0);
    EXPECT_EQ(engine.GetId(), 0u);
    EXPECT_EQ(engine.GetSocket(), INVALID_SOCKET);
    EXPECT_EQ(engine.IsConnected(), 0);
    EXPECT_EQ(GetConnectTime(INVALID_SOCKET), -1);
    EXPECT_EQ(Call(engine, 100, {}).ok, 0);
}

TEST_F(MsgSocket, WithoutReceiverMessagesAreDropped)
{
    CTestEngine engine;
    // With neither window nor thread, notifications have nowhere to go. Replies still work, since
    // they go to the waiting request.
    ASSERT_EQ(Open(engine, nullptr, 0), 1);
    ASSERT_EQ(Call(engine, 160, PeerPattern(30, 0)).ok, 1);
    EXPECT_EQ(engine.GetDeliveredCount(), 0);
}
} // namespace
