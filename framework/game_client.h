#pragma once
// The framework's connection to the game server: codec set-up, direct or proxied connection
// with the greeting, one synchronous request call with a time-out per request code and a text
// for every result, and the framework's own requests.

#include "core/blocking_proxy_socket.h"
#include "core/msg_socket.h"
#include "framework/game_protocol.h"

#include <cstdint>
#include <string>
#include <vector>

class CGameApp;
class CWinThread;

// Proxy settings of the lobby's settings file, section "PROXY".
struct ProxySettings
{
    int need = 0;           // "Need"
    int port = 1080;        // "Port"
    int type = 3;           // "Sock" (PROXY_ types of the proxy socket)
    char host[32] = {};     // "Host"
    char user[32] = {};     // "User"
    char password[32] = {}; // "pwd"
};

class CGameClient : public CMsgSocket
{
public:
    CGameClient();
    // Closes the engine here, so that its thread never calls into a half-destroyed client.
    ~CGameClient() override;
    CGameClient(const CGameClient&) = delete;
    CGameClient& operator=(const CGameClient&) = delete;

    // The codec with the installation's wire key (AES-128, no compression); 0 when the key
    // is missing or malformed, and nothing can then be sent.
    virtual int Initialize();
    // Closes the proxy socket's own handle (if it still has one), then the engine.
    virtual void Disconnect();
    // Connects to host:port, directly or through the configured proxy, and greets. 1 when
    // connected; proxyFailed is set to 1 when the proxy could not be reached or refused.
    virtual int Connect(const char* name, const char* host, int port, int* proxyFailed);
    virtual const char* GetProxyHost() const { return m_proxy.host; }
    virtual void SetNotifyThread(DWORD threadId)
    {
        m_nNotifyThreadId = threadId;
        m_hNotifyThreadWnd = nullptr;
    }
    // Notifies the thread through its hidden window when it has one, so that a modal loop on
    // that thread (a message box, a menu, a dialog) hands the notifications on too; else by
    // its id.
    virtual void SetNotifyThread(const CWinThread& thread);
    virtual void LoadProxySettings(const char* settingsFile);

    // The common call of every request. length gives the body's length and becomes the
    // reply's; result and text describe the outcome; reply (may be null) receives the reply's
    // body. With wait the call blocks until the reply or the code's time-out. 1 when the
    // request was sent (and, with wait, answered), else 0 with a result that is not RC_OK:
    // RC_DISCONNECTED, RC_TIMEOUT or RC_SEND_FAILED (also before Initialize succeeded).
    virtual int Request(std::string& text, int32_t code, int32_t& length, const void* body,
                        int32_t& result, std::vector<uint8_t>* reply, bool wait);
    // Seconds to wait for the reply of a request code.
    virtual int GetRequestTimeout(int32_t code) { return GetDefaultRequestTimeout(code); }
    // Sets text for the results the framework names a text for; leaves it otherwise.
    virtual void GetResultText(std::string& text, int32_t result);
    virtual CGameApp* GetApp();

    virtual bool IsGameRunning();
    virtual bool RequestTableStatus();
    // True when the server's version equals the program's; otherwise text says why and the
    // required version is filled as the check found it.
    virtual bool CheckVersion(std::string& text, int* requiredMajor, int* requiredMinor);
    virtual bool EnterGame(std::string& text);
    virtual int RequestStartGame(std::string& text);
    virtual int LeaveTable(int32_t userId, int32_t chair);
    virtual int SendChat(const char* text);
    virtual int CallPlayer(int32_t userId);
    virtual int SendTableValue(int32_t value);
    virtual bool BuildEnterGameInfo(EnterGameInfo& info);
    // Copies reply data of exactly the size of the application's enter data buffer into it;
    // false (nothing copied) for any other size.
    virtual bool StoreEnterGameReply(const uint8_t* data, size_t length);

    const ProxySettings& GetProxySettings() const { return m_proxy; }
    int GetServerPort() const { return m_nServerPort; }
    const char* GetServerHost() const { return m_serverHost; }

protected:
    // The installation's wire key; false when it is missing or malformed.
    virtual bool LoadWireKey(uint8_t (&key)[16]);
    RequestHeader MakeRequestHeader();
    std::string GetMachineIdText();

private:
    // Sends body under code without waiting for a reply; text receives the failure's text.
    template <typename Body> int Post(int32_t code, const Body& body, std::string& text)
    {
        int32_t length = sizeof(body);
        int32_t result = 0;
        return Request(text, code, length, &body, result, nullptr, false);
    }
    template <typename Body> int Post(int32_t code, const Body& body)
    {
        std::string text;
        return Post(code, body, text);
    }

    int m_nServerPort = 0;
    char m_serverName[32] = {};
    char m_serverHost[32] = {};
    ProxySettings m_proxy;
    DWORD m_nNotifyThreadId = 0;
    HWND m_hNotifyThreadWnd = nullptr;
    bool m_bCodecReady = false;
    CBlockingProxySocket m_proxySocket;
};
