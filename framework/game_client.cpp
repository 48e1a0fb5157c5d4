/*
 * Carries the game's requests to the server over an encrypted message socket. Initialize must
 * install the wire key before Request will send anything, while the proxy settings and the notify
 * target are stored beforehand and take effect at the next Connect. The waiting calls go through
 * Request, which reports transport failures and server codes separately, and the remaining ones
 * fill a fixed structure and hand it to Post. Most of what they send is read from the CGameApp
 * object at the moment of the call, and table data that comes back is written into a buffer that
 * object owns.
 */
#include "framework/game_client.h"

#include "core/msg_codec.h"
#include "core/text_utils.h"
#include "framework/game_app.h"
#include "framework/install_keys.h"
#include "framework/system_utilities.h"
#include "framework/wait_cursor.h"
#include "platform/classlib/win_thread.h"

#include <algorithm>
#include <cstring>

namespace
{
// The three connection limits are in seconds, but the greeting wait is in milliseconds: 10000 is
// 10 seconds.
constexpr int kProxyTimeoutSeconds = 10;
constexpr int kDirectTimeoutSeconds = 10;
constexpr int kAttachTimeoutSeconds = 5;
constexpr DWORD kGreetingWaitMs = 10000;

const uint8_t* Hello()
{
    return reinterpret_cast<const uint8_t*>(kGreetingText);
}

// Accepts 32-byte arrays alone, as the size is part of the parameter type. Clearing first and
// limiting the copy to 31 leaves a zero in the last byte.
void CopyText(char (&field)[32], const char* text)
{
    std::memset(field, 0, sizeof(field));
    CopyString(field, text, static_cast<int>(sizeof(field)) - 1);
}
} // namespace

CGameClient::CGameClient() : CMsgSocket(nullptr, 0, 0, 0, 1, kMaxFragment) {}

CGameClient::~CGameClient()
{
    Disconnect();
}

bool CGameClient::LoadWireKey(uint8_t (&key)[16])
{
    return ReadInstallKey("WireKey", key);
}

// Returns 0 when no key can be read or the codec refuses it. The key's 16 bytes are the 128 bits
// passed to SetCodec. The local copy is wiped with SecureZeroMemory because a plain memset on a
// buffer that is not read again may be optimised away.
int CGameClient::Initialize()
{
    uint8_t key[16];
    if (!LoadWireKey(key))
        return 0;
    int ok = SetCodec(key, 128, CIPHER_AES, 0);
    ::SecureZeroMemory(key, sizeof(key));
    m_bCodecReady = ok != 0;
    return ok;
}

// Closes both sockets, as a connection attempt may have ended while the proxy socket still held
// the handle. Connect calls it first, so a new attempt never starts on top of an old one.
void CGameClient::Disconnect()
{
    m_proxySocket.Close();
    CMsgSocket::Close();
}

// Picks one target: the thread's window if it has one, with the thread id set to 0, otherwise the
// id. An open connection is not affected, since the values are handed over in Connect.
void CGameClient::SetNotifyThread(const CWinThread& thread)
{
    m_hNotifyThreadWnd = thread.GetThreadWindow();
    m_nNotifyThreadId = m_hNotifyThreadWnd != nullptr ? 0 : thread.GetThreadId();
}

// Builds a complete set and then replaces m_proxy in one go, so nothing from an earlier file
// survives. A missing file or key yields the defaults given here, with the proxy switched off.
void CGameClient::LoadProxySettings(const char* settingsFile)
{
    ProxySettings s;
    s.need = static_cast<int>(::GetPrivateProfileIntA("PROXY", "Need", 0, settingsFile));
    s.port = static_cast<int>(::GetPrivateProfileIntA("PROXY", "Port", 1080, settingsFile));
    s.type = static_cast<int>(::GetPrivateProfileIntA("PROXY", "Sock", 3, settingsFile));
    ::GetPrivateProfileStringA("PROXY", "Host", "", s.host, sizeof(s.host), settingsFile);
    ::GetPrivateProfileStringA("PROXY", "User", "", s.user, sizeof(s.user), settingsFile);
    ::GetPrivateProfileStringA("PROXY", "pwd", "", s.password, sizeof(s.password), settingsFile);
    m_proxy = s;
}

// Returns 0 on failure. proxyFailed becomes 1 only if the proxy stage fails; when the tunnel
// stands but Attach fails, it stays 0, which lets the caller tell the two apart.
int CGameClient::Connect(const char* name, const char* host, int port, int* proxyFailed)
{
    CWaitCursor cursor;
    Disconnect();
    if (proxyFailed != nullptr)
        *proxyFailed = 0;
    int result = 0;
    // Both conditions count: a proxy marked as needed but of type PROXY_NONE still leads to a
    // direct connection.
    if (m_proxy.need != 0 && m_proxy.type != PROXY_NONE)
    {
        if (!m_proxySocket.ConnectAndWait(host, static_cast<UINT>(port), m_proxy.type, m_proxy.host,
                                          static_cast<UINT>(m_proxy.port), m_proxy.user,
                                          m_proxy.password, kProxyTimeoutSeconds, 1))
        {
            if (proxyFailed != nullptr)
                *proxyFailed = 1;
            return 0;
        }
        // From here the engine alone owns the handle.
        SOCKET tunnel = m_proxySocket.Detach();
        // Uses the same notify target, greeting and greeting wait as the direct branch, so the
        // rest of the class need not know which way the connection was made.
        result = Attach(tunnel, m_hNotifyThreadWnd, m_nNotifyThreadId, 0, Hello(),
                        sizeof kGreetingText, kGreetingWaitMs, "", 0, kAttachTimeoutSeconds);
    }
    else
    {
        result = Open(host, port, kDirectTimeoutSeconds, m_hNotifyThreadWnd, m_nNotifyThreadId, 0,
                      Hello(), sizeof kGreetingText, kGreetingWaitMs);
    }
    if (result != 0)
    {
        // Stored after success only; a failed attempt leaves the previous server's details in
        // place.
        m_nServerPort = port;
        CopyText(m_serverName, name);
        CopyText(m_serverHost, host);
    }
    return result;
}

// An unknown code leaves text as it was, so callers may still see what they put there before.
void CGameClient::GetResultText(std::string& text, int32_t result)
{
    if (const char* known = FindResultText(result))
        text = known;
}

CGameApp* CGameClient::GetApp()
{
    return CGameApp::GetGameApp();
}

// A return of 1 means the exchange took place, not that the server agreed; that is in result. On
// input length is the body size, on success it becomes the reply size, or 0 without waiting. On
// failure result and text are set, length is unchanged and reply is empty.
int CGameClient::Request(std::string& text, int32_t code, int32_t& length, const void* body,
                         int32_t& result, std::vector<uint8_t>* reply, bool wait)
{
    if (reply != nullptr)
        reply->clear();
    if (!IsConnected())
    {
        result = RC_DISCONNECTED;
        text = kTextDisconnected;
        return 0;
    }
    if (!m_bCodecReady)
    {
        // Never in the clear: without the wire key nothing is sent.
        result = RC_SEND_FAILED;
        text = kTextSendFailed;
        return 0;
    }
    CWaitCursor cursor;
    MsgEnvelope envelope{static_cast<uint32_t>(GetSocket()), 0, wait ? 1u : 0u, 0, {0, 0}};
    SocketMsg request{};
    request.header.code = code;
    // A null body counts as length 0 whatever the caller passed, and a negative length is raised
    // to 0.
    request.bodyLength = body != nullptr ? std::max<int32_t>(length, 0) : 0;
    request.body = static_cast<uint8_t*>(const_cast<void*>(body));
    SocketMsg answer{};
    int timedOut = 0;
    // GetRequestTimeout gives seconds per request code and the engine takes milliseconds, so 15
    // would become 15000.
    DWORD timeoutMs = static_cast<DWORD>(GetRequestTimeout(code)) * 1000;
    if (!CMsgSocket::Request(envelope, request, &answer, &timedOut, timeoutMs, 0, 0, 1, nullptr, 0))
    {
        // The answer is released on the failure path as well, before the cause is sorted into
        // timeout or send failure.
        FreeSocketMsg(&answer);
        if (timedOut != 0)
        {
            result = RC_TIMEOUT;
            text = kTextTimedOut;
        }
        else
        {
            result = RC_SEND_FAILED;
            text = kTextSendFailed;
        }
        return 0;
    }
    // Without waiting there is no answer to read, so RC_OK says no more than that the message was
    // handed over.
    length = wait ? answer.bodyLength : 0;
    result = wait ? answer.header.code : RC_OK;
    // The bytes must be copied before FreeSocketMsg, which releases the body they are in.
    if (wait && reply != nullptr && answer.body != nullptr && answer.bodyLength > 0)
        reply->assign(answer.body, answer.body + answer.bodyLength);
    FreeSocketMsg(&answer);
    GetResultText(text, result);
    return 1;
}

// Says who is asking and from which seat. Without an app a default header is returned instead of
// an error, so callers get no sign of it.
RequestHeader CGameClient::MakeRequestHeader()
{
    CGameApp* app = GetApp();
    if (app == nullptr)
        return RequestHeader{};
    return RequestHeader{app->GetUserId(), app->GetRoomId(), app->GetTableNo(), app->GetChairNo()};
}

std::string CGameClient::GetMachineIdText()
{
    char id[kMachineIdSize] = {};
    GetMachineId(id);
    return id;
}

// True means the versions are equal; in every other case text holds the reason. requiredMajor is
// written only for ClientTooOld and requiredMinor only for ClientNeedsUpdate, so the caller should
// set both beforehand.
bool CGameClient::CheckVersion(std::string& text, int* requiredMajor, int* requiredMinor)
{
    std::vector<uint8_t> reply;
    int32_t length = 0;
    int32_t result = 0;
    // The exact reply size is checked before the bytes are copied into VersionInfo. A failed
    // request and a reply of another size both end in the busy text, which replaces whatever
    // Request had set.
    if (!Request(text, REQ_CheckVersion, length, nullptr, result, &reply, true) ||
        reply.size() != kVersionReplySize)
    {
        text = kTextServerBusy;
        return false;
    }
    VersionInfo server;
    std::memcpy(&server, reply.data(), sizeof(server));
    CGameApp* app = GetApp();
    int ownMajor = app != nullptr ? app->GetOwnMajorVersion() : 0;
    int ownMinor = app != nullptr ? app->GetOwnMinorVersion() : 0;
    VersionVerdict verdict = CompareVersion(server.major, server.minor, ownMajor, ownMinor);
    if (verdict.outcome == VersionCheck::Equal)
        return true;
    text = verdict.text;
    if (requiredMajor != nullptr && verdict.outcome == VersionCheck::ClientTooOld)
        *requiredMajor = verdict.requiredMajor;
    if (requiredMinor != nullptr && verdict.outcome == VersionCheck::ClientNeedsUpdate)
        *requiredMinor = verdict.requiredMinor;
    return false;
}

// Fails without an app or without a record for the own user, and leaves info untouched then. After
// that it is reset first, so fields not assigned below keep their defaults.
bool CGameClient::BuildEnterGameInfo(EnterGameInfo& info)
{
    CGameApp* app = GetApp();
    if (app == nullptr)
        return false;
    const PlayerRecord* own = app->FindPlayer(app->GetUserId());
    if (own == nullptr)
        return false;
    info = EnterGameInfo{};
    info.userId = own->userId;
    info.userFlags = own->flags;
    info.gameId = app->GetGameId();
    info.roomId = app->GetRoomId();
    info.tableNo = app->GetTableNo();
    info.chairNo = app->GetChairNo();
    CopyMachineId(info.machineId, GetMachineIdText().c_str());
    info.looker = app->IsLooker();
    info.score = own->score;
    info.silver = own->silver;
    info.secondAmount = own->secondAmount;
    info.enterValue = app->GetEnterValue();
    info.roomOptions = app->GetRoomOptions();
    info.roomParam2 = app->GetRoomParam2();
    info.roomParam1 = app->GetRoomParam1();
    info.roomParam3 = app->GetRoomParam3();
    info.roomParam4 = app->GetRoomParam4();
    info.roomParam5 = app->GetRoomParam5();
    info.roomParam6 = app->GetRoomParam6();
    return true;
}

// Copies all or nothing: the length must equal the capacity of the app's buffer, so with a
// capacity of 500 a reply of 499 bytes is rejected and the old contents stay.
bool CGameClient::StoreEnterGameReply(const uint8_t* data, size_t length)
{
    CGameApp* app = GetApp();
    if (app == nullptr || data == nullptr)
        return false;
    size_t capacity = 0;
    uint8_t* buffer = app->GetEnterData(&capacity);
    if (buffer == nullptr || length != capacity)
        return false;
    std::memcpy(buffer, data, length);
    return true;
}

// Needs both a completed exchange and RC_ENTER_GAME_OK. An accepted entry may come with table data
// or without it, and that decides the resume flag.
bool CGameClient::EnterGame(std::string& text)
{
    EnterGameInfo info{};
    if (!BuildEnterGameInfo(info))
    {
        text = kTextObjectNotFound;
        return false;
    }
    std::vector<uint8_t> reply;
    int32_t length = sizeof(info);
    int32_t result = 0;
    if (!Request(text, REQ_EnterGame, length, &info, result, &reply, true))
        return false;
    if (result != RC_ENTER_GAME_OK)
        return false;
    CGameApp* app = GetApp();
    if (!reply.empty())
    {
        if (!StoreEnterGameReply(reply.data(), reply.size()))
        {
            // The server has accepted, but its data does not fit the buffer, so the text for
            // success is replaced by the one for a failed entry.
            GetResultText(text, RC_ENTER_FAILED);
            return false;
        }
        // With table data at hand a player resumes a game, while a looker gets FALSE.
        if (app != nullptr)
            app->SetResumeFlag(app->IsLooker() ? FALSE : TRUE);
    }
    else if (app != nullptr)
    {
        app->SetResumeFlag(FALSE);
    }
    return true;
}

// False covers a failed request as well as a different answer, so it is no proof that the table is
// idle.
bool CGameClient::IsGameRunning()
{
    TableQueryInfo body{MakeRequestHeader(), {}};
    std::string text;
    int32_t length = sizeof(body);
    int32_t result = 0;
    return Request(text, REQ_QueryGameRunning, length, &body, result, nullptr, true) != 0 &&
           result == RC_GAME_RUNNING;
}

bool CGameClient::RequestTableStatus()
{
    TableQueryInfo body{MakeRequestHeader(), {}};
    std::string text;
    std::vector<uint8_t> reply;
    int32_t length = sizeof(body);
    int32_t result = 0;
    if (!Request(text, REQ_GetTableStatus, length, &body, result, &reply, true) || result != RC_OK)
        return false;
    // Refreshes the same buffer that EnterGame fills, under the same exact-size rule, but leaves
    // the resume flag alone.
    return StoreEnterGameReply(reply.data(), reply.size());
}

int CGameClient::RequestStartGame(std::string& text)
{
    // Clears the caller's string so that no message from an earlier request is left in it.
    text.clear();
    TableQueryInfo body{MakeRequestHeader(), {}};
    return Post(REQ_StartGame, body, text);
}

// The leaving header names the player who goes, the own fields the one who asks. If the own id is
// 7, userId 9 gives notSelf 1 and userId 7 gives 0. Without an app the own id counts as 0.
int CGameClient::LeaveTable(int32_t userId, int32_t chair)
{
    LeaveTableInfo body{};
    CGameApp* app = GetApp();
    int32_t ownUser = app != nullptr ? app->GetUserId() : 0;
    body.leaving = RequestHeader{userId, app != nullptr ? app->GetRoomId() : 0,
                                 app != nullptr ? app->GetTableNo() : 0, chair};
    body.notSelf = userId != ownUser ? 1 : 0;
    body.tableNo = app != nullptr ? app->GetTableNo() : 0;
    body.ownChair = app != nullptr ? app->GetChairNo() : 0;
    body.ownUserId = ownUser;
    CopyMachineId(body.machineId, GetMachineIdText().c_str());
    return Post(REQ_LeaveTable, body);
}

// Returns what Post returns; the chat view takes 0 as not sent and keeps the typed line.
int CGameClient::SendChat(const char* chat)
{
    ChatLineInfo body{};
    body.header = MakeRequestHeader();
    CopyMachineId(body.machineId, GetMachineIdText().c_str());
    CopyChatText(body.text, chat);
    return Post(REQ_Chat, body);
}

int CGameClient::CallPlayer(int32_t userId)
{
    CallPlayerInfo body{};
    body.header = MakeRequestHeader();
    body.calledUserId = userId;
    CGameApp* app = GetApp();
    // Without an app the chair is -1 rather than 0, unlike the header fields.
    body.calledChair = app != nullptr ? app->GetChairOf(userId) : -1;
    return Post(REQ_CallPlayer, body);
}

int CGameClient::SendTableValue(int32_t value)
{
    TableValueInfo body{};
    body.header = MakeRequestHeader();
    body.value = value;
    return Post(REQ_TableValue, body);
}
