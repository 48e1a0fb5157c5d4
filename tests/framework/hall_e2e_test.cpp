// The stand-in lobby starts the test client (hall_client/) under Wine: the command line as the
// lobby sent it, the room record and later records, and the client's report at its end.
#include "editions/edition.h"
#include "tests/framework/screen_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
#if defined(EDITION_VOMB)
const std::string kEdition = "vomb";
#else
const std::string kEdition = "tazu";
#endif
constexpr DWORD kDeadlineMs = 60000;

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Keeps the last backslash, so file names can be appended directly.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string ClientPath()
{
    return ProgramFolder() + "hall_test_client_" + kEdition + ".exe";
}

// A file that does not exist yet gives an empty string, which lets callers poll a log before its
// program has created it.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Contains(const std::string& log, const std::string& line)
{
    // Matches a part of the log, so an expected line may stop early and leave the later fields
    // unchecked.
    return log.find(line) != std::string::npos;
}

// Carries the two search terms into the EnumWindows callback and the result back out, through its
// LPARAM.
struct WindowSearch
{
    DWORD processId;
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    auto* s = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    // The class name alone would also match the window of another lobby, so the process must fit
    // as well. FALSE ends the enumeration at the first match.
    if (owner == s->processId && std::string(name) == s->className)
    {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindProcessWindow(DWORD processId, const char* className)
{
    WindowSearch search{processId, className, nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct LobbyRun
{
    std::string lobbyLog;
    std::string clientLog;
};

// Runs the lobby on a table file until its client has ended, pictures its window, closes it.
LobbyRun RunLobby(const std::string& table, const std::string& extra,
                  const std::string& picture = "")
{
    // The process id keeps the lobby logs of parallel runs apart. The client's log has one fixed
    // name per edition.
    const std::string tag = kEdition + "_" + std::to_string(::GetCurrentProcessId());
    // Old logs have to go before the start: a CLIENT_ENDED left from an earlier run would end the
    // wait below at once.
    const std::string lobbyLog = ProgramFolder() + "hall_lobby_" + tag + ".log";
    ::DeleteFileA(lobbyLog.c_str());
    ::DeleteFileA((ClientPath() + ".log").c_str());
    // The paths are quoted because they may contain blanks. LOBBY_EXE is a string literal joined
    // with its neighbours at compile time.
    std::string line = "\"" LOBBY_EXE "\" --config \"" + ProgramFolder() + table +
                       "\" --client \"" + ClientPath() + "\" --edition " + kEdition + " --log \"" +
                       lobbyLog + "\" " + extra;
    // CreateProcessA takes the command line as a writable buffer, so the string is copied and
    // terminated by hand.
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    LobbyRun run;
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
    {
        ADD_FAILURE() << "lobby did not start: " << ::GetLastError();
        return run;
    }
    const ULONGLONG deadline = ::GetTickCount64() + kDeadlineMs;
    // Waiting 100 ms on the process serves as the pause between two looks at the log, and it also
    // ends the loop if the lobby goes away by itself.
    while (!Contains(ReadFile(lobbyLog), "CLIENT_ENDED") && ::GetTickCount64() < deadline &&
           ::WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT)
    {
    }
    // The lobby stays open after its client has ended, so its window can still be pictured here.
    HWND window = FindProcessWindow(process.dwProcessId, "StandInLobby");
    if (!picture.empty() && window != nullptr)
    {
        EXPECT_TRUE(SaveWindowPicture(window, picture));
    }
    if (window != nullptr)
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    // A lobby that ignores WM_CLOSE is ended by force after a further minute, so it does not
    // outlive the test.
    if (::WaitForSingleObject(process.hProcess, kDeadlineMs) != WAIT_OBJECT_0)
    {
        ADD_FAILURE() << "lobby did not end";
        ::TerminateProcess(process.hProcess, 1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Read after the lobby has ended, when its log is complete.
    run.lobbyLog = ReadFile(lobbyLog);
    run.clientLog = ReadFile(ClientPath() + ".log");
    return run;
}

TEST(HallEndToEnd, LobbyStartsTheClientWhichEntersAndReports)
{
    LobbyRun run = RunLobby("hall_" + kEdition + ".ini", "--then looker,info",
                            "stand_in_lobby_" + kEdition + ".png");
    const std::string& lobby = run.lobbyLog;
    const std::string& client = run.clientLog;
    // The whole log is printed with a failed check, since the missing line alone would not show
    // how far the run came.
    EXPECT_TRUE(Contains(lobby, "CLIENT_STARTED user=1001 chair=0 looker=0")) << lobby;
    EXPECT_TRUE(Contains(lobby, "GAME_WINDOW table=2 window=valid")) << lobby;
    // The room record has 620 bytes, plus 320 for each chair and for one more player, rounded up
    // to a multiple of 16. With four chairs that would be 620 + 1600 = 2220, sent as 2224.
    EXPECT_TRUE(
        Contains(lobby, "SENT kind=1 bytes=" +
                            std::to_string((620 + 320 * (edition::kChairs + 1) + 15) / 16 * 16)))
        << lobby;
    // Single player records need no padding, as 320 is already a multiple of 16. LOOKER_ENTER and
    // PLAYER_DETAILS in the client's log show that such records were received.
    EXPECT_TRUE(Contains(lobby, "SENT kind=4 bytes=320")) << lobby;
    EXPECT_TRUE(Contains(lobby, "SENT kind=7 bytes=320")) << lobby;
    EXPECT_TRUE(Contains(lobby, "STATUS kind=2 sender=window window=set user=1001 table=2 chair=0 "
                                "major=0 looker=0 dropped=0 game=3 minor=0"))
        << lobby;
    EXPECT_TRUE(Contains(lobby, "CLIENT_ENDED code=0")) << lobby;

    // The command line arrived as the lobby sent it: twelve fields, the title in code page 936.
    EXPECT_TRUE(Contains(client, "COMMAND_LINE fields=3|127.0.0.1|41|")) << client;
    // The title must come through unchanged, so this source file has to be kept in the same code
    // page.
    EXPECT_TRUE(Contains(client, "|0|1001|2|0|0|0|牌桌|")) << client;
    EXPECT_TRUE(Contains(client, "FRAME_ANNOUNCED")) << client;
    EXPECT_TRUE(Contains(client, "LOOKER_ENTER user=9000")) << client;
    EXPECT_TRUE(Contains(client, "PLAYER_DETAILS user=1001")) << client;
    EXPECT_TRUE(Contains(client, "ROOM_READY seats=" + std::to_string(edition::kChairs) +
                                     " own_chair=0 room=41"))
        << client;
    EXPECT_TRUE(Contains(client, "PORTRAIT own=1")) << client;
    EXPECT_TRUE(Contains(client, "ENTERED ok=1")) << client;
    EXPECT_FALSE(Contains(client, "START_FAILED")) << client;
}

TEST(HallEndToEnd, LookerOnReportsAsLookerOn)
{
    LobbyRun run = RunLobby("hall_" + kEdition + ".ini", "--looker");
    // The report has to carry the looker-on's own user id and looker=1, where the seated player's
    // report has looker=0.
    EXPECT_TRUE(Contains(run.lobbyLog, "STATUS kind=2 sender=window window=set user=2001 table=2 "
                                       "chair=0 major=0 looker=1"))
        << run.lobbyLog;
    EXPECT_TRUE(Contains(run.clientLog, "ENTERED ok=1")) << run.clientLog;
}

TEST(HallEndToEnd, ClosedPortShowsTheTextAndReportsWithoutAWindow)
{
    // With the port closed, start-up fails before a frame is made. The client therefore still
    // reports to the lobby, but without a sender or a window, and no GAME_WINDOW line can appear.
    LobbyRun run = RunLobby("hall_closed_" + kEdition + ".ini", "");
    EXPECT_TRUE(Contains(run.clientLog, "WAIT_TEXT 无法连接游戏服务器，请稍后再试。"))
        << run.clientLog;
    EXPECT_TRUE(Contains(run.clientLog, "START_FAILED")) << run.clientLog;
    EXPECT_FALSE(Contains(run.clientLog, "FRAME_ANNOUNCED")) << run.clientLog;
    EXPECT_TRUE(Contains(run.lobbyLog, "STATUS kind=2 sender=none window=none user=1001 table=2"))
        << run.lobbyLog;
    EXPECT_FALSE(Contains(run.lobbyLog, "GAME_WINDOW")) << run.lobbyLog;
}

// The lobby the machine-wide file names, started by its path when the player says yes.
TEST(HallEndToEnd, AnsweringYesStartsTheLobby)
{
    // An earlier run of the lobby wrote its path into the machine-wide file.
    RunLobby("hall_" + kEdition + ".ini", "");
    std::string lobby = LOBBY_EXE;
    // Both kinds of slash are searched for, because the path in the macro may use either. The
    // lobby writes this note beside its own program.
    const std::string note = lobby.substr(0, lobby.find_last_of("\\/") + 1) + "lobby_started.log";
    ::DeleteFileA(note.c_str());
    ::DeleteFileA((ClientPath() + ".log").c_str());
    ::SetEnvironmentVariableA("HALL_TEST_ANSWER", "yes");
    // Without arguments the client asks whether to start the lobby. It inherits HALL_TEST_ANSWER
    // from this process, which is why the variable is set before the start and cleared after it,
    // so that the tests that follow get "no".
    std::string line = "\"" + ClientPath() + "\"";
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(ClientPath().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                 0, nullptr, nullptr, &startup, &process));
    ::SetEnvironmentVariableA("HALL_TEST_ANSWER", nullptr);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, kDeadlineMs), WAIT_OBJECT_0);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    const ULONGLONG deadline = ::GetTickCount64() + kDeadlineMs;
    // The lobby is a process of its own, whose handle this test does not have, so its note is
    // polled with a new deadline.
    while (!Contains(ReadFile(note), "STARTED_WITHOUT_TABLE") && ::GetTickCount64() < deadline)
        ::Sleep(50);
    EXPECT_TRUE(Contains(ReadFile(note), "STARTED_WITHOUT_TABLE"));
    // Starting the lobby does not turn this run into a success: the client still ends, and the
    // lobby would start a fresh one.
    EXPECT_TRUE(Contains(ReadFile(ClientPath() + ".log"), "START_FAILED"));
}

TEST(HallEndToEnd, WithoutTheLobbysCommandLineTheClientAsksAndEnds)
{
    // No arguments at all, and eight fields where the lobby sends twelve. Both must lead to the
    // same question, which is answered "no" because HALL_TEST_ANSWER is not set.
    for (const char* arguments : {"", "1|h|2|3|4|5|6|7"})
    {
        ::DeleteFileA((ClientPath() + ".log").c_str());
        std::string line = "\"" + ClientPath() + "\" " + arguments;
        std::vector<char> commandLine(line.begin(), line.end());
        commandLine.push_back('\0');
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessA(ClientPath().c_str(), commandLine.data(), nullptr, nullptr,
                                     FALSE, 0, nullptr, nullptr, &startup, &process));
        EXPECT_EQ(::WaitForSingleObject(process.hProcess, kDeadlineMs), WAIT_OBJECT_0);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        // The client has ended by now, so its log is complete.
        std::string log = ReadFile(ClientPath() + ".log");
        EXPECT_TRUE(Contains(log, "MESSAGE type=" + std::to_string(MB_YESNO | MB_ICONINFORMATION) +
                                      " text=该程序必须从游戏大厅中启动,是否启动游戏大厅？"))
            << log;
        EXPECT_TRUE(Contains(log, "START_FAILED")) << log;
    }
}
} // namespace
