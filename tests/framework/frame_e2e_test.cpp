// The stand-in lobby starts the frame's test client (frame_client/) against the protocol peer:
// the table entered, the pushed notifications on the panes, malformed ones ignored, the notice,
// the advert pane and the orderly close with its report to the lobby.
#include "editions/edition.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
#if defined(EDITION_VOMB)
// Part of the names of the client program, the lobby's configuration and its log, so each edition
// has its own set.
const char kEditionName[] = "vomb";
#else
const char kEditionName[] = "tazu";
#endif
// Used twice, for the client to end and then for the lobby to exit, so a stuck run can take about
// 180 seconds. It must stay above the client's own 30-second report deadline.
constexpr DWORD kWaitMs = 90000;

std::string Beside(const std::string& name)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// A file that doesn't exist yet reads as an empty string, which lets the wait loop poll the
// lobby's log from the start.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Carries the process id into the enumeration callback and the window found back out.
struct WindowOfProcess
{
    DWORD id;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match. The class name is checked too, since
// the process may own other top-level windows.
BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowOfProcess*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (owner != search->id || std::string(name) != "StandInLobby")
        return TRUE;
    search->found = window;
    return FALSE;
}

TEST(FrameEndToEnd, StartsEntersRelaysAndClosesInOrder)
{
    const std::string edition = kEditionName;
    const std::string client = Beside("frame_test_client_" + edition + ".exe");
    const std::string lobbyLog = Beside("frame_lobby_" + edition + ".log");
    ::DeleteFileA(lobbyLog.c_str());
    ::DeleteFileA((client + ".log").c_str());
    std::string line = std::string("\"") + LOBBY_EXE + "\" --config \"" +
                       Beside("hall_" + edition + ".ini") + "\" --client \"" + client +
                       "\" --edition " + edition + " --log \"" + lobbyLog + "\"";
    // CreateProcess takes a writable, null-terminated command line, hence the copy.
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process));
    const ULONGLONG deadline = ::GetTickCount64() + kWaitMs;
    // The 100 ms wait on the process is also the pause between polls. The loop ends on the log
    // entry, the deadline or an early exit of the lobby.
    while (Slurp(lobbyLog).find("CLIENT_ENDED") == std::string::npos &&
           ::GetTickCount64() < deadline &&
           ::WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT)
    {
    }
    // The lobby closes with its window.
    WindowOfProcess search{process.dwProcessId, nullptr};
    ::EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr)
        ::PostMessageA(search.found, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.hProcess, kWaitMs) != WAIT_OBJECT_0)
    {
        ADD_FAILURE() << "lobby did not end";
        ::TerminateProcess(process.hProcess, 1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    // Both logs are read only after the lobby has exited or been terminated.
    const std::string log = Slurp(client + ".log");
    const std::string lobby = Slurp(lobbyLog);
    // Each text is searched on its own, so their order isn't checked. The 4321 and 8765 come from
    // the score update with the overrunning count: its one whole record must have been applied.
    for (const char* expected :
         {"FRAME_ANNOUNCED", "TABLE_ENTERED", "CHAT_HAS_LINE 1", "CHAT_HAS_CALL 1", "SOUND 29012",
          "OWN_SCORE 4321", "OWN_SILVER 8765", "ADVERT about:blank", "CLOSING", "EXIT code=0"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
    EXPECT_EQ(log.find("START_FAILED"), std::string::npos) << log;
    EXPECT_NE(lobby.find("STATUS kind=2"), std::string::npos) << lobby;
    EXPECT_NE(lobby.find("CLIENT_ENDED code=0"), std::string::npos) << lobby;
}
} // namespace
