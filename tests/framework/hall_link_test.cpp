// The lobby link's checks: crafted records encrypted by tests/peers/hall_records.py, each taken,
// refused or ignored, with the client's state unchanged after every refusal.
#include "core/daily_log.h"
#include "editions/edition.h"
#include "framework/game_app.h"
#include "framework/game_messages.h"
#include "framework/hall_link.h"
#include "framework/install_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
constexpr uintptr_t kLobbyWindow = 4660;
constexpr uintptr_t kOtherWindow = 4661;

// The constructor sets the lobby key and command-line fields itself, so a link can work on this
// app without InitInstance having run. ResetTableView becomes a counter that shows how often a
// reset was asked for.
class CLinkApp : public CGameApp
{
public:
    CLinkApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
        InstallKey key;
        EXPECT_TRUE(ParseInstallKey(HALL_TEST_KEY, key));
        SetHallKey(key);
        HallCommandLine& c = Session().CommandLine();
        c.userId = 1001;
        c.chairNo = 1;
        c.tableNo = 2;
        c.hallWindow = static_cast<uint32_t>(kLobbyWindow);
    }
    void ResetTableView() override { ++m_nResets; }
    int m_nResets = 0;
};

// The main window: counts what the link posts and sends to it.
class CMainWindow : public CWnd
{
public:
    int m_nRoomReady = 0;
    std::vector<int> m_details;

private:
    LRESULT OnRoomReady(WPARAM, LPARAM)
    {
        ++m_nRoomReady;
        return 0;
    }
    LRESULT OnDetails(WPARAM wParam, LPARAM)
    {
        // The message carries a pointer to a PlayerRecord; the id is copied out here so that
        // nothing depends on the record after the handler returns.
        m_details.push_back(reinterpret_cast<const PlayerRecord*>(wParam)->userId);
        return 0;
    }
    DECLARE_MESSAGE_MAP(CMainWindow)
};
BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
ON_MESSAGE(WM_GAME_ROOM_READY, OnRoomReady)
ON_MESSAGE(WM_GAME_PLAYER_DETAILS, OnDetails)
END_MESSAGE_MAP()

class CTestLink : public CHallLink
{
public:
    using CHallLink::CHallLink;
    std::vector<int> m_lookers;
    std::vector<int> m_left;

protected:
    void OnHallLookerEnter(const PlayerRecord& r) override { m_lookers.push_back(r.userId); }
    void OnPlayerLeftClose(const PlayerLeftInfo& info) override { m_left.push_back(info.userId); }
};

// One entry of the index: payload name without extension, the number passed as dwData, the sender
// and the outcome. A sender other than "lobby" becomes kOtherWindow, and an outcome other than
// "taken" demands that nothing changed.
struct Case
{
    std::string name;
    uint32_t kind;
    std::string sender;
    std::string expect;
};

// Reads four whitespace-separated words at a time, so no field may hold a space, and stops at the
// first entry that does not fit. A file that cannot be opened gives an empty list.
std::vector<Case> ReadIndex()
{
    std::vector<Case> cases;
    std::ifstream index("hall_records/index.txt");
    Case c;
    while (index >> c.name >> c.kind >> c.sender >> c.expect)
        cases.push_back(c);
    return cases;
}

std::vector<uint8_t> ReadPayload(const std::string& name)
{
    std::ifstream in("hall_records/" + name + ".bin", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Empties the thread's message queue. Posted messages reach CMainWindow's counters through this
// dispatch, so it has to run before they are compared; sent messages arrive without it.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

// One app, window and link serve the whole list, so a record meets the state left by those before
// it. The order of the index is therefore part of the test, and room_ok has to come first to set
// up the table.
TEST(HallLink, CraftedRecords)
{
    const std::vector<Case> cases = ReadIndex();
    ASSERT_GT(cases.size(), 20u) << "hall_records/index.txt is missing";
    ASSERT_EQ(cases[0].name, "room_ok");
    CLinkApp app;
    CMainWindow main;
    ASSERT_TRUE(
        main.CreateEx(0, CWnd::DefaultClassName(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    CTestLink link(app, main.GetSafeHwnd());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> payload = ReadPayload(c.name);
        // The memcmp below compares the whole object with this copy, so even a single altered byte
        // shows. Data that CHallSession reached through a pointer would escape the comparison.
        auto before = std::make_unique<CHallSession>(app.Session());
        const int roomReady = main.m_nRoomReady;
        const size_t details = main.m_details.size();
        const size_t lookers = link.m_lookers.size();
        const int resets = app.m_nResets;
        COPYDATASTRUCT data{c.kind, static_cast<DWORD>(payload.size()),
                            payload.empty() ? nullptr : payload.data()};
        HWND sender = reinterpret_cast<HWND>(c.sender == "lobby" ? kLobbyWindow : kOtherWindow);
        // True is expected for refused and ignored records too: the result says that the kind
        // belongs to the link, not that the record was accepted.
        EXPECT_TRUE(link.OnCopyData(sender, &data));
        Pump();
        const bool unchanged = std::memcmp(before.get(), &app.Session(), sizeof(CHallSession)) == 0;
        if (c.expect != "taken")
        {
            EXPECT_TRUE(unchanged);
            EXPECT_EQ(main.m_nRoomReady, roomReady);
            EXPECT_EQ(main.m_details.size(), details);
            EXPECT_EQ(link.m_lookers.size(), lookers);
            EXPECT_EQ(app.m_nResets, resets);
            continue;
        }
        switch (c.kind)
        {
        case COPYDATA_ROOM_INFO:
            EXPECT_EQ(main.m_nRoomReady, roomReady + 1);
            EXPECT_EQ(app.GetSeatCount(), 2);
            EXPECT_EQ(app.GetPlayerName(700), "watcher");
            break;
        case COPYDATA_LOOKER_ENTER:
            ASSERT_EQ(link.m_lookers.size(), lookers + 1);
            EXPECT_EQ(link.m_lookers.back(), 800);
            EXPECT_EQ(app.GetChairOf(800), 0);
            // User 700 from the room record is watching already, yet 1 is expected: as the session
            // tests show, AddLooker leaves the lookerCount of the room record alone.
            EXPECT_EQ(app.Session().Table().lookerCount, 1);
            break;
        case COPYDATA_PLAYER_INFO:
            // A taken player record is passed on to the main window and must leave the session
            // byte for byte the same.
            EXPECT_TRUE(unchanged);
            ASSERT_EQ(main.m_details.size(), details + 1);
            EXPECT_EQ(main.m_details.back(), 500);
            break;
        case COPYDATA_PLAYER_LEFT:
            EXPECT_EQ(app.m_nResets, resets + 1);
            ASSERT_FALSE(link.m_left.empty());
            EXPECT_EQ(link.m_left.back(), 500);
            break;
        default:
            // A kind marked as taken but without checks of its own fails here instead of passing
            // unseen.
            ADD_FAILURE() << "unexpected kind";
        }
    }
    main.DestroyWindow();
}

// False leaves the message to the window's own handling. The status buffer has the 188 bytes of a
// HallStatusReport, and its kind is still not the link's; a null COPYDATASTRUCT gives false as
// well.
TEST(HallLink, OtherKindsAreLeftToTheWindow)
{
    CLinkApp app;
    CTestLink link(app, nullptr);
    uint8_t bytes[188] = {};
    COPYDATASTRUCT status{COPYDATA_GAME_STATUS, sizeof(bytes), bytes};
    EXPECT_FALSE(link.OnCopyData(reinterpret_cast<HWND>(kLobbyWindow), &status));
    EXPECT_FALSE(link.OnCopyData(reinterpret_cast<HWND>(kLobbyWindow), nullptr));
}

// The link's log lines name kinds and lengths, never what a record holds.
TEST(HallLink, DecryptedRecordsAreNeverLogged)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    std::string logFolder =
        std::string(folder) + "hall_link_log_" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(logFolder.c_str(), nullptr);
    GetProcessLog().SetFolder(logFolder.c_str());
    {
        CLinkApp app;
        CTestLink link(app, nullptr);
        for (const Case& c : ReadIndex())
        {
            std::vector<uint8_t> payload = ReadPayload(c.name);
            COPYDATASTRUCT data{c.kind, static_cast<DWORD>(payload.size()),
                                payload.empty() ? nullptr : payload.data()};
            link.OnCopyData(reinterpret_cast<HWND>(kLobbyWindow), &data);
        }
    }
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((logFolder + "*.log").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << "the refusals were not logged";
    std::string text;
    do
    {
        std::ifstream in(logFolder + found.cFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
        ::DeleteFileA((logFolder + found.cFileName).c_str());
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    ::RemoveDirectoryA(logFolder.c_str());
    // Shows that something was logged, since the searches below would also succeed on empty text.
    EXPECT_NE(text.find("refused"), std::string::npos) << text;
    for (const char* secret : {"watcher", "late", HALL_TEST_KEY})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}
} // namespace

namespace
{
// The seated users 500 and 1001 get images 0 and 1, and both image lists hold two entries, so one
// index serves either size. The result -1 means no portrait, also for user id 0.
TEST(GameApp, PortraitsAreFoundByUserId)
{
    CLinkApp app;
    std::vector<uint8_t> payload = ReadPayload("room_ok");
    COPYDATASTRUCT data{COPYDATA_ROOM_INFO, static_cast<DWORD>(payload.size()), payload.data()};
    CTestLink link(app, nullptr);
    ASSERT_TRUE(link.OnCopyData(reinterpret_cast<HWND>(kLobbyWindow), &data));
    // OnCopyData returns true for a refused record as well, so it is the seat count that shows
    // this one was taken.
    ASSERT_EQ(app.GetSeatCount(), 2);
    app.LoadPortraits();
    EXPECT_EQ(app.GetPortraits32().GetImageCount(), 2);
    EXPECT_EQ(app.GetPortraits16().GetImageCount(), 2);
    EXPECT_EQ(app.GetPortraitImage(500), 0);
    EXPECT_EQ(app.GetPortraitImage(1001), 1);
    EXPECT_EQ(app.GetPortraitImage(700), -1); // lookers-on get none
    EXPECT_EQ(app.GetPortraitImage(0), -1);
}

TEST(GameApp, OnlyWebPagesAreOpened)
{
    CLinkApp app;
    for (const char* url : {"file:///C:/windows/system32/notepad.exe", "C:\\windows\\notepad.exe",
                            "javascript:alert(1)", "http://x/\" calc \"", "http://x/\r\n"})
        EXPECT_FALSE(app.OpenUrl(url)) << url;
}
} // namespace

namespace
{
// Start-up with the lobby's command line but without usable installation keys.
class CStartApp : public CGameApp
{
public:
    CStartApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
    }
    std::vector<std::pair<std::string, UINT>> m_messages;
    // Twelve fields, so parsing succeeds and start-up gets as far as LoadHallKey, which fails
    // below.
    std::string m_commandLine = "3|127.0.0.1|41|0|0|1001|2|1|0|0|t|1";

protected:
    const char* GetProcessCommandLine() const override { return m_commandLine.c_str(); }
    bool LoadHallKey() override { return false; }
    // Keeps the text and type instead of opening a box that would block the test; IDNO declines
    // the offer to start the lobby.
    int ShowMessage(const char* text, UINT type) override
    {
        m_messages.emplace_back(text, type);
        return IDNO;
    }
};

TEST(GameApp, MissingKeysAreAClearStartUpFailure)
{
    CStartApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0].first, kTextKeysMissing);
    EXPECT_EQ(app.m_messages[0].second, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(app.GetCommThread(), nullptr);
    app.ExitInstance();
}

// Eight fields are one short of what the parser needs. LoadHallKey would fail here too, but the
// single message is about the lobby, so the command line is judged before the keys.
TEST(GameApp, EightFieldsAskForTheLobby)
{
    CStartApp app;
    app.m_commandLine = "\"1|h|2|3|4|5|6|7\"";
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0].first, "该程序必须从游戏大厅中启动,是否启动游戏大厅？");
    EXPECT_EQ(app.m_messages[0].second, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    app.ExitInstance();
}
} // namespace
