// Helpers for the tests that talk to the protocol peer (tests/peers/wire_peer.py).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// The peer's pattern bytes.
inline std::vector<uint8_t> PeerPattern(size_t size, int seed)
{
    // The order of the words matters, because the index below must pick the same word as the peer
    // does.
    static const char* const words[] = {"spade", "heart", "club",   "diamond",
                                        "joker", "level", "tribute"};
    std::vector<uint8_t> out;
    for (int i = seed; out.size() < size; ++i)
    {
        // The word changes when i passes a multiple of 5, the digit with each i. From seed 0 the
        // text runs "spade0 spade3 " and reaches "heart5 " at i = 5, where (35 + 1) % 7 is 1. The
        // seed must not be negative, or the index could be too.
        const char* w = words[(i * 7 + i / 5) % 7];
        out.insert(out.end(), w, w + std::strlen(w));
        out.push_back(static_cast<uint8_t>(48 + (i * 13) % 10));
        out.push_back(32);
    }
    // The loop adds whole words and overshoots, so the end is cut: size 10 with seed 0 gives
    // "spade0 spa".
    out.resize(size);
    return out;
}

// Little-endian 32-bit words, as the peer reads a request's parameters.
inline std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes;
    // Shifting gives the same order on any host: 0x12345678 becomes 78 56 34 12.
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return bytes;
}

// Copies by range, so zero bytes inside the body are kept.
inline std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

#ifdef _WIN32
#include "core/msg_codec.h"
#include "core/msg_socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The key the peer is started with (tests/core/CMakeLists.txt).
inline constexpr uint8_t kPeerKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                         0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

// Windows Sockets and the socket window class for the whole test program.
class CWinsockEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Winsock has to be up before the socket windows are used, and TearDown undoes the two
        // steps in reverse order.
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
        ASSERT_TRUE(RegisterSocketWindowClass());
    }
    void TearDown() override
    {
        UnregisterSocketWindowClass();
        WSACleanup();
    }
};

// The game-server client's configuration: AES-128, no compression, CRC on, 4000 bytes.
class CTestEngine : public CMsgSocket
{
public:
    CTestEngine() : CMsgSocket(nullptr, 0, 0, 0, 1, 4000)
    {
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(SetCodec(kPeerKey, 128, CIPHER_AES, 0), 1);
    }
};

// Outcome of one Call. The body is a copy, so it stays valid after the answer has been freed.
struct Reply
{
    int ok = 0;
    int timedOut = 0;
    int32_t code = 0;
    std::vector<uint8_t> body;
};

// Sends one request and copies the answer out before freeing it. The answer starts zeroed, so if
// Request leaves it untouched the reply has code 0 and an empty body.
inline Reply Call(CMsgSocket& engine, int32_t code, const std::vector<uint8_t>& body,
                  bool wait = true, DWORD timeoutMs = 10000, uint32_t cipher = 0)
{
    MsgEnvelope envelope{static_cast<uint32_t>(engine.GetSocket()), 0, wait ? 1u : 0u, 0, {0, 0}};
    SocketMsg request{};
    request.header.code = code;
    request.bodyLength = static_cast<int32_t>(body.size());
    // The body is borrowed from the caller's vector, so request must not go to FreeSocketMsg.
    request.body = const_cast<uint8_t*>(body.data());
    SocketMsg answer{};
    Reply reply;
    reply.ok = engine.Request(envelope, request, &answer, &reply.timedOut, timeoutMs, cipher, 0, 1,
                              nullptr, 0);
    reply.code = answer.header.code;
    reply.body.assign(answer.body, answer.body + answer.bodyLength);
    FreeSocketMsg(&answer);
    return reply;
}

// A thread with a message queue and a window; frees every record it receives.
class CReceiver
{
public:
    struct Entry
    {
        bool viaWindow;
        MsgEnvelope envelope;
        int32_t code;
        std::vector<uint8_t> body;
    };

    // Returns only when the thread has published its window and id, so Window() and ThreadId() can
    // be read without the lock afterwards.
    CReceiver()
    {
        // Started in the body and not in an initializer: m_thread is declared first, and the
        // thread uses members that are constructed after it.
        m_thread = std::thread([this] { Run(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_window != nullptr; });
    }
    ~CReceiver()
    {
        // WM_QUIT makes GetMessageA return 0 and ends Run. The join must finish before the members
        // that the thread uses are destroyed.
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    CReceiver(const CReceiver&) = delete;
    CReceiver& operator=(const CReceiver&) = delete;

    HWND Window() const { return m_window; }
    DWORD ThreadId() const { return m_threadId; }

    // Waits (bounded, so that a failure cannot hang) until the predicate holds.
    bool WaitFor(const std::function<bool(const std::vector<Entry>&)>& predicate)
    {
        // The predicate runs with m_mutex held, so it must not call Entries() or another wait on
        // this object.
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kDeadline, [&] { return predicate(m_entries); });
    }
    bool WaitForCode(int32_t code)
    {
        return WaitFor(
            [code](const std::vector<Entry>& entries)
            {
                for (const auto& e : entries)
                    if (e.code == code)
                        return true;
                return false;
            });
    }
    // Returns a copy, because the thread may add entries at any time.
    std::vector<Entry> Entries()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }
    // Every record an engine delivered has been received here (and freed once).
    bool ReceivedAll(const CMsgSocket& engine, uint32_t engineId)
    {
        return WaitFor(
            [&](const std::vector<Entry>& entries)
            {
                LONG count = 0;
                for (const auto& e : entries)
                    count += e.envelope.engineId == engineId;
                // The delivered count is read anew at each wake-up. Equality also rules out
                // records that arrive twice.
                return count == engine.GetDeliveredCount();
            });
    }

private:
    static constexpr std::chrono::seconds kDeadline{20};

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SOCKET_MESSAGE)
        {
            // Windows calls a plain function, so the object is found through the window's user
            // data, which Run sets before other threads learn of the window.
            auto* self = reinterpret_cast<CReceiver*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            self->Take(true, wParam, lParam);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    void Run()
    {
        MSG msg;
        // Forces Windows to create the thread's message queue. Without it, a PostThreadMessage
        // sent soon after the id is published could fail.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        WNDCLASSA wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "Socket Test Receiver";
        // For a second receiver in the same process this call fails because the class exists, and
        // the window is then created from the existing class.
        RegisterClassA(&wc);
        HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                      nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_threadId = GetCurrentThreadId();
            m_window = window;
        }
        m_changed.notify_all();
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        {
            // Messages posted to the thread have no window, and DispatchMessageA would drop them,
            // so they are taken here.
            if (msg.hwnd == nullptr && msg.message == WM_SOCKET_MESSAGE)
                Take(false, msg.wParam, msg.lParam);
            else
                DispatchMessageA(&msg);
        }
        // A window can be destroyed only by the thread that created it.
        DestroyWindow(window);
    }

    void Take(bool viaWindow, WPARAM wParam, LPARAM lParam)
    {
        auto* envelope = reinterpret_cast<MsgEnvelope*>(wParam);
        auto* message = reinterpret_cast<SocketMsg*>(lParam);
        // The receiver owns both records. Everything needed is copied first, then the body is
        // freed, then the two structures.
        Entry entry{viaWindow, *envelope, message->header.code,
                    std::vector<uint8_t>(message->body, message->body + message->bodyLength)};
        FreeSocketMsg(message);
        delete message;
        delete envelope;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_entries.push_back(std::move(entry));
        }
        m_changed.notify_all();
    }

    std::thread m_thread;
    // Guards m_entries, m_window and m_threadId while the thread writes them.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Entry> m_entries;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
};
#endif
