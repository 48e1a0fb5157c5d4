/*
 * Runs a TCP connection that carries framed, optionally compressed and encrypted messages. Start
 * sets up events, socket and peer record, then launches a thread whose hidden window gets Winsock
 * events as window messages. Incoming bytes go from ReceiveAll into the peer's wire receiver,
 * which calls back with whole messages, posted to a window or thread, or with replies, stored in
 * the peer. Request runs on the caller's thread: it encodes, splits and sends, then waits on the
 * peer's reply event. The stop event and the in-flight counter tie the two sides together, so that
 * Close frees handles only after both are done.
 */
#include "core/msg_socket.h"

#include "core/aes_cipher.h"
#include "core/os_version.h"
#include "core/utils.h"

#include <mswsock.h>

#include <cstdio>
#include <cstring>
#include <vector>

const char kSocketWindowClass[] = "Zek Socket Window";

namespace
{
// Shared by all engines in the process. Start increments it first, so ids begin at 1, and an
// engine at rest has id 0.
volatile LONG NextSocketId = 0;

// Socket events never need handling here: ThreadMain takes WM_SOCKET_SELECT out of the queue
// before it would be dispatched.
LRESULT CALLBACK SocketWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Stricter than ResolveAddress, which reads an empty name as any address: a connect needs a real
// target. A name of 127 characters passes, one of 128 does not.
bool IsUsableHost(const char* host)
{
    return host != nullptr && host[0] != '\0' && std::strlen(host) <= kMaxHostName;
}

// Makes a second pair of records, because each receiver frees the pair it is handed and two
// receivers cannot share one.
bool CopyRecords(const MsgEnvelope& envelope, const SocketMsg& message, MsgEnvelope** envCopy,
                 SocketMsg** msgCopy)
{
    *envCopy = new MsgEnvelope(envelope);
    *msgCopy = new SocketMsg{};
    CopySocketMsg(**msgCopy, message);
    return true;
}
} // namespace

bool RegisterSocketWindowClass()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = SocketWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // Windows takes a system colour index plus one in place of a brush handle, so that index 0 is
    // not mistaken for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kSocketWindowClass;
    // Registering the same class name twice fails, so this belongs once at start-up, before any
    // engine creates its window.
    return RegisterClassA(&wc) != 0;
}

void UnregisterSocketWindowClass()
{
    UnregisterClassA(kSocketWindowClass, GetModuleHandleA(nullptr));
}

bool ResolveAddress(const char* host, int port, sockaddr_in& address)
{
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    if (host == nullptr || host[0] == '\0')
    {
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    char name[kMaxHostName + 1];
    if (std::strlen(host) > kMaxHostName)
    {
        WSASetLastError(WSAEINVAL);
        return false;
    }
    std::snprintf(name, sizeof name, "%s", host);
    const unsigned long dotted = inet_addr(name);
    if (dotted != INADDR_NONE || std::strcmp(name, "255.255.255.255") == 0)
    {
        address.sin_addr.s_addr = dotted;
        return true;
    }
    // The entry belongs to Winsock and is overwritten by later look-ups on this thread, so the
    // first address is copied out at once and nothing is freed.
    const hostent* entry = gethostbyname(name);
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr)
    {
        // Replaces the look-up's own error code, so callers see the same WSAEINVAL for every name
        // that cannot be used.
        WSASetLastError(WSAEINVAL);
        return false;
    }
    std::memcpy(&address.sin_addr, entry->h_addr_list[0], sizeof address.sin_addr);
    return true;
}

int GetConnectTime(SOCKET socket)
{
    if (socket == INVALID_SOCKET || socket == 0)
        return -1;
    uint32_t flags = 0;
    // Below OSV_NT4 the connect time is not queried. The fixed 1 makes IsSocketConnected count
    // such a socket as connected.
    if (GetOsVersionFlags(&flags) && flags < OSV_NT4)
        return 1;
    DWORD seconds = 0;
    int size = sizeof seconds;
    // The option succeeds on an unconnected socket too and then yields 0xFFFFFFFF, so that value
    // has to be tested besides the return code.
    if (getsockopt(socket, SOL_SOCKET, SO_CONNECT_TIME, reinterpret_cast<char*>(&seconds), &size) !=
            0 ||
        seconds == 0xFFFFFFFFu)
        return -1;
    return static_cast<int>(seconds);
}

bool IsSocketConnected(SOCKET socket)
{
    return GetConnectTime(socket) != -1;
}

std::string MakePeerKey(const char* host, int port)
{
    // The longest key is 127 name characters, a colon, 11 characters for a negative int and the
    // terminator: 140 of the 143 bytes. The precision in the format cuts longer names, and a null
    // host gives the same key as an empty one, such as ":0".
    char key[kMaxHostName + 16];
    std::snprintf(key, sizeof key, "%.127s:%d", host ? host : "", port);
    return key;
}

// Runs when the last shared pointer goes, which may be a caller's and not the map's. The event
// handle therefore stays valid for whoever still holds the peer.
PeerConnection::~PeerConnection()
{
    if (m_hReplyEvent)
        CloseHandle(m_hReplyEvent);
    FreeSocketMsg(&m_reply);
}

// A fragment limit of 0 or above kMaxFragment becomes kMaxFragment, so later code can rely on a
// limit between 1 and that maximum.
CMsgSocket::CMsgSocket(const uint8_t* key, int keyBits, uint32_t cipherMethod,
                       uint32_t compressMethod, int crc, size_t maxFragment)
    : m_bCrc(crc),
      m_nMaxFragment(maxFragment == 0 || maxFragment > kMaxFragment ? kMaxFragment : maxFragment)
{
    SetCodec(key, keyBits, cipherMethod, compressMethod);
}

CMsgSocket::~CMsgSocket()
{
    // A virtual call from a destructor runs this class's Close. Overrides in a derived class take
    // no part at this point.
    if (m_hStopEvent != nullptr)
        Close();
}

uint32_t CMsgSocket::GetId() const
{
    // Exchanging 0 for 0 changes nothing and serves as an atomic read. The const_cast is there
    // only because the function takes a non-const pointer.
    return static_cast<uint32_t>(
        InterlockedCompareExchange(const_cast<volatile LONG*>(&m_nId), 0, 0));
}

void CMsgSocket::SetId(uint32_t id)
{
    InterlockedExchange(&m_nId, static_cast<LONG>(id));
}

// Everything is checked before anything is changed, so refused settings leave the previous key and
// methods in force. Without a cipher method a null key is accepted and the stored key is simply
// cleared.
int CMsgSocket::SetCodec(const uint8_t* key, int keyBits, uint32_t cipherMethod,
                         uint32_t compressMethod)
{
    const int keyWords = key != nullptr ? CAesCipher::KeyWords(keyBits) : 0;
    if (cipherMethod != 0 && keyWords == 0)
        return 0;
    std::memset(m_key, 0, sizeof m_key);
    m_nKeyBits = 0;
    if (keyWords != 0)
    {
        // The length is counted in 4-byte words: a 256-bit key has 8 words and fills all 32 bytes
        // of m_key. A shorter key leaves the zeros written above behind it.
        std::memcpy(m_key, key, size_t(keyWords) * 4);
        m_nKeyBits = keyBits;
    }
    m_nCipherMethod = cipherMethod;
    m_nCompressMethod = compressMethod;
    return 1;
}

int CMsgSocket::Open(const char* host, int port, int connectTimeoutSeconds, HWND notifyWnd,
                     DWORD notifyThreadId, int greetingMode, const uint8_t* hello,
                     size_t helloLength, DWORD greetingWaitMs)
{
    // Checked before a socket exists, so there is nothing to release. Once Start has been called,
    // the socket is Start's to close.
    if (!IsUsableHost(host))
        return 0;
    const SOCKET s = CreateSocket(0);
    if (s == INVALID_SOCKET)
        return 0;
    return Start(s, notifyWnd, notifyThreadId, greetingMode, hello, helloLength, greetingWaitMs,
                 host, port, connectTimeoutSeconds, 0);
}

int CMsgSocket::Attach(SOCKET socket, HWND notifyWnd, DWORD notifyThreadId, int greetingMode,
                       const uint8_t* hello, size_t helloLength, DWORD greetingWaitMs,
                       const char* host, int port, int connectTimeoutSeconds)
{
    if (socket == INVALID_SOCKET)
        return 0;
    // The final 1 makes ConnectSocket return at once. Host and port then only name the peer in the
    // map, and the time-out has no effect.
    return Start(socket, notifyWnd, notifyThreadId, greetingMode, hello, helloLength,
                 greetingWaitMs, host, port, connectTimeoutSeconds, 1);
}

// The order matters: the id must be set before AddPeer puts it into the wire envelope, and the
// peer must be in the map before the thread starts, since ReceiveAll keeps bytes only when it
// finds one.
int CMsgSocket::Start(SOCKET socket, HWND notifyWnd, DWORD notifyThreadId, int greetingMode,
                      const uint8_t* hello, size_t helloLength, DWORD greetingWaitMs,
                      const char* host, int port, int connectTimeoutSeconds, int connected)
{
    if (m_hStopEvent != nullptr)
    {
        // An engine already running refuses a second start but still closes the socket it was
        // given, because ownership passed with the call.
        closesocket(socket);
        return 0;
    }
    m_socket = socket;
    m_hNotifyWnd = notifyWnd;
    m_nNotifyThreadId = notifyThreadId;
    m_bGreetingMode = greetingMode;
    m_nDropped = 0;
    m_nDelivered = 0;
    m_bSelected = 0;
    // The stop and ready events are manual-reset, so they stay set for every waiter. The writable
    // event is auto-reset: one FD_WRITE releases one blocked sender.
    m_hStopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hWritableEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hThreadReadyEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetId(static_cast<uint32_t>(InterlockedIncrement(&NextSocketId)));
    if (!m_hStopEvent || !m_hWritableEvent || !m_hThreadReadyEvent)
    {
        CloseEvents();
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
        SetId(0);
        return 0;
    }
    // From here on each failed step goes through Close, which copes with a missing thread or peer
    // and releases whatever has been set up so far.
    if (!ConnectSocket(host, port, connectTimeoutSeconds, connected))
    {
        Close();
        return 0;
    }
    PeerPtr peer = AddPeer(host ? host : "", port);
    if (!peer)
    {
        Close();
        return 0;
    }
    // In mode 0 this side speaks first, before the thread exists. SendRaw refuses a null or empty
    // hello, so one must be supplied or the start fails.
    if (greetingMode == 0 && !SendRaw(hello, helloLength))
    {
        Close();
        return 0;
    }
    m_hThread = CreateThread(nullptr, 0, &CMsgSocket::ThreadProc, this, 0, &m_nThreadId);
    if (m_hThread == nullptr || !WaitThreadReady(m_nThreadId))
    {
        Close();
        return 0;
    }
    // In the other modes the peer speaks first, and the start succeeds only once its first bytes
    // arrive. If the wait runs out, 0 is returned while thread and socket stay up until Close.
    if (greetingMode != 0)
        return WaitPeerEvent(greetingWaitMs, host, port);
    return 1;
}

// Must be called from a thread other than the socket thread, because it waits for that thread to
// end. A second call returns at once, since CloseEvents has nulled the stop event.
void CMsgSocket::Close()
{
    if (m_hStopEvent == nullptr)
        return;
    // Wake waiting requests and senders, refuse new ones.
    SetEvent(m_hStopEvent);
    // SendFragments looks at this mark before each packet, so a long message stops between packets
    // and not only when a send blocks.
    MarkPeersClosing();
    if (m_hThread != nullptr)
    {
        // Join: the thread may not have its queue yet, so the quit is posted until it ends.
        do
            PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
        while (WaitForSingleObject(m_hThread, 50) == WAIT_TIMEOUT);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_nThreadId = 0;
    }
    // Requests woken by the stop event return without touching the socket again.
    while (InterlockedCompareExchange(&m_nInFlight, 0, 0) > 0)
        Sleep(10);
    // Closed only after the thread and all requests are done. Earlier, Windows could give the same
    // handle value to a new socket while old code was still using it.
    if (m_socket != INVALID_SOCKET)
    {
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
    SetId(0);
    // Nulls m_hStopEvent, which is the test for a running engine, so a new start becomes possible.
    CloseEvents();
    m_nBytesReceived = 0;
    m_nReadEvents = 0;
    m_bSelected = 0;
    RemoveAllPeers();
    m_nInFlight = 0;
}

// Also used by Start when only some events could be created, so null handles are skipped. The loop
// goes over addresses of the members, so that the members themselves are nulled.
void CMsgSocket::CloseEvents()
{
    for (HANDLE* event : {&m_hStopEvent, &m_hWritableEvent, &m_hThreadReadyEvent})
    {
        if (*event != nullptr)
            CloseHandle(*event);
        *event = nullptr;
    }
}

void CMsgSocket::MarkPeersClosing()
{
    CAutoLock lock(m_csPeers);
    // A count and not a flag: DropConnection and Close may both raise it, and readers test for
    // more than 0. It is not lowered again; the next start adds a fresh peer.
    for (auto& entry : m_mapPeers)
        InterlockedIncrement(&entry.second->m_nClosing);
}

void CMsgSocket::RemoveAllPeers()
{
    CAutoLock lock(m_csPeers);
    m_mapPeers.clear();
}

CMsgSocket::PeerPtr CMsgSocket::AddPeer(const char* host, int port)
{
    auto peer = std::make_shared<PeerConnection>();
    // Manual-reset: a greeting or reply that arrives before anyone waits stays visible until the
    // waiting side resets it.
    peer->m_hReplyEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (peer->m_hReplyEvent == nullptr)
        return nullptr;
    peer->m_wire.SetEnvelope(static_cast<uint32_t>(m_socket), GetId());
    SetPeer(host, port, peer);
    return peer;
}

// Returns a counted reference taken under the lock, so the peer stays alive for the caller even if
// the map is cleared right after. The key is written only on a hit.
CMsgSocket::PeerPtr CMsgSocket::FindPeer(const char* host, int port, std::string* key)
{
    const std::string k = MakePeerKey(host, port);
    CAutoLock lock(m_csPeers);
    const auto it = m_mapPeers.find(k);
    if (it == m_mapPeers.end())
        return nullptr;
    if (key)
        *key = k;
    return it->second;
}

CMsgSocket::PeerPtr CMsgSocket::GetFirstPeer(std::string* key)
{
    CAutoLock lock(m_csPeers);
    if (m_mapPeers.empty())
        return nullptr;
    if (key)
        *key = m_mapPeers.begin()->first;
    // First in string order of the keys, not in order of adding: "a:10" comes before "a:9".
    return m_mapPeers.begin()->second;
}

void CMsgSocket::SetPeer(const char* host, int port, PeerPtr peer)
{
    CAutoLock lock(m_csPeers);
    m_mapPeers[MakePeerKey(host, port)] = std::move(peer);
}

// The exact key wins. Otherwise a request with another host name, or ReceiveAll asking for ("",
// 0), ends up at the first peer, which with a single connection is the right one.
CMsgSocket::PeerPtr CMsgSocket::FindOrFirstPeer(const char* host, int port)
{
    PeerPtr peer = FindPeer(host, port, nullptr);
    return peer ? peer : GetFirstPeer(nullptr);
}

SOCKET CMsgSocket::CreateSocket(int)
{
    return socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
}

int CMsgSocket::ConnectSocket(const char* host, int port, int timeoutSeconds, int connected)
{
    if (connected)
        return 1;
    if (!IsUsableHost(host) || timeoutSeconds < 0)
        return 0;
    sockaddr_in address;
    if (!ResolveAddress(host, port, address))
        return 0;
    // Non-blocking, so that the time-out bounds the whole connect.
    u_long nonBlocking = 1;
    if (ioctlsocket(m_socket, FIONBIO, &nonBlocking) != 0)
        return 0;
    // The connect may finish at once. Otherwise WSAEWOULDBLOCK means it is under way, and any
    // other error is final.
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return 1;
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return 0;
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(m_socket, &writable);
    // Winsock reports a failed connect in the exception set. Without it a refused connection would
    // be noticed only when the whole time-out had passed.
    FD_SET(m_socket, &failed);
    timeval limit{timeoutSeconds, 0};
    // Winsock ignores the first argument. A time-out of 0 seconds makes this a single poll, and
    // negative values were refused above.
    if (select(0, nullptr, &writable, &failed, &limit) <= 0 || !FD_ISSET(m_socket, &writable))
        return 0;
    int error = 0;
    int size = sizeof error;
    if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0 ||
        error != 0)
        return 0;
    return 1;
}

// An empty host binds to all local interfaces, and port 0 lets the system choose a free port.
int CMsgSocket::BindSocket(const char* host, int port)
{
    sockaddr_in address;
    if (!ResolveAddress(host, port, address))
        return 0;
    return bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 1 : 0;
}

// Has to be called on the socket thread, because a window's messages go to the queue of the thread
// that created it. The class must be registered beforehand.
HWND CMsgSocket::CreateSocketWindow()
{
    return CreateWindowExA(0, kSocketWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Posting fails until the thread has a message queue, so it is tried up to 51 times, with the 100
// ms wait on the stop event as the pause: about 5.1 seconds. After the first successful post there
// is one wait of at most 5 seconds for the answer, and no further attempt.
int CMsgSocket::WaitThreadReady(DWORD threadId)
{
    for (int attempt = 0; attempt < 51; ++attempt)
    {
        if (WaitForSingleObject(m_hStopEvent, 100) == WAIT_OBJECT_0)
            return 0;
        if (!PostThreadMessageA(threadId, WM_SOCKET_THREAD_PING, 0, 0))
            continue;
        // The thread answers only once its window is registered for the socket's events;
        // a thread that failed to get there ends instead.
        const HANDLE waits[2] = {m_hThreadReadyEvent, m_hThread};
        const DWORD result = WaitForMultipleObjects(2, waits, FALSE, 5000);
        return result == WAIT_OBJECT_0 && InterlockedCompareExchange(&m_bSelected, 0, 0) ? 1 : 0;
    }
    return 0;
}

DWORD WINAPI CMsgSocket::ThreadProc(LPVOID self)
{
    static_cast<CMsgSocket*>(self)->ThreadMain();
    return 0;
}

void CMsgSocket::ThreadMain()
{
    MSG msg;
    // Peeking makes Windows create this thread's message queue. From then on the posts from
    // WaitThreadReady and Close get through.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    m_hSocketWnd = CreateSocketWindow();
    if (m_hSocketWnd == nullptr)
        return;
    // This call also makes the socket non-blocking, which an attached socket may not be yet.
    // ReceiveAll depends on it: its loop ends when recv has nothing more to give.
    if (WSAAsyncSelect(m_socket, m_hSocketWnd, WM_SOCKET_SELECT, FD_READ | FD_WRITE | FD_CLOSE) !=
        0)
    {
        DestroyWindow(m_hSocketWnd);
        m_hSocketWnd = nullptr;
        return;
    }
    InterlockedExchange(&m_bSelected, 1);
    // Ends on the WM_QUIT posted by Close, for which the result is 0, and on an error, for which
    // it is -1.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    {
        if (msg.hwnd == nullptr && msg.message == WM_SOCKET_THREAD_PING)
        {
            // The ping can wait in the queue from before the window existed, but it is answered
            // only here, after m_bSelected has been set.
            SetEvent(m_hThreadReadyEvent);
            continue;
        }
        if (msg.message == WM_SOCKET_SELECT && msg.hwnd == m_hSocketWnd)
        {
            const WORD event = WSAGETSELECTEVENT(msg.lParam);
            if (WSAGETSELECTERROR(msg.lParam) != 0)
                OnSocketError();
            else if (event == FD_READ)
            {
                if (!OnReadable())
                    OnSocketError();
            }
            else if (event == FD_WRITE)
                OnWritable();
            else if (event == FD_CLOSE)
                OnSocketClose();
            continue;
        }
        DispatchMessageA(&msg);
    }
    DestroyWindow(m_hSocketWnd);
    m_hSocketWnd = nullptr;
}

// A result of 0 makes ThreadMain post a socket error; the loop itself goes on.
int CMsgSocket::OnReadable()
{
    ++m_nReadEvents;
    PeerPtr peer;
    if (!ReceiveAll(peer))
        return 0;
    // Nothing was stored: the socket had no data, OnRawData consumed it all, or there is no peer.
    if (!peer)
        return 1;
    // Only the first read event of a connection can be the greeting, and Close resets the count
    // for the next one. Everything stored during that event is discarded as part of the greeting.
    if (m_nReadEvents == 1 && OnGreeting(*peer))
    {
        peer->m_wire.DiscardReceived();
        return 1;
    }
    // Tells the two completion callbacks which peer they work for. The plain pointer is enough
    // because the local shared pointer holds the peer while ProcessUnits runs.
    m_pReadingPeer = peer.get();
    const CWireReceiver::Result result = peer->m_wire.ProcessUnits(*this);
    m_pReadingPeer = nullptr;
    return result == CWireReceiver::Result::Ok ? 1 : 0;
}

int CMsgSocket::ReceiveAll(PeerPtr& touched)
{
    touched.reset();
    std::vector<uint8_t> chunk(GetRecvChunkSize());
    PeerPtr peer = FindOrFirstPeer("", 0);
    for (;;)
    {
        const int n = RecvData(chunk.data(), static_cast<int>(chunk.size()));
        // No data, an orderly close and an error all end the loop alike. Closing is reported
        // separately through FD_CLOSE. A read event may also find nothing, when the bytes were
        // already taken by the previous pass.
        if (n <= 0)
            break;
        m_nBytesReceived += uint64_t(n);
        if (OnRawData(chunk.data(), size_t(n)) || !peer)
            continue;
        if (!peer->m_wire.AppendReceived(chunk.data(), size_t(n)))
            return 0;
        touched = peer;
    }
    return 1;
}

int CMsgSocket::OnWritable()
{
    // With no sender waiting the event stays set. The next blocked sender then wakes at once,
    // tries again and, if still blocked, waits anew.
    SetEvent(m_hWritableEvent);
    return 1;
}

void CMsgSocket::OnMessageComplete(const uint8_t* assembled, size_t length)
{
    MsgEnvelope* envelope = nullptr;
    SocketMsg* message = nullptr;
    bool tooLarge = false;
    // A message that cannot be decoded is dropped without telling the receiver, except that one
    // over the size limit is refused through the wire receiver. On success Deliver takes over both
    // records.
    if (!DecodeMessage(assembled, length, &envelope, &message, m_key, m_nKeyBits, m_nCipherMethod,
                       m_nCompressMethod, m_nMaxFragment, tooLarge))
    {
        if (tooLarge && m_pReadingPeer != nullptr)
            m_pReadingPeer->m_wire.RefuseMessage();
        return;
    }
    Deliver(envelope, message);
}

// The reply is stored before the event is set. The other way round, Request could wake, find no
// matching id, reset the event and then sleep through the real reply.
void CMsgSocket::OnReplyComplete(const uint8_t* assembled, size_t length)
{
    PeerConnection* peer = m_pReadingPeer;
    MsgEnvelope* envelope = nullptr;
    SocketMsg* message = nullptr;
    bool tooLarge = false;
    if (peer == nullptr)
        return;
    if (!DecodeMessage(assembled, length, &envelope, &message, m_key, m_nKeyBits, m_nCipherMethod,
                       m_nCompressMethod, m_nMaxFragment, tooLarge))
    {
        if (tooLarge)
            peer->m_wire.RefuseMessage();
        return;
    }
    {
        CAutoLock lock(peer->m_csReply);
        // Frees a reply that no request has collected before it is replaced.
        FreeSocketMsg(&peer->m_reply);
        CopySocketMsg(peer->m_reply, *message);
        peer->m_nReplyId = envelope->messageId;
    }
    DeleteSocketRecords(envelope, message);
    SetEvent(peer->m_hReplyEvent);
}

// The thread gets the copy and the window the originals. The copy is made before the originals are
// posted, since their receiver may free them at any moment afterwards. With both targets one
// message can raise the delivered count by 2.
void CMsgSocket::Deliver(MsgEnvelope* envelope, SocketMsg* message)
{
    const bool toWindow = m_hNotifyWnd != nullptr;
    const bool toThread = m_nNotifyThreadId != 0;
    if (toWindow && toThread)
    {
        MsgEnvelope* envCopy = nullptr;
        SocketMsg* msgCopy = nullptr;
        CopyRecords(*envelope, *message, &envCopy, &msgCopy);
        if (PostThreadMessageA(m_nNotifyThreadId, WM_SOCKET_MESSAGE,
                               reinterpret_cast<WPARAM>(envCopy),
                               reinterpret_cast<LPARAM>(msgCopy)))
            InterlockedIncrement(&m_nDelivered);
        else
            DeleteSocketRecords(envCopy, msgCopy);
    }
    BOOL posted = FALSE;
    if (toWindow)
        posted = PostMessageA(m_hNotifyWnd, WM_SOCKET_MESSAGE, reinterpret_cast<WPARAM>(envelope),
                              reinterpret_cast<LPARAM>(message));
    else if (toThread)
        posted = PostThreadMessageA(m_nNotifyThreadId, WM_SOCKET_MESSAGE,
                                    reinterpret_cast<WPARAM>(envelope),
                                    reinterpret_cast<LPARAM>(message));
    if (posted)
        InterlockedIncrement(&m_nDelivered);
    else
        DeleteSocketRecords(envelope, message);
}

void CMsgSocket::PostNotification(int32_t code)
{
    // Without a receiver no records are created.
    if (m_hNotifyWnd == nullptr && m_nNotifyThreadId == 0)
        return;
    auto* envelope = new MsgEnvelope{static_cast<uint32_t>(m_socket), 0, 0, GetId(), {0, 0}};
    auto* message = new SocketMsg{};
    message->header.code = code;
    Deliver(envelope, message);
}

void CMsgSocket::OnSocketError()
{
    PostNotification(kNotifySocketError);
}

void CMsgSocket::OnSocketClose()
{
    PostNotification(kNotifyClosed);
}

// The exchange lets only the first caller through, so several failing senders cause one error
// notification. The socket is shut down but not closed, because the handle remains Close's to
// release.
void CMsgSocket::DropConnection()
{
    if (InterlockedExchange(&m_nDropped, 1) != 0)
        return;
    MarkPeersClosing();
    shutdown(m_socket, SD_BOTH);
    OnSocketError();
}

int CMsgSocket::Request(const MsgEnvelope& envelope, const SocketMsg& request, SocketMsg* reply,
                        int* timedOut, DWORD timeoutMs, uint32_t cipherMethod,
                        uint32_t compressMethod, int crc, const char* host, int port)
{
    // Counted before the stop event is examined and until every return, because Close waits for 0
    // before it closes the socket and events used below.
    CAutoCounter inFlight(m_nInFlight);
    if (timedOut)
        *timedOut = 0;
    if (m_hStopEvent == nullptr || WaitForSingleObject(m_hStopEvent, 0) == WAIT_OBJECT_0)
        return 0;
    const bool wantReply = envelope.replyWanted != 0;
    if (wantReply && reply == nullptr)
        return 0;
    PeerPtr peer = FindOrFirstPeer(host, port);
    if (!peer || InterlockedCompareExchange(&peer->m_nClosing, 0, 0) > 0 || !IsConnected())
        return 0;

    CByteBuffer encoded;
    // A method of 0 selects the engine's own setting, so 0 cannot be used to ask for no cipher or
    // no compression.
    if (!EncodeMessage(request.header, request.body, request.bodyLength, m_key, m_nKeyBits,
                       cipherMethod ? cipherMethod : m_nCipherMethod,
                       compressMethod ? compressMethod : m_nCompressMethod, encoded))
        return 0;
    CByteBuffer list;
    if (SplitMessage(encoded.GetData(), encoded.GetSize(), list) == 0)
        return 0;

    // The counter starts at 0, so the first id is 1 and 0 stays free to mean no reply.
    const uint32_t messageId =
        static_cast<uint32_t>(InterlockedIncrement(&peer->m_nMessageCounter));
    if (wantReply)
    {
        // Register first, so that packets of an older reply are ignored from here on.
        SetAwaitedReply(*peer, messageId);
        {
            CAutoLock lock(peer->m_csReply);
            FreeSocketMsg(&peer->m_reply);
            peer->m_nReplyId = 0;
        }
        // Clears a signal left by a greeting or an older reply. This must come before sending: the
        // answer can arrive on the socket thread while SendFragments is still running, and a later
        // reset would erase its signal.
        ResetEvent(peer->m_hReplyEvent);
    }
    if (!SendFragments(*peer, messageId, list, wantReply ? 1 : 0, crc))
    {
        if (wantReply)
            SetAwaitedReply(*peer, 0);
        return 0;
    }
    if (!wantReply)
        return 1;

    const DWORD started = GetTickCount();
    for (;;)
    {
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives
        // 32 ms. The rest is worked out anew each round, so a stale reply does not extend the
        // wait: 300 ms into 1000 leaves 700.
        const DWORD elapsed = GetTickCount() - started;
        const DWORD left = elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
        const HANDLE waits[2] = {m_hStopEvent, peer->m_hReplyEvent};
        // The stop event comes first in the array and wins when both are set. Stop, time-out and a
        // failed wait all leave the loop here, and each reports timedOut as 1.
        if (WaitForMultipleObjects(2, waits, FALSE, left) != WAIT_OBJECT_0 + 1)
            break;
        CAutoLock lock(peer->m_csReply);
        if (peer->m_nReplyId == messageId)
        {
            CopySocketMsg(*reply, peer->m_reply);
            FreeSocketMsg(&peer->m_reply);
            peer->m_nReplyId = 0;
            return 1;
        }
        // A reply to an earlier request: keep waiting for this one.
        FreeSocketMsg(&peer->m_reply);
        peer->m_nReplyId = 0;
        ResetEvent(peer->m_hReplyEvent);
    }
    if (timedOut)
        *timedOut = 1;
    return 0;
}

// The chunks point into the list and are not copied, so the list must outlive the call.
int CMsgSocket::SendFragments(PeerConnection& peer, uint32_t messageId, const CByteBuffer& list,
                              int replyWanted, int crc)
{
    std::vector<std::pair<const uint8_t*, size_t>> chunks;
    size_t offset = 0;
    const uint8_t* chunk = nullptr;
    size_t length = 0;
    while (NextFragment(list.GetData(), list.GetSize(), offset, chunk, length))
        chunks.emplace_back(chunk, length);
    // The whole list has to parse before the first packet goes out, so a malformed one sends
    // nothing.
    if (chunks.empty() || offset != list.GetSize())
        return 0;
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        if (InterlockedCompareExchange(&peer.m_nClosing, 0, 0) > 0)
            return 0;
        PacketHeader header{};
        header.type = kPacketRequest;
        // The sequence runs on across all messages to this peer, while fragments count from 1
        // within each message: three chunks give 1, 2 and 3, with lastFragment set on 3 alone.
        header.sequence = static_cast<uint32_t>(InterlockedIncrement(&peer.m_nPacketCounter));
        header.messageId = messageId;
        header.fragment = static_cast<uint32_t>(i + 1);
        header.lastFragment = i + 1 == chunks.size() ? 1 : 0;
        header.replyWanted = static_cast<uint32_t>(replyWanted);
        if (!SendPacket(header, chunks[i].first, chunks[i].second, crc))
            return 0;
    }
    return 1;
}

int CMsgSocket::SendPacket(const PacketHeader& header, const uint8_t* payload, size_t length,
                           int crc)
{
    CByteBuffer unit;
    if (!FramePacket(header, payload, length, crc != 0, unit))
        return 0;
    return SendAll(unit.GetData(), unit.GetSize()) == unit.GetSize() ? 1 : 0;
}

// Sends the bytes behind a 4-byte little-endian length and without a packet header: a 5-byte hello
// goes out as 05 00 00 00 and its 5 bytes, 9 in all.
int CMsgSocket::SendRaw(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr || length == 0 || length > UINT32_MAX)
        return 0;
    CByteBuffer unit;
    uint8_t size[4];
    WriteLe32(static_cast<uint32_t>(length), size);
    if (unit.Append(size, sizeof size) != sizeof size || unit.Append(bytes, length) != length)
        return 0;
    return SendAll(unit.GetData(), unit.GetSize()) == unit.GetSize() ? 1 : 0;
}

int CMsgSocket::RecvData(uint8_t* buffer, int length)
{
    return recv(m_socket, reinterpret_cast<char*>(buffer), length, 0);
}

int CMsgSocket::SendData(const uint8_t* bytes, int length)
{
    return send(m_socket, reinterpret_cast<const char*>(bytes), length, 0);
}

// Offers at most 64 KB per call: 150000 bytes go as 65536, 65536 and 18928 if each call takes all
// it is offered. A partial send just moves the offset on.
size_t CMsgSocket::SendAll(const uint8_t* bytes, size_t length)
{
    size_t sent = 0;
    while (sent < length)
    {
        const size_t left = length - sent;
        const int n = SendData(bytes + sent, left > 0x10000 ? 0x10000 : static_cast<int>(left));
        if (n > 0)
        {
            sent += size_t(n);
            continue;
        }
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
        {
            const HANDLE waits[2] = {m_hStopEvent, m_hWritableEvent};
            // The 1000 ms limit starts afresh whenever the socket blocks, so a slow peer that
            // keeps reading is not cut off. A stop or a full second without room ends the send.
            if (WaitForMultipleObjects(2, waits, FALSE, 1000) == WAIT_OBJECT_0 + 1)
                continue;
        }
        break;
    }
    // A unit cut short leaves the stream unusable.
    if (sent != length && WaitForSingleObject(m_hStopEvent, 0) != WAIT_OBJECT_0)
        DropConnection();
    return sent;
}

bool CMsgSocket::OnRawData(const uint8_t*, size_t)
{
    return false;
}

// Looks for the exact key that Start added, with no fallback to the first peer. A greeting that
// came before this call is not missed, as the event stays set until it is reset here.
int CMsgSocket::WaitPeerEvent(DWORD waitMs, const char* host, int port)
{
    PeerPtr peer = FindPeer(host, port, nullptr);
    if (!peer)
        return 0;
    if (WaitForSingleObject(peer->m_hReplyEvent, waitMs) != WAIT_OBJECT_0)
        return 0;
    ResetEvent(peer->m_hReplyEvent);
    return 1;
}

// Returning 1 makes OnReadable throw the received bytes away, so the greeting's content never
// reaches the packet parser.
int CMsgSocket::OnGreeting(PeerConnection& peer)
{
    if (m_bGreetingMode == 0)
        return 0;
    SetEvent(peer.m_hReplyEvent);
    return 1;
}

void CMsgSocket::SetAwaitedReply(PeerConnection& peer, uint32_t messageId)
{
    peer.m_wire.SetAwaitedReply(messageId);
}

void CMsgSocket::GetAwaitedReply(PeerConnection& peer, uint32_t& messageId, uint32_t& fragments)
{
    peer.m_wire.GetAwaitedReply(messageId, fragments);
}

// Splitting, joining and decoding all use the same m_nMaxFragment. A result of 0 makes Request
// give up before it takes a message id.
int CMsgSocket::SplitMessage(const uint8_t* bytes, size_t length, CByteBuffer& list)
{
    return SplitFragments(bytes, length, list, m_nMaxFragment);
}

int CMsgSocket::JoinMessage(const uint8_t* list, size_t length, CByteBuffer& out)
{
    return JoinFragments(list, length, out, m_nMaxFragment);
}
