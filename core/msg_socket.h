#pragma once
#include "core/wire_format.h"
#include "core/wire_receiver.h"

#include <windows.h>
#include <winsock2.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Whole message or engine notification: wParam a new MsgEnvelope*, lParam a new SocketMsg*;
// the receiver frees the body with FreeSocketMsg, then both records.
constexpr UINT WM_SOCKET_MESSAGE = WM_USER + 1001;
// Socket events to the hidden window: wParam the socket, lParam event and error.
constexpr UINT WM_SOCKET_SELECT = WM_USER + 10001;
// Starter to the socket thread: the thread has a message queue.
constexpr UINT WM_SOCKET_THREAD_PING = WM_USER + 10002;

extern const char kSocketWindowClass[];
// Longest host name accepted.
constexpr size_t kMaxHostName = 127;

bool RegisterSocketWindowClass();
void UnregisterSocketWindowClass();
// "" gives any address, a dotted address is taken as it is, otherwise a name look-up. An
// unknown, empty where a name is needed, or overlong name sets WSAEINVAL and returns false.
bool ResolveAddress(const char* host, int port, sockaddr_in& address);
// Seconds connected; -1 for no socket, on error or when not connected.
int GetConnectTime(SOCKET socket);
bool IsSocketConnected(SOCKET socket);
std::string MakePeerKey(const char* host, int port);

class CLock
{
public:
    CLock() { InitializeCriticalSection(&m_section); }
    ~CLock() { DeleteCriticalSection(&m_section); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;
    void Enter() { EnterCriticalSection(&m_section); }
    void Leave() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

class CAutoLock
{
public:
    explicit CAutoLock(CLock& lock) : m_lock(lock) { m_lock.Enter(); }
    ~CAutoLock() { m_lock.Leave(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CLock& m_lock;
};

class CAutoCounter
{
public:
    explicit CAutoCounter(volatile LONG& counter) : m_counter(counter)
    {
        InterlockedIncrement(&m_counter);
    }
    ~CAutoCounter() { InterlockedDecrement(&m_counter); }
    CAutoCounter(const CAutoCounter&) = delete;
    CAutoCounter& operator=(const CAutoCounter&) = delete;

private:
    volatile LONG& m_counter;
};

// One connected peer; with TCP there is exactly one.
struct PeerConnection
{
    PeerConnection() = default;
    ~PeerConnection();
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    volatile LONG m_nClosing = 0;
    HANDLE m_hReplyEvent = nullptr;
    // The last completed reply and the id it answers (0: none).
    SocketMsg m_reply{};
    uint32_t m_nReplyId = 0;
    CLock m_csReply;
    // Receive buffer, message assembly and, under its own lock, the awaited reply.
    CWireReceiver m_wire;
    volatile LONG m_nMessageCounter = 0;
    volatile LONG m_nPacketCounter = 0;
};

// TCP message engine: one socket, one thread with a hidden window that receives, reassembles
// and delivers; requests are sent on the caller's thread and may wait for their reply.
class CMsgSocket : private IWireSink
{
public:
    CMsgSocket(const uint8_t* key, int keyBits, uint32_t cipherMethod, uint32_t compressMethod,
               int crc, size_t maxFragment);
    CMsgSocket(const CMsgSocket&) = delete;
    CMsgSocket& operator=(const CMsgSocket&) = delete;
    // Closes a running engine first, so that its thread never outlives it.
    virtual ~CMsgSocket();

    virtual int Open(const char* host, int port, int connectTimeoutSeconds, HWND notifyWnd,
                     DWORD notifyThreadId, int greetingMode, const uint8_t* hello,
                     size_t helloLength, DWORD greetingWaitMs);
    virtual void Close();
    // Takes over a connected socket (for instance one a proxy connected): from this call on
    // the engine owns it, also when the start fails, and closes it at Close.
    virtual int Attach(SOCKET socket, HWND notifyWnd, DWORD notifyThreadId, int greetingMode,
                       const uint8_t* hello, size_t helloLength, DWORD greetingWaitMs,
                       const char* host, int port, int connectTimeoutSeconds);
    // Sends a message; when the envelope wants a reply, waits for it and copies it into
    // reply (the caller frees its body). 0 on failure, with timedOut 1 when the wait ran out.
    virtual int Request(const MsgEnvelope& envelope, const SocketMsg& request, SocketMsg* reply,
                        int* timedOut, DWORD timeoutMs, uint32_t cipherMethod,
                        uint32_t compressMethod, int crc, const char* host, int port);
    virtual SOCKET GetSocket() const { return m_socket; }
    virtual uint32_t GetId() const;
    virtual void SetId(uint32_t id);
    virtual int IsConnected() const { return IsSocketConnected(m_socket) ? 1 : 0; }
    // A cipher method needs a key of a supported length; 0 refuses the settings.
    virtual int SetCodec(const uint8_t* key, int keyBits, uint32_t cipherMethod,
                         uint32_t compressMethod);

    // Messages handed to receivers since the start (each copy counted).
    LONG GetDeliveredCount() const { return m_nDelivered; }

protected:
    using PeerPtr = std::shared_ptr<PeerConnection>;

    virtual int Start(SOCKET socket, HWND notifyWnd, DWORD notifyThreadId, int greetingMode,
                      const uint8_t* hello, size_t helloLength, DWORD greetingWaitMs,
                      const char* host, int port, int connectTimeoutSeconds, int connected);
    virtual void MarkPeersClosing();
    virtual void RemoveAllPeers();
    virtual PeerPtr AddPeer(const char* host, int port);
    virtual PeerPtr FindPeer(const char* host, int port, std::string* key);
    virtual PeerPtr GetFirstPeer(std::string* key);
    virtual void SetPeer(const char* host, int port, PeerPtr peer);
    virtual SOCKET CreateSocket(int unused);
    virtual int ConnectSocket(const char* host, int port, int timeoutSeconds, int connected);
    virtual int BindSocket(const char* host, int port);
    virtual HWND CreateSocketWindow();
    virtual int WaitThreadReady(DWORD threadId);
    virtual void ThreadMain();
    virtual void OnMessageComplete(const uint8_t* assembled, size_t length) override;
    virtual void OnReplyComplete(const uint8_t* assembled, size_t length) override;
    virtual void OnSocketError();
    virtual void OnSocketClose();
    virtual int OnReadable();
    virtual int OnWritable();
    virtual int SendFragments(PeerConnection& peer, uint32_t messageId, const CByteBuffer& list,
                              int replyWanted, int crc);
    virtual int SendPacket(const PacketHeader& header, const uint8_t* payload, size_t length,
                           int crc);
    virtual int SendRaw(const uint8_t* bytes, size_t length);
    virtual int RecvData(uint8_t* buffer, int length);
    virtual int SendData(const uint8_t* bytes, int length);
    // Every chunk goes to the peer the map finds for ("", 0), else the first; touched is that
    // peer when it got bytes. 0 when a chunk cannot be kept.
    virtual int ReceiveAll(PeerPtr& touched);
    virtual size_t SendAll(const uint8_t* bytes, size_t length);
    virtual size_t GetRecvChunkSize() const { return 4096; }
    // Hook for received bytes before framing; true when consumed.
    virtual bool OnRawData(const uint8_t* bytes, size_t length);
    virtual int WaitPeerEvent(DWORD waitMs, const char* host, int port);
    virtual int OnGreeting(PeerConnection& peer);
    virtual void SetAwaitedReply(PeerConnection& peer, uint32_t messageId);
    virtual void GetAwaitedReply(PeerConnection& peer, uint32_t& messageId, uint32_t& fragments);
    virtual int SplitMessage(const uint8_t* bytes, size_t length, CByteBuffer& list);
    virtual int JoinMessage(const uint8_t* list, size_t length, CByteBuffer& out);

private:
    static DWORD WINAPI ThreadProc(LPVOID self);
    PeerPtr FindOrFirstPeer(const char* host, int port);
    void PostNotification(int32_t code);
    // Hands both records to each receiver (a copy to the second); frees what is not posted.
    void Deliver(MsgEnvelope* envelope, SocketMsg* message);
    // A stalled or broken send: no further sends, the receiver hears of a socket error.
    void DropConnection();
    void CloseEvents();

    SOCKET m_socket = INVALID_SOCKET;
    volatile LONG m_nId = 0;
    uint8_t m_key[32] = {};
    int m_nKeyBits = 0;
    uint32_t m_nCipherMethod = 0;
    uint32_t m_nCompressMethod = 0;
    int m_bCrc = 1;
    size_t m_nMaxFragment = kMaxFragment;
    int m_bGreetingMode = 0;
    HWND m_hNotifyWnd = nullptr;
    DWORD m_nNotifyThreadId = 0;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadId = 0;
    HANDLE m_hStopEvent = nullptr;
    HANDLE m_hWritableEvent = nullptr;
    HWND m_hSocketWnd = nullptr;
    HANDLE m_hThreadReadyEvent = nullptr;
    volatile LONG m_bSelected = 0;
    uint64_t m_nBytesReceived = 0;
    uint32_t m_nReadEvents = 0;
    CLock m_csPeers;
    std::map<std::string, PeerPtr> m_mapPeers;
    volatile LONG m_nInFlight = 0;
    volatile LONG m_nDropped = 0;
    volatile LONG m_nDelivered = 0;
    PeerConnection* m_pReadingPeer = nullptr;
};
