// The stand-in lobby: writes the settings files the client reads, starts the client for one
// chair of the table file and runs its window until it is closed (or the client ends).
// Started without arguments it notes that in "lobby_started.log" beside it and ends.
//
//   lobby.exe --config TABLE.ini --client CLIENT.exe [--edition vomb|tazu] [--chair N]
//             [--looker] [--log FILE] [--then looker,info,left] [--exit-with-client]

#include "framework/system_utilities.h"
#include "platform/classlib/win_thread.h"
#include "platform/lobby/lobby_window.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
const char kUsage[] = "lobby.exe --config TABLE.ini --client CLIENT.exe [--edition vomb|tazu] "
                      "[--chair N] [--looker] [--log FILE] [--then looker,info,left] "
                      "[--exit-with-client]";

// Two lowercase digits for each byte, high half first: 47 gives digits[2] and digits[15], "2f".
std::string Hex(const InstallKey& key)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : key)
    {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool ParseArguments(int argc, char** argv, LobbyOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it as an option. It is called only after the name has matched. At the end of the line it
        // returns false, and the chain falls through to the error.
        auto next = [&](std::string& value)
        {
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
            return true;
        };
        std::string value;
        if (arg == "--config" && next(value))
            options.configPath = value;
        else if (arg == "--client" && next(value))
            options.clientPath = value;
        else if (arg == "--log" && next(value))
            options.logPath = value;
        else if (arg == "--chair" && next(value))
            options.chair = std::atoi(value.c_str());
        else if (arg == "--edition" && next(value) && (value == "vomb" || value == "tazu"))
        {
            // The condition above lets only the two names through, so "not vomb" means tazu here:
            // 4 chairs and port 22260.
            options.chairCount = value == "vomb" ? 6 : 4;
            options.defaultPort = value == "vomb" ? 21260 : 22260;
        }
        else if (arg == "--then" && next(value))
        {
            // "looker,info,left" gives three entries in that order.
            std::stringstream list(value);
            std::string item;
            while (std::getline(list, item, ','))
                options.then.push_back(item);
        }
        else if (arg == "--looker")
            options.looker = true;
        else if (arg == "--exit-with-client")
            options.exitWithClient = true;
        else
        {
            error = "unknown or incomplete argument: " + arg;
            return false;
        }
    }
    if (options.configPath.empty() || options.clientPath.empty())
    {
        error = "--config and --client are required";
        return false;
    }
    // Checked after the loop because --edition may follow --chair: chair 5 is valid with the 6
    // chairs of vomb and refused with the 4 of tazu.
    if (options.chair < 0 || options.chair >= options.chairCount)
    {
        error = "--chair must name a chair of the table";
        return false;
    }
    return true;
}

std::string OwnPath()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// The machine-wide file, the lobby's settings file with the proxy section, the per-user file.
void WriteSettings(const TableConfig& config, int userId)
{
    // The profile calls replace single keys, so other entries already in these files stay.
    std::string machine = GetMachineIniPath();
    std::string own = OwnPath();
    ::WritePrivateProfileStringA("SYSTEM", "ExePath", own.c_str(), machine.c_str());
    ::WritePrivateProfileStringA("SECURITY", "WireKey", Hex(config.wireKey).c_str(),
                                 machine.c_str());
    ::WritePrivateProfileStringA("SECURITY", "LobbyKey", Hex(config.lobbyKey).c_str(),
                                 machine.c_str());
    // Keeps the trailing backslash: "C:\games\lobby.exe" gives "C:\games\". The settings file
    // needs the full path, since the profile calls look for a bare file name in the Windows
    // directory.
    std::string folder = own.substr(0, own.find_last_of('\\') + 1);
    std::string settings = folder + "Lobrant.ini";
    const char* proxyKeys[][2] = {{"Need", "0"},    {"Sock", "3"}, {"Host", ""},
                                  {"Port", "1080"}, {"User", ""},  {"pwd", ""}};
    for (const auto& key : proxyKeys)
    {
        // A value from the table file wins over the default. Each key is written on every run, so
        // a proxy setting of an earlier table does not linger.
        auto found = config.proxy.find(key[0]);
        std::string value = found != config.proxy.end() ? found->second : key[1];
        ::WritePrivateProfileStringA("PROXY", key[0], value.c_str(), settings.c_str());
    }
    // The profile call can create a file but not its folder, so the folder comes first. If it
    // exists already, the call fails and nothing is lost.
    std::string temp = folder + "temp\\";
    ::CreateDirectoryA(temp.c_str(), nullptr);
    std::string user = temp + std::to_string(userId) + ".dat";
    ::WritePrivateProfileStringA("PLAYER", "FriendColor", "8421440", user.c_str());
    ::WritePrivateProfileStringA("PLAYER", "KnowColor", "10715996", user.c_str());
    ::WritePrivateProfileStringA("PLAYER", "UnwelcomeColor", "3158064", user.c_str());
}

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "lobby: %s\n%s\n", message.c_str(), kUsage);
    return 2;
}
} // namespace

// Exit code 2 stands for a failed set-up, 1 for a client that did not start; otherwise the code
// comes from the message loop.
int main(int argc, char** argv)
{
    if (argc == 1)
    {
        // Started plain, as a client starts its lobby: noted beside the program.
        std::string own = OwnPath();
        std::string note = own.substr(0, own.find_last_of('\\') + 1) + "lobby_started.log";
        // Opened for appending, so each plain start adds a line. The run ends with code 2 whether
        // or not the note could be written.
        if (std::FILE* file = std::fopen(note.c_str(), "a"))
        {
            std::fputs("STARTED_WITHOUT_TABLE\n", file);
            std::fclose(file);
        }
        return Fail("no table given");
    }
    LobbyOptions options;
    std::string error;
    if (!ParseArguments(argc, argv, options, error))
        return Fail(error);
    std::ifstream file(options.configPath, std::ios::binary);
    if (!file)
        return Fail("cannot read " + options.configPath);
    std::stringstream text;
    text << file.rdbuf();
    TableConfig config;
    // Needs the chair count of the chosen edition, so the arguments must be parsed first.
    if (!LoadTableConfig(ParseIni(text.str()), options.chairCount, config, error))
        return Fail(options.configPath + ": " + error);
    // Guards the lookers[0] access below.
    if (options.looker && config.lookers.empty())
        return Fail("--looker needs a [LOOKER0] section");
    int userId = options.looker ? config.lookers[0].userId : config.chairs[options.chair].userId;
    // The client reads these files when it starts, so they must be complete before StartClient.
    // The keys must also still be in config.
    WriteSettings(config, userId);

    // Declared before the window, so the window is destroyed first and the application object
    // outlives it.
    CWinApp app;
    // Built while config still holds the keys; they are wiped right after, so code that needs them
    // from config must come before that.
    CLobbyWindow window(options, config);
    ::SecureZeroMemory(config.wireKey, sizeof(config.wireKey));
    ::SecureZeroMemory(config.lobbyKey, sizeof(config.lobbyKey));
    if (!window.CreateLobby())
        return Fail("cannot create the lobby window");
    window.Log("LOBBY_READY chairs=%d", options.chairCount);
    // The window exists by now, ready for the client, although its messages are pumped only from
    // app.Main on.
    if (!window.StartClient())
        return 1;
    return app.Main(::GetModuleHandleA(nullptr), "");
}
