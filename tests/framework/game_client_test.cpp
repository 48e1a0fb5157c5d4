// The game-server client against the Python protocol peer (tests/peers/wire_peer.py), directly
// and through the real proxies of tests/peers/proxy_servers.py.
#include "editions/edition.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "tests/core/socket_test_support.h"
#include "tests/framework/record_bytes.h"
#include "tests/support/message_box.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

namespace
{
// Request code that tells the peer how to answer. Its body is five 32-bit words: the code to be
// answered, the result, the reply length, and the major and minor version.
constexpr int32_t kConfigure = 163;
// Asks the peer for the body of the last request that carried the code given as the single word.
// An empty answer means that no such request reached it.
constexpr int32_t kLastBody = 165;
// Given as the result in Configure, it keeps the peer silent on that code, so the request runs
// into its time-out.
constexpr uint32_t kNoReply = 0xFFFFFFFF;
// Exact size of a running game's state. CTestApp offers a buffer of this size, and a reply one
// byte shorter or longer must be refused.
constexpr size_t kStateSize = 1628;

struct Fixtures
{
    // Port of the peer. Zero means that it was not read, which stops the run in
    // ClientEnvironment::SetUp.
    int clientGreets = 0;
    // Holds ports under server names as well as user names and passwords under their own keys.
    // ProxyRoute names its entries by these keys.
    std::map<std::string, std::string> proxies;
};

Fixtures& TheFixtures()
{
    static Fixtures f;
    return f;
}

class ClientEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_startup.IsReady());
        ASSERT_TRUE(RegisterSocketWindowClass());
        // The path is relative, so the program must be started in a folder that lies beside
        // "core". A fatal failure in this set-up keeps googletest from running the tests.
        std::ifstream ports("../core/wire_peer.port");
        ports >> TheFixtures().clientGreets;
        ASSERT_NE(TheFixtures().clientGreets, 0) << "wire_peer.port is missing";
        std::ifstream listing("../core/proxy_servers.txt");
        std::string key, value;
        // Key and value are split at white space, so neither can contain a blank. A missing
        // listing just leaves the map empty here; the proxy tests assert on that themselves, and
        // the others run without it.
        while (listing >> key >> value)
            TheFixtures().proxies[key] = value;
    }
    void TearDown() override { UnregisterSocketWindowClass(); }

private:
    CSocketStartup m_startup;
};
// The initialiser registers the environment before main runs. Googletest owns the object from then
// on and deletes it, so nothing here may do so.
const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ClientEnvironment);

class CPeerClient : public CGameClient
{
public:
    bool m_bHasKey = true;

protected:
    // The key must be the peer's own, or the two sides could not read each other. Returning false
    // stands for an installation without a key and makes Initialize return 0.
    bool LoadWireKey(uint8_t (&key)[16]) override
    {
        if (!m_bHasKey)
            return false;
        std::memcpy(key, kPeerKey, 16);
        return true;
    }
};

class CTestApp : public CGameApp
{
public:
    CTestApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
    }
    CGameClient* GetConnection() override { return &m_client; }
    // The state in an EnterGame reply is written straight into m_state. The buffer starts as
    // zeros, so a non-zero first byte shows that something was copied.
    uint8_t* GetEnterData(size_t* capacity) override
    {
        *capacity = sizeof(m_state);
        return m_state;
    }

    CPeerClient m_client;
    uint8_t m_state[kStateSize] = {};
};

class GameClient : public testing::Test
{
protected:
    // Builds a seated player before connecting. The command line says who and where the player is,
    // the room record supplies the player's own entry, and Initialize must succeed before Connect.
    // A failed ASSERT here skips the test body.
    void SetUp() override
    {
        HallCommandLine& c = m_app.Session().CommandLine();
        c.gameId = 3;
        c.roomId = 41;
        c.tableNo = 2;
        c.chairNo = 1;
        c.userId = 1001;
        // Own record, found by user id 1001 as on the command line. Its distinct values can be
        // told apart in the EnterGame body: 0x1000 at offset 4, 77 at 60, 5000 at 64 and 9 at 68.
        PlayerFields own = Player(1001, 1, 0, "me", "", 0x1000);
        own.score = 77;
        own.silver = 5000;
        own.second = 9;
        std::vector<uint8_t> room =
            RoomBytes(2, 1, {Player(500, 0, 0, "other"), own}, {Player(700, 0, 1, "watcher")});
        ASSERT_TRUE(m_app.SetRoomData(room.data(), room.size()));
        ASSERT_EQ(Client().Initialize(), 1);
        ASSERT_EQ(Client().Connect("", "127.0.0.1", TheFixtures().clientGreets, &m_proxyFailed), 1);
        EXPECT_EQ(m_proxyFailed, 0);
    }

    CPeerClient& Client() { return m_app.m_client; }

    // Later requests with this code get the given answer until the next Configure for it. The
    // ASSERT ends this helper alone: the calling test goes on after a failure, though it is marked
    // as failed.
    void Configure(int32_t code, uint32_t result, uint32_t length, int32_t major = 0,
                   int32_t minor = 0)
    {
        ASSERT_EQ(Call(Client(), kConfigure,
                       Words({static_cast<uint32_t>(code), result, length,
                              static_cast<uint32_t>(major), static_cast<uint32_t>(minor)}))
                      .ok,
                  1);
    }

    CRecordBytes LastBody(int32_t code)
    {
        Reply r = Call(Client(), kLastBody, Words({static_cast<uint32_t>(code)}));
        // EXPECT instead of ASSERT, since googletest's fatal assertions need a function that
        // returns void.
        EXPECT_EQ(r.ok, 1);
        CRecordBytes bytes(r.body.size());
        bytes.Bytes() = r.body;
        return bytes;
    }

    CTestApp m_app;
    // Starts at -1, so the 0 expected after Connect proves that Connect wrote it.
    int m_proxyFailed = -1;
};

TEST_F(GameClient, VersionCheckOutcomes)
{
    const int major = edition::kMajorVersion;
    const int minor = edition::kMinorVersion;
    struct Case
    {
        int32_t serverMajor, serverMinor;
        uint32_t length;
        bool equal;
        const char* text;
        int requiredMajor, requiredMinor;
    };
    // Expected values follow the edition's own version, so the table holds for both editions. 28
    // bytes is the one reply length accepted: 8, 32 and 0 give the "busy" text although the
    // version would match. A server at major - 1 counts as older even with minor 9, because the
    // major number decides first.
    const Case cases[] = {
        {major, minor, 28, true, "", 0, 0},
        {major + 1, 0, 28, false, "您的游戏程序太旧了,必须下载新的程序才能玩游戏。", major + 1, 0},
        {major, minor + 1, 28, false, "您的游戏程序需要更新。", 0, minor + 1},
        {major - 1, 9, 28, false, "服务正在更新中，请稍候再试。", 0, 0},
        {major, minor, 8, false, "服务器繁忙，请稍候再试。", 0, 0},  // short reply
        {major, minor, 32, false, "服务器繁忙，请稍候再试。", 0, 0}, // long reply
        {major, minor, 0, false, "服务器繁忙，请稍候再试。", 0, 0},  // no data
    };
    for (const auto& c : cases)
    {
        Configure(REQ_CheckVersion, RC_OK, c.length, c.serverMajor, c.serverMinor);
        std::string text;
        int requiredMajor = 0;
        int requiredMinor = 0;
        EXPECT_EQ(Client().CheckVersion(text, &requiredMajor, &requiredMinor), c.equal)
            << c.serverMajor << "." << c.serverMinor << " " << c.length;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(requiredMajor, c.requiredMajor);
        EXPECT_EQ(requiredMinor, c.requiredMinor);
    }
}

TEST_F(GameClient, EnterGameBodyAndReplies)
{
    Configure(REQ_EnterGame, RC_ENTER_GAME_OK, 0);
    std::string text;
    // Set beforehand to show that EnterGame clears the flag when the reply brings no state.
    m_app.SetResumeFlag(TRUE);
    ASSERT_TRUE(Client().EnterGame(text));
    EXPECT_FALSE(m_app.IsResumingGame());

    CRecordBytes body = LastBody(REQ_EnterGame);
    ASSERT_EQ(body.Bytes().size(), 208u);
    // Offset and expected value. Offsets 8 to 20 repeat game 3, room 41, table 2 and chair 1 of
    // the command line; 60, 64 and 68 come from the own record's score, silver and second.
    const std::pair<size_t, int32_t> fields[] = {
        {0, 1001}, {4, 0x1000}, {8, 3},     {12, 41}, {16, 2}, {20, 1},
        {56, 0},   {60, 77},    {64, 5000}, {68, 9},  {72, 0}, {76, 0x4004},
        {80, 2},   {84, 1},     {88, 3},    {92, 4},  {96, 5}, {100, 6},
    };
    for (const auto& f : fields)
        EXPECT_EQ(body.IntAt(f.first), f.second) << "offset " << f.first;
    EXPECT_NE(body.Bytes()[24], 0) << "machine id";
    // The machine id lies between offset 24 and the next number at 56. Byte 55 is its last one and
    // has to stay the terminator.
    EXPECT_EQ(body.Bytes()[55], 0);
    // The rest of the 208 bytes must be zero. ASSERT stops at the first byte that is not, instead
    // of reporting up to 104 failures.
    for (size_t i = 104; i < 208; ++i)
        ASSERT_EQ(body.Bytes()[i], 0) << i;

    // A running game's state of the record's exact size resumes a seated player.
    Configure(REQ_EnterGame, RC_ENTER_GAME_OK, kStateSize);
    ASSERT_TRUE(Client().EnterGame(text));
    EXPECT_TRUE(m_app.IsResumingGame());
    EXPECT_NE(m_app.m_state[0], 0);

    // Any other size is refused and nothing is copied.
    std::memset(m_app.m_state, 0, sizeof(m_app.m_state));
    // The resumed game above left the flag set and the buffer filled. Both are reset, or the
    // checks in the loop would fail on old values.
    m_app.SetResumeFlag(FALSE);
    // 1627 and 1629 lie on either side of the exact 1628. Size 0 is missing because it is a valid
    // answer: it means that there is no game to resume.
    for (uint32_t size : {1u, 1627u, 1629u, 5000u})
    {
        Configure(REQ_EnterGame, RC_ENTER_GAME_OK, size);
        EXPECT_FALSE(Client().EnterGame(text)) << size;
        EXPECT_EQ(text, "进入游戏失败，请重新开始。");
        EXPECT_FALSE(m_app.IsResumingGame());
        EXPECT_EQ(m_app.m_state[0], 0);
    }

    Configure(REQ_EnterGame, RC_NO_LOOKER_SEAT, 0);
    EXPECT_FALSE(Client().EnterGame(text));
    EXPECT_EQ(text, "没有空余的旁观位置。");
}

TEST_F(GameClient, EnterGameWithoutOwnRecordSendsNothing)
{
    // No player or looker-on of the room record has this id, so EnterGame finds no own entry to
    // build its body from and must give up before sending.
    m_app.Session().CommandLine().userId = 4242;
    std::string text;
    EXPECT_FALSE(Client().EnterGame(text));
    EXPECT_EQ(text, "对象不存在。");
    EXPECT_TRUE(LastBody(REQ_EnterGame).Bytes().empty());
}

TEST_F(GameClient, RequestsWithoutWaitingCarryTheirBodies)
{
    // These calls return once the request is sent. LastBody then asks on the same connection and
    // waits for its reply, so the peer has already taken the earlier request when it answers.
    ASSERT_EQ(Client().LeaveTable(500, 0), 1);
    CRecordBytes leave = LastBody(REQ_LeaveTable);
    ASSERT_EQ(leave.Bytes().size(), 96u);
    // Player 500 of chair 0 is the one who leaves: offsets 0 to 12 hold the user, room 41, table 2
    // and the chair. The own user id follows at 28.
    const std::pair<size_t, int32_t> leaveFields[] = {{0, 500}, {4, 41}, {8, 2},  {12, 0},
                                                      {16, 1},  {20, 2}, {24, 1}, {28, 1001}};
    for (const auto& f : leaveFields)
        EXPECT_EQ(leave.IntAt(f.first), f.second) << "offset " << f.first;
    EXPECT_NE(leave.Bytes()[32], 0);

    ASSERT_EQ(Client().CallPlayer(700), 1);
    CRecordBytes call = LastBody(REQ_CallPlayer);
    ASSERT_EQ(call.Bytes().size(), 40u);
    // Caller 1001 on chair 1 stands at offsets 0 and 12, the called player 700 at 16.
    EXPECT_EQ(call.IntAt(0), 1001);
    EXPECT_EQ(call.IntAt(12), 1);
    EXPECT_EQ(call.IntAt(16), 700);
    EXPECT_EQ(call.IntAt(20), 0);

    std::string line;
    // Forty characters of two bytes make 80. The field keeps 61 at most, and the 31st character
    // would be split there, so 30 characters or 60 bytes remain.
    for (int i = 0; i < 40; ++i)
        line += "牌";
    ASSERT_EQ(Client().SendChat(line.c_str()), 1);
    CRecordBytes chat = LastBody(REQ_Chat);
    ASSERT_EQ(chat.Bytes().size(), 128u);
    // Reads the text from offset 48 up to its terminator, so a missing terminator would show as a
    // longer string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&chat.Bytes()[48])), line.substr(0, 60));

    ASSERT_EQ(Client().SendTableValue(-5), 1);
    CRecordBytes value = LastBody(REQ_TableValue);
    ASSERT_EQ(value.Bytes().size(), 36u);
    // The sign must survive the way through the unsigned words of the record.
    EXPECT_EQ(value.IntAt(16), -5);

    std::string text = "old";
    ASSERT_EQ(Client().RequestStartGame(text), 1);
    // The old text must be cleared even though the call does not wait for the server's answer.
    EXPECT_EQ(text, "");
    EXPECT_EQ(LastBody(REQ_StartGame).Bytes().size(), 32u);
}

TEST_F(GameClient, TableQueries)
{
    Configure(REQ_QueryGameRunning, RC_GAME_RUNNING, 0);
    EXPECT_TRUE(Client().IsGameRunning());
    // RC_OK is a proper answer too, but it means "not running"; RC_GAME_RUNNING is what makes the
    // query true.
    Configure(REQ_QueryGameRunning, RC_OK, 0);
    EXPECT_FALSE(Client().IsGameRunning());
    EXPECT_EQ(LastBody(REQ_QueryGameRunning).Bytes().size(), 32u);

    Configure(REQ_GetTableStatus, RC_OK, kStateSize);
    EXPECT_TRUE(Client().RequestTableStatus());
    // Result and size must both fit. Here the result is good and the size is 1632 instead of 1628;
    // the next case has the right size with a failed result.
    Configure(REQ_GetTableStatus, RC_OK, kStateSize + 4);
    EXPECT_FALSE(Client().RequestTableStatus());
    Configure(REQ_GetTableStatus, RC_REQUEST_FAILED, kStateSize);
    EXPECT_FALSE(Client().RequestTableStatus());
}

TEST_F(GameClient, ResultsAndTexts)
{
    Configure(REQ_GetTableStatus, RC_REQUEST_FAILED, 0);
    std::string text = "before";
    int32_t length = 0;
    int32_t result = 0;
    std::vector<uint8_t> reply;
    // Returns 1 because a reply came, although that reply reports a failure. Callers must look at
    // the result as well as the return value.
    EXPECT_EQ(Client().Request(text, REQ_GetTableStatus, length, nullptr, result, &reply, true), 1);
    EXPECT_EQ(result, RC_REQUEST_FAILED);
    EXPECT_EQ(text, "请求处理失败。");

    // A reply whose result names no text leaves the text alone.
    Configure(REQ_GetTableStatus, 4321, 0);
    text = "kept";
    EXPECT_EQ(Client().Request(text, REQ_GetTableStatus, length, nullptr, result, &reply, true), 1);
    EXPECT_EQ(result, 4321);
    EXPECT_EQ(text, "kept");
}

TEST_F(GameClient, TimeOutAndDisconnection)
{
    // This code has a default time-out of 5 seconds, the shortest among those the protocol tests
    // check, which keeps the wait brief.
    Configure(REQ_QueryGameRunning, kNoReply, 0);
    std::string text;
    int32_t length = 0;
    int32_t result = RC_OK;
    EXPECT_EQ(Client().Request(text, REQ_QueryGameRunning, length, nullptr, result, nullptr, true),
              0);
    EXPECT_EQ(result, RC_TIMEOUT);
    EXPECT_EQ(text, "请求处理超时。");

    Client().Disconnect();
    // Put back to RC_OK so that the next check cannot pass on the time-out left from before.
    result = RC_OK;
    // Without waiting for a reply there is no time-out to run into, so the lost connection must be
    // reported by the sending itself.
    EXPECT_EQ(Client().Request(text, REQ_Chat, length, nullptr, result, nullptr, false), 0);
    EXPECT_EQ(result, RC_DISCONNECTED);
    EXPECT_EQ(text, "与服务器连接已经断开。");
}

// Shows a message box; a notification that reaches the thread while it is up closes it.
class CBoxedReceiver : public CWinThread
{
public:
    static constexpr UINT kShowBox = WM_APP + 64;
    // Written on the receiver's thread and read by the test's thread, hence atomic. m_inBox stays
    // on the receiver's thread and needs no such care.
    std::atomic<int> m_notifications{0};
    std::atomic<int> m_notificationsInBox{0};

protected:
    // MessageBoxA runs its own message loop, in which messages posted to a thread without a window
    // are normally lost. m_inBox covers just that loop, so OnSocketMessage can tell a call made
    // from inside it. After the box the quit message ends the thread.
    void OnShowBox(WPARAM, LPARAM)
    {
        m_inBox = true;
        ::MessageBoxA(nullptr, "box", "box", MB_OK);
        m_inBox = false;
        ::PostQuitMessage(0);
    }
    void OnSocketMessage(WPARAM wParam, LPARAM lParam)
    {
        // The receiver owns the two records that come with the message and must free them on every
        // path, so this stands before the early return.
        DeleteSocketRecords(reinterpret_cast<MsgEnvelope*>(wParam),
                            reinterpret_cast<SocketMsg*>(lParam));
        ++m_notifications;
        if (!m_inBox)
            return;
        ++m_notificationsInBox;
        // Closes the box from within its own loop; OnShowBox then goes on to the quit message.
        PressOkOfThreadMessageBoxes();
    }

private:
    bool m_inBox = false;
    DECLARE_MESSAGE_MAP(CBoxedReceiver)
};

BEGIN_MESSAGE_MAP(CBoxedReceiver, CWinThread)
ON_THREAD_MESSAGE(kShowBox, OnShowBox)
ON_THREAD_MESSAGE(WM_SOCKET_MESSAGE, OnSocketMessage)
END_MESSAGE_MAP()

TEST_F(GameClient, NotificationsReachTheThreadWhileAMessageBoxIsUp)
{
    CBoxedReceiver receiver;
    ASSERT_TRUE(receiver.CreateThread());
    // The fixture has connected without a thread to notify. The thread is set first and the
    // connection made anew, so that notifications go to the receiver.
    Client().SetNotifyThread(receiver);
    ASSERT_EQ(Client().Connect("", "127.0.0.1", TheFixtures().clientGreets, nullptr), 1);
    // Posted before the peer is asked for a notification. The queue keeps this order, so the box
    // comes up first.
    ASSERT_TRUE(receiver.PostThreadMessage(CBoxedReceiver::kShowBox, 0, 0));
    Call(Client(), 110, Words({1, 200, 0}), false);
    // A lost notification leaves the box up (bounded wait): the quit of Stop ends it, and the
    // count tells.
    for (int i = 0; i < 200 && receiver.m_notifications == 0; ++i)
        ::Sleep(50);
    EXPECT_TRUE(receiver.Stop(20000));
    // Read after Stop, when the receiver's thread has ended and the count can no longer change.
    EXPECT_EQ(receiver.m_notificationsInBox, 1);
    // The receiver is local to this test and goes before the fixture's client does, so the
    // connection must end while the thread object still exists.
    Client().Disconnect();
}

// Uses its own app instead of the fixture, whose SetUp demands that Initialize succeeds.
TEST(GameClientSend, NothingIsSentWithoutTheWireKeyAndTheResultIsNotSuccess)
{
    CTestApp app;
    app.m_client.m_bHasKey = false;
    EXPECT_EQ(app.m_client.Initialize(), 0);
    int proxyFailed = 0;
    // Connecting works without a key; it is the sending that must fail.
    ASSERT_EQ(app.m_client.Connect("", "127.0.0.1", TheFixtures().clientGreets, &proxyFailed), 1);
    std::string text;
    int32_t length = 0;
    int32_t result = RC_OK;
    EXPECT_EQ(
        app.m_client.Request(text, REQ_GetTableStatus, length, nullptr, result, nullptr, true), 0);
    EXPECT_NE(result, RC_OK);
    EXPECT_EQ(text, "请求发送失败。");
}

TEST(GameClientLifetime, DestroyedWhileNotificationsArrive)
{
    // Declared outside the loop, so the receiving thread outlives the clients that post to it.
    CReceiver notify;
    for (int round = 0; round < 3; ++round)
    {
        auto app = std::make_unique<CTestApp>();
        ASSERT_EQ(app->m_client.Initialize(), 1);
        app->m_client.SetNotifyThread(notify.ThreadId());
        ASSERT_EQ(app->m_client.Connect("", "127.0.0.1", TheFixtures().clientGreets, nullptr), 1);
        Call(app->m_client, 110, Words({50, 200, 0}), false);
        // The client is destroyed right after 50 notifications were asked for, without waiting for
        // them, so its destructor runs while they may still be arriving. Three rounds vary the
        // timing.
        app.reset();
    }
}

struct ProxyRoute
{
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* what;
    int need;
    int type;
    const char* proxy; // server in proxy_servers.txt
    const char* user;  // key of the user there, "" for none
    const char* password;
    bool connects;
    // Tells a failure at the proxy from other failed connections.
    bool proxyFails;
};

class GameClientProxy : public testing::TestWithParam<ProxyRoute>
{
};

TEST_P(GameClientProxy, ConnectsThroughTheLobbysProxySettings)
{
    const ProxyRoute& r = GetParam();
    auto& proxies = TheFixtures().proxies;
    ASSERT_FALSE(proxies.empty()) << "proxy_servers.txt is missing";
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends its answer with a backslash. The full path matters, because the profile
    // functions look for a bare file name in the Windows folder. The process id keeps parallel
    // runs apart.
    std::string ini =
        std::string(folder) + "game_client_proxy_" + std::to_string(GetCurrentProcessId()) + ".ini";
    WritePrivateProfileStringA("PROXY", "Need", std::to_string(r.need).c_str(), ini.c_str());
    WritePrivateProfileStringA("PROXY", "Sock", std::to_string(r.type).c_str(), ini.c_str());
    WritePrivateProfileStringA("PROXY", "Host", "127.0.0.1", ini.c_str());
    WritePrivateProfileStringA("PROXY", "Port", proxies[r.proxy].c_str(), ini.c_str());
    // An empty key stands for "no user" and is written as an empty value instead of being looked
    // up.
    WritePrivateProfileStringA("PROXY", "User", *r.user ? proxies[r.user].c_str() : "",
                               ini.c_str());
    WritePrivateProfileStringA("PROXY", "pwd", *r.password ? proxies[r.password].c_str() : "",
                               ini.c_str());
    CTestApp app;
    app.m_client.LoadProxySettings(ini.c_str());
    // The file goes before Connect, so the client must have taken in all the settings by now.
    DeleteFileA(ini.c_str());
    EXPECT_STREQ(app.m_client.GetProxyHost(), "127.0.0.1");
    ASSERT_EQ(app.m_client.Initialize(), 1);
    int proxyFailed = -1;
    EXPECT_EQ(app.m_client.Connect("", "127.0.0.1", TheFixtures().clientGreets, &proxyFailed),
              r.connects ? 1 : 0);
    EXPECT_EQ(proxyFailed, r.proxyFails ? 1 : 0);
    if (r.connects)
    {
        // A real exchange with the peer shows that the route carries data in both directions,
        // beyond the mere success of Connect.
        Reply status = Call(app.m_client, 150, {});
        ASSERT_EQ(status.ok, 1);
        EXPECT_EQ(Text(status.body), "ok messages=1");
        app.m_client.Disconnect();
        EXPECT_EQ(app.m_client.GetSocket(), INVALID_SOCKET);
    }
}

// The last two rows name the closed proxy on purpose: they can connect only if the client goes
// directly, once because of the type and once because no proxy is needed. In "micro_auth" the
// proxy asks for a user that is not given, which counts as a proxy failure.
const ProxyRoute kProxyRoutes[] = {
    {"socks5_without_user", 1, PROXY_SOCKS5, "micro", "", "", true, false},
    {"socks5_logon", 1, PROXY_SOCKS5, "dante5", "dante_user", "dante_password", true, false},
    {"socks4", 1, PROXY_SOCKS4, "dante4", "", "", true, false},
    {"socks5_needs_a_user_none_given", 1, PROXY_SOCKS5, "micro_auth", "", "", false, true},
    {"proxy_closed", 1, PROXY_SOCKS5, "closed", "", "", false, true},
    {"type_0_is_direct", 1, PROXY_NONE, "closed", "", "", true, false},
    {"not_needed", 0, PROXY_SOCKS5, "closed", "", "", true, false},
};
INSTANTIATE_TEST_SUITE_P(Routes, GameClientProxy, testing::ValuesIn(kProxyRoutes),
                         [](const testing::TestParamInfo<ProxyRoute>& info)
                         { return std::string(info.param.what); });
} // namespace
