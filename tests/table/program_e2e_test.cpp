// The program of the installation tree started the way the lobby starts it: the stand-in
// lobby against the stand-in game server. It enters the table, shows its main frame with every
// pane, and closes in order when its window is closed: the leave request, the report to the
// lobby, the end of the process and the options written back. Another process's window reads
// back black from the display here: the main frame's picture is main_frame_test's.
#include "editions/edition.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
#if defined(EDITION_VOMB)
const char kEditionName[] = "vomb";
const char kProgramName[] = "vomb";
constexpr int kPlayerPaneHeight = 264;
#else
const char kEditionName[] = "tazu";
const char kProgramName[] = "Tazu";
constexpr int kPlayerPaneHeight = 200;
#endif
constexpr DWORD kWaitMs = 90000;
constexpr UINT kFirstPane = 0xE900;
const char kGameTitle[] = "牌桌";

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Windows(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

struct TopWindowSearch
{
    const char* className;
    const char* title;
    HWND found;
};

BOOL CALLBACK FindTopWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<TopWindowSearch*>(parameter);
    char name[64] = {};
    char title[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    ::GetWindowTextA(window, title, sizeof title);
    const std::string className(name);
    if (search->className != nullptr ? className != search->className : className == "StandInLobby")
        return TRUE;
    if (search->title != nullptr && std::string(title) != search->title)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindTop(const char* className, const char* title)
{
    TopWindowSearch search{className, title, nullptr};
    ::EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls until ready() holds, the deadline passes or the process ends.
template <typename TReady> bool WaitFor(HANDLE process, ULONGLONG deadline, TReady ready)
{
    while (!ready())
    {
        if (::GetTickCount64() > deadline || ::WaitForSingleObject(process, 100) != WAIT_TIMEOUT)
            return ready();
    }
    return true;
}

SIZE WindowSize(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Whether a pane's extent is its splitter cell's: a pane the splitter framed (a sunken edge
// when it was laid out) reaches one pixel past its cell on every side.
bool FillsCell(int extent, int cell)
{
    return extent == cell || extent == cell + 2;
}

std::string ClassOf(HWND window)
{
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

class ProgramEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string edition = kEditionName;
        m_program =
            Windows(std::string(INSTALL_DIR) + "/" + PROGRAM_FOLDER + "/" + kProgramName + ".exe");
        m_options =
            Windows(std::string(INSTALL_DIR) + "/" + PROGRAM_FOLDER + "/" + kProgramName + ".ini");
        m_lobbyLog = Windows(std::string(FIXTURE_OUT_DIR) + "/program_lobby_" + edition + ".log");
        m_serverLog =
            Windows(std::string(FIXTURE_OUT_DIR) + "/program_server_" + edition + ".port.log");
        ::DeleteFileA(m_lobbyLog.c_str());
        ::DeleteFileA(m_options.c_str());
        const std::string config =
            Windows(std::string(FIXTURE_OUT_DIR) + "/program_" + edition + ".ini");
        std::string line = "\"" + Windows(std::string(INSTALL_DIR) + "/lobby/lobby.exe") +
                           "\" --config \"" + config + "\" --client \"" + m_program +
                           "\" --edition " + edition + " --chair 0 --exit-with-client --log \"" +
                           m_lobbyLog + "\"";
        std::vector<char> commandLine(line.begin(), line.end());
        commandLine.push_back('\0');
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                     nullptr, nullptr, &startup, &m_lobby));
        m_deadline = ::GetTickCount64() + kWaitMs;
    }

    void TearDown() override
    {
        if (m_lobby.hProcess == nullptr)
            return;
        if (::WaitForSingleObject(m_lobby.hProcess, 0) == WAIT_TIMEOUT)
        {
            if (HWND frame = FindTop(nullptr, kGameTitle))
                ::PostMessageA(frame, WM_CLOSE, 0, 0);
            if (HWND lobby = FindTop("StandInLobby", nullptr))
                ::PostMessageA(lobby, WM_CLOSE, 0, 0);
            if (::WaitForSingleObject(m_lobby.hProcess, kWaitMs) != WAIT_OBJECT_0)
                ::TerminateProcess(m_lobby.hProcess, 1);
        }
        ::CloseHandle(m_lobby.hThread);
        ::CloseHandle(m_lobby.hProcess);
    }

    std::string m_program;
    std::string m_options;
    std::string m_lobbyLog;
    std::string m_serverLog;
    PROCESS_INFORMATION m_lobby{};
    ULONGLONG m_deadline = 0;
};

TEST_F(ProgramEndToEnd, EntersShowsEveryPaneAndClosesInOrder)
{
    HWND frame = nullptr;
    const bool entered =
        WaitFor(m_lobby.hProcess, m_deadline,
                [&]
                {
                    frame = FindTop(nullptr, kGameTitle);
                    return frame != nullptr && ::IsWindowVisible(frame) &&
                           Slurp(m_serverLog).find("<- REQ_EnterGame") != std::string::npos;
                });
    ASSERT_TRUE(entered) << Slurp(m_lobbyLog) << "\n" << Slurp(m_serverLog);

    // Maximised, out of the topmost band, with the game title.
    EXPECT_TRUE(::IsZoomed(frame));
    EXPECT_EQ(::GetWindowLongPtrA(frame, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_NE(::GetDlgItem(frame, 141), nullptr) << "dialog bar";

    // The outer splitter: the table view on the left, the right splitter beside it.
    HWND outer = ::GetDlgItem(frame, kFirstPane);
    ASSERT_NE(outer, nullptr);
    HWND table = ::GetDlgItem(outer, kFirstPane);
    HWND right = ::GetDlgItem(outer, kFirstPane + 1);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(right, nullptr);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const int extra = screenWidth < 801 ? 20 : 0;
    EXPECT_PRED2(FillsCell, WindowSize(table).cx, screenWidth * 13 / 18 + extra);

    // The right column from the top: operate pane, advert pane, player list, chat pane.
    HWND operate = ::GetDlgItem(right, kFirstPane);
    HWND advert = ::GetDlgItem(right, kFirstPane + 16);
    HWND players = ::GetDlgItem(right, kFirstPane + 32);
    HWND chat = ::GetDlgItem(right, kFirstPane + 48);
    ASSERT_NE(operate, nullptr);
    ASSERT_NE(advert, nullptr);
    ASSERT_NE(players, nullptr);
    ASSERT_NE(chat, nullptr);
    EXPECT_PRED2(FillsCell, WindowSize(operate).cy, 50);
    EXPECT_PRED2(FillsCell, WindowSize(advert).cy, screenHeight / 6);
    EXPECT_PRED2(FillsCell, WindowSize(players).cy, kPlayerPaneHeight);
    EXPECT_GT(WindowSize(chat).cy, 0);
    for (int id = 1001; id <= 1004; ++id)
        EXPECT_NE(::GetDlgItem(operate, id), nullptr) << "operate button " << id;
    // The chat pane itself, not the blank one that stands in when it cannot be made.
    HWND chatControl = ::GetDlgItem(chat, 1005);
    ASSERT_NE(chatControl, nullptr);
    EXPECT_NE(ClassOf(chatControl).find("RichEdit"), std::string::npos) << ClassOf(chatControl);
    // The player list shows every seated player.
    HWND list = ::FindWindowExA(players, nullptr, "SysListView32", nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(
        WaitFor(m_lobby.hProcess, m_deadline,
                [&] { return ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == edition::kChairs; }))
        << ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);

    // The close: no game runs, so nothing is asked.
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_EQ(::WaitForSingleObject(m_lobby.hProcess, kWaitMs), WAIT_OBJECT_0) << Slurp(m_lobbyLog);
    DWORD code = 1;
    ::GetExitCodeProcess(m_lobby.hProcess, &code);
    EXPECT_EQ(code, 0u);

    const std::string lobby = Slurp(m_lobbyLog);
    const size_t status = lobby.find("STATUS kind=2");
    const size_t ended = lobby.find("CLIENT_ENDED code=0");
    EXPECT_NE(status, std::string::npos) << lobby;
    EXPECT_NE(ended, std::string::npos) << lobby;
    EXPECT_LT(status, ended) << lobby;
    const std::string server = Slurp(m_serverLog);
    const size_t enter = server.find("<- REQ_EnterGame");
    const size_t leave = server.find("<- REQ_LeaveTable", enter);
    EXPECT_NE(leave, std::string::npos) << server;
    // The options are written back at the exit.
    char value[16] = {};
    ::GetPrivateProfileStringA("GAMESET", "BankerColor", "", value, sizeof value,
                               m_options.c_str());
    EXPECT_STREQ(value, "16512");
}
} // namespace
