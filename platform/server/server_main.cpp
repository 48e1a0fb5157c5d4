// The stand-in game server. With --bots-only it plays one match of bots and prints it.
#include "platform/server/bot_player.h"
#include "platform/server/game_server.h"
#include "platform/server/protocol_codes.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace
{
const char kUsage[] =
    "usage: game_server --config FILE [--port N] [--log FILE|-] [--bot-delay-ms N] [--seed N]\n"
    "                   [--open-tables]\n"
    "       game_server --bots-only [--seed N] [--hands N]\n"
    "--port 0 listens on any free port; the port is printed on the first line of output.\n";

// Prints what every client at a bots-only table would see, once.
class CMatchPrinter : public ITableEvents
{
public:
    // Cuts the stream down to one copy of each event. Messages to a single chair are dropped
    // except the start information, which is printed for each chair it is sent to, and the result,
    // which is taken from chair 0 alone. A start for chair 2 prints as "  chair 2: ..." without
    // the message name, while a play sent to chair 2 prints nothing.
    void Notify(int32_t chair, int32_t code, const std::vector<uint8_t>& body) override
    {
        if (chair == kLookersOn)
            return;
        const bool start = code == proto::NTF_StartGameInfo;
        const bool result = code == proto::NTF_GameResult;
        if ((chair >= 0 && !start && !result) || (result && chair != 0))
            return;
        std::string line = std::string(MessageName(MessageDirection::Notified, code)) + " ";
        if (chair >= 0 && start)
            line = "  chair " + std::to_string(chair) + ": ";
        std::printf("%s%s\n", line.c_str(),
                    DescribeMessage(MessageDirection::Notified, code, body).c_str());
    }
};

// Plays hands until the match is over or maxHands is reached, with no network or configuration.
// The fixed seed makes a run repeatable. Returns the exit status of the process: 1 when a hand
// cannot start or does not finish, otherwise 0, even if the hand limit came first.
int PlayBotsOnly(uint32_t seed, int maxHands)
{
    CMatchPrinter printer;
    TableServices services;
    services.seeded = true;
    services.seed = seed;
    CTableMatch match(printer, services, 1, 1);
    int32_t users[CTableMatch::kChairs];
    for (int c = 0; c < CTableMatch::kChairs; ++c)
        users[c] = 1001 + c;
    match.SeatPlayers(users);
    std::printf("%s: a match of bots, seed %u\n", edition::kGameCode, seed);
    for (int hand = 1; hand <= maxHands && !match.IsMatchOver(); ++hand)
    {
        std::printf("== hand %d\n", hand);
        if (!match.StartHand() || CBotPlayer::PlayUntilIdle(match, 10000) < 0)
        {
            std::printf("the hand did not end\n");
            return 1;
        }
    }
    std::printf("%s after %d hands\n", match.IsMatchOver() ? "match over" : "stopped",
                match.GetHandsPlayed());
    return 0;
}

// Takes the text only if strtol consumed it to the end and the value is in range, so "12a" and an
// empty string both fail. The number is stored even on failure, so it may be used only after true.
bool ReadNumber(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out >= low && out <= high;
}
} // namespace

int main(int argc, char** argv)
{
    ServerOptions options;
    std::string configPath;
    // Below zero means no --port was given. Zero cannot serve for that, because --port 0 asks for
    // any free port.
    long port = -1;
    long hands = 200;
    bool botsOnly = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        if (arg == "--bots-only")
            botsOnly = true;
        else if (arg == "--open-tables")
            options.openTables = true;
        else if (value == nullptr)
        {
            // The options below all take a value, so stopping here when none follows keeps their
            // argv[++i] inside the array.
            std::fputs(kUsage, stderr);
            return 2;
        }
        else if (arg == "--config")
            configPath = argv[++i];
        else if (arg == "--log")
            options.logPath = argv[++i];
        else if (arg == "--port" && ReadNumber(argv[++i], 0, 65535, number))
            port = number;
        else if (arg == "--bot-delay-ms" && ReadNumber(argv[++i], 0, 60000, number))
            options.botDelayMs = static_cast<int>(number);
        else if (arg == "--seed" && ReadNumber(argv[++i], 0, 0x7FFFFFFF, number))
        {
            options.seeded = true;
            options.seed = static_cast<uint32_t>(number);
        }
        else if (arg == "--hands" && ReadNumber(argv[++i], 1, 100000, number))
            hands = number;
        else
        {
            // Unknown options end here, and so do numbers that ReadNumber refuses: its call has
            // already moved i, but arg is unchanged and matches no later branch.
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // Decided before the configuration is loaded, so this mode needs no file.
    if (botsOnly)
        return PlayBotsOnly(options.seeded ? options.seed : 1, static_cast<int>(hands));
    std::string error;
    if (configPath.empty() || !LoadServerConfig(configPath, options.config, error))
    {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
        return 2;
    }
    asio::io_context io;
    CGameServer server(io, options);
    uint16_t bound = 0;
    try
    {
        // A port from the command line wins over the file, zero included.
        bound = server.Listen(static_cast<uint16_t>(port >= 0 ? port : options.config.port));
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "cannot listen: %s\n", failure.what());
        return 1;
    }
    std::printf("port %u\n", bound);
    // Output to a pipe is buffered, so without the flush a program waiting for the port line could
    // wait for as long as the server runs.
    std::fflush(stdout);
    asio::signal_set signals(io, SIGINT, SIGTERM);
    // Stopping the context makes run() return, so the process leaves through the normal end of
    // main and its destructors run.
    signals.async_wait([&io](const asio::error_code&, int) { io.stop(); });
    io.run();
    return 0;
}
