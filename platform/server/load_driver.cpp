// Load driver: starts the game server with bots in every seat but one, plays one hand at
// each of many tables at once over loopback with one driven client per table, and prints
// messages per second, the 99th-percentile reply time and the server's memory per table.
//   server_load SERVER_BINARY [TABLES [BOT_DELAY_MS [MESSAGE_LOG]]]
#include "core/msg_codec.h"
#include "core/wire_receiver.h"
#include "platform/server/body_words.h"
#include "platform/server/protocol_codes.h"
#include "platform/server/server_wire.h"
#include "rules/table_records.h"

#include <asio.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kChairs = edition::kChairs;
constexpr int kList = edition::kCardListLength;
constexpr int32_t kRoom = 7;
constexpr int32_t kUser = 100;

// Shared by reference among the clients without a lock: their handlers all run inside the single
// io.run call in main.
struct Totals
{
    // Counts both requests sent and messages decoded; the greeting is left out.
    uint64_t messages = 0;
    std::vector<double> replyMs;
    std::vector<double> setUpMs;
    int finished = 0;
    int lost = 0;
};

// Writes a 32-bit word at a word index, growing the body with zeros when it is too short. Index 26
// needs 4 * 27 = 108 bytes, so a 104-byte body grows by one word, while a longer body keeps its
// size.
void Put(std::vector<uint8_t>& out, size_t index, int32_t value)
{
    if (out.size() < 4 * (index + 1))
        out.resize(4 * (index + 1), 0);
    std::memcpy(out.data() + 4 * index, &value, 4);
}

// Plays chair 0 of one table as a chain of reactions. Connecting sends the greeting and the
// version check, whose reply triggers entry, whose reply triggers the start of the game; after
// that, notifications drive the play. It leads its first held card and passes at other turns,
// which is enough to bring a hand to its end. A client settles exactly once, as finished or as
// lost.
class CDrivenClient : public IWireSink, public std::enable_shared_from_this<CDrivenClient>
{
public:
    CDrivenClient(asio::io_context& io, const std::array<uint8_t, 16>& key, int32_t table,
                  Totals& totals)
        : m_socket(io), m_key(key), m_table(table), m_totals(totals)
    {
    }

    void Start(uint16_t port)
    {
        auto self = shared_from_this();
        m_socket.async_connect(
            asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
            [this, self](const asio::error_code& error)
            {
                if (error)
                    return Lose();
                m_socket.set_option(asio::ip::tcp::no_delay(true));
                CByteBuffer greeting;
                // Queued ahead of the first request, so the greeting is what the server receives
                // first.
                BuildGreeting(kGreetingText, greeting);
                Send(std::vector<uint8_t>(greeting.GetData(),
                                          greeting.GetData() + greeting.GetSize()));
                Request(proto::REQ_CheckVersion, {}, true);
                Read();
            });
    }

    bool Done() const { return m_done; }

private:
    // The four words that open the in-game requests: user, room, table and chair 0. The same user
    // id serves at each table, because the extra tables open with the configured chairs.
    std::vector<uint8_t> Header() const
    {
        std::vector<uint8_t> body;
        Put(body, 0, kUser);
        Put(body, 1, kRoom);
        Put(body, 2, m_table);
        Put(body, 3, 0);
        return body;
    }

    // Encodes, frames and queues one request. With wait set, the receiver is told which id to
    // expect before the bytes leave, and the code and time are kept, because OnReplyComplete picks
    // its next step by the code and measures from the time. Requests without wait leave those
    // fields alone, so they cannot disturb a reply still being timed.
    void Request(int32_t code, std::vector<uint8_t> body, bool wait)
    {
        MsgHeader header{};
        header.code = code;
        CByteBuffer encoded;
        EncodeMessage(header, body.data(), static_cast<int32_t>(body.size()), m_key.data(), 128,
                      CIPHER_AES, 0, encoded);
        const uint32_t id = ++m_messageId;
        if (wait)
        {
            m_receiver.SetAwaitedReply(id);
            m_awaitedCode = code;
            m_sent = Clock::now();
        }
        PacketHeader packet{};
        packet.type = kPacketRequest;
        packet.messageId = id;
        packet.replyWanted = wait ? 1 : 0;
        ++m_totals.messages;
        Send(FrameFragments(encoded, packet, m_sequence));
    }

    // A write starts only when the queue was empty; otherwise the handler in Write goes on to the
    // next buffer. The push may reallocate the outer vector, but moving the inner vectors leaves
    // their heap bytes in place, so a write in progress keeps valid data.
    void Send(std::vector<uint8_t> bytes)
    {
        m_queue.push_back(std::move(bytes));
        if (m_queue.size() == 1)
            Write();
    }

    void Write()
    {
        auto self = shared_from_this();
        asio::async_write(m_socket, asio::buffer(m_queue.front()),
                          [this, self](const asio::error_code& error, size_t)
                          {
                              if (error)
                                  return Lose();
                              m_queue.erase(m_queue.begin());
                              if (!m_queue.empty())
                                  Write();
                          });
    }

    void Read()
    {
        auto self = shared_from_this();
        m_socket.async_read_some(asio::buffer(m_buffer),
                                 [this, self](const asio::error_code& error, size_t count)
                                 {
                                     if (error)
                                         return Lose();
                                     m_receiver.AppendReceived(m_buffer.data(), count);
                                     // Complete units come back through OnReplyComplete and
                                     // OnMessageComplete on this object, which may queue new
                                     // requests or set m_done before the test below.
                                     if (m_receiver.ProcessUnits(*this) !=
                                         CWireReceiver::Result::Ok)
                                         return Lose();
                                     if (!m_done)
                                         Read();
                                 });
    }

    // Copies the code and body out before the decoded records are deleted, so callers have nothing
    // to release. Only messages that decode are counted.
    bool Decode(const uint8_t* assembled, size_t length, int32_t& code, std::vector<uint8_t>& body)
    {
        MsgEnvelope* envelope = nullptr;
        SocketMsg* message = nullptr;
        if (!DecodeMessage(assembled, length, &envelope, &message, m_key.data(), 128, CIPHER_AES, 0,
                           kMaxFragment))
            return false;
        code = message->header.code;
        body.assign(message->body, message->body + message->bodyLength);
        DeleteSocketRecords(envelope, message);
        ++m_totals.messages;
        return true;
    }

    void OnReplyComplete(const uint8_t* assembled, size_t length) override
    {
        int32_t result = 0;
        std::vector<uint8_t> body;
        if (!Decode(assembled, length, result, body))
            return Lose();
        // Taken after decoding, so the figure covers the time in the send queue, the server's work
        // and the decoding on this side.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - m_sent).count();
        // Connecting a thousand clients at once is no game: its replies are kept apart.
        const bool setUp =
            m_awaitedCode == proto::REQ_CheckVersion || m_awaitedCode == proto::REQ_EnterGame;
        (setUp ? m_totals.setUpMs : m_totals.replyMs).push_back(ms);
        if (m_awaitedCode == proto::REQ_CheckVersion)
        {
            // 208 bytes is the smallest entry body the server takes. Word 14 stays zero, which
            // makes this client a player and not a looker.
            std::vector<uint8_t> enter(208, 0);
            Put(enter, 0, kUser);
            Put(enter, 3, kRoom);
            Put(enter, 4, m_table);
            Put(enter, 5, 0);
            Request(proto::REQ_EnterGame, enter, true);
        }
        else if (m_awaitedCode == proto::REQ_EnterGame)
        {
            // Without a seat no hand can be played, so any other result counts the table as lost.
            if (result != proto::RC_ENTER_GAME_OK)
                return Lose();
            std::vector<uint8_t> start = Header();
            start.resize(32, 0);
            // No reply is requested; the game goes on with the start notification.
            Request(proto::REQ_StartGame, start, false);
        }
        else if (m_awaitedCode == proto::REQ_PlayCards && result != proto::RC_OK)
            Pass();
    }

    // The 96 bytes are words 0 to 23: the header, then the table again in word 5 and the user in
    // word 7, with the rest zero.
    void Pass()
    {
        std::vector<uint8_t> body = Header();
        body.resize(96, 0);
        Put(body, 5, m_table);
        Put(body, 7, kUser);
        Request(proto::REQ_Pass, body, true);
    }

    // Plays a single card when leading and passes in all other cases. The card stays in m_held
    // until the server announces the play, so a refused play loses nothing; OnReplyComplete
    // answers the refusal with a pass.
    void Play(bool lead)
    {
        if (!lead || m_held.empty())
            return Pass();
        std::vector<uint8_t> body = Header();
        // 104 bytes hold words 0 to 25. Word 25 is the number of cards, and storing the card in
        // word 26 extends the body to 108 bytes.
        body.resize(104, 0);
        Put(body, 5, m_table);
        Put(body, 7, kUser);
        Put(body, 20, 1);
        Put(body, 21, -1);
        Put(body, 25, 1);
        Put(body, 26, m_held.front());
        Request(proto::REQ_PlayCards, body, true);
    }

    // Acts on what the server announces and compares the chair words with 0, this client's chair.
    // The word that names the next chair differs between messages, so each case reads its own.
    void OnMessageComplete(const uint8_t* assembled, size_t length) override
    {
        int32_t code = 0;
        std::vector<uint8_t> body;
        if (!Decode(assembled, length, code, body))
            return Lose();
        switch (code)
        {
        case proto::NTF_StartGameInfo:
        {
            // A new hand replaces the old one. The deal fills a fixed list of kList slots from
            // word 14, with -1 in the empty ones.
            m_held.clear();
            for (int i = 0; i < kList; ++i)
                if (BodyWord(body, 14 + static_cast<size_t>(i)) != -1)
                    m_held.push_back(BodyWord(body, 14 + static_cast<size_t>(i)));
            std::vector<uint8_t> ack = Header();
            ack.resize(20, 0);
            Request(proto::REQ_DEALOK, ack, false);
            break;
        }
        case proto::NTF_BaoStart:
        case proto::NTF_Bao:
            // The chair to act is in word 0 of the opening message and in word 5 of the later
            // ones. The answer leaves its choice word at zero.
            if (BodyWord(body, code == proto::NTF_BaoStart ? 0 : 5) == 0)
            {
                std::vector<uint8_t> bao = Header();
                bao.resize(24, 0);
                Request(proto::REQ_BAO, bao, false);
            }
            break;
        case proto::NTF_BaoEnd:
        case proto::NTF_DealOk:
            if (BodyWord(body, 4) == 0)
                Play(true);
            break;
        case proto::NTF_CardsPlayed:
            // Only this client's own plays shrink m_held. Word 20 gives the number of cards and
            // the ids follow from word 21.
            if (BodyWord(body, 1) == 0)
                for (int i = 0; i < BodyWord(body, 20); ++i)
                    m_held.erase(std::remove(m_held.begin(), m_held.end(),
                                             BodyWord(body, 21 + static_cast<size_t>(i))),
                                 m_held.end());
            // Another chair has just played, so this turn is no lead and Play passes.
            if (BodyWord(body, 2) == 0)
                Play(false);
            break;
        case proto::NTF_Pass:
            // Word 3 is 1 when the pass ended the trick, and the next chair then leads.
            if (BodyWord(body, 2) == 0)
                Play(BodyWord(body, 3) == 1);
            break;
        case proto::NTF_GameResult:
            if (!m_done)
            {
                m_done = true;
                ++m_totals.finished;
            }
            break;
        default:
            break;
        }
    }

    // Does nothing once the client has settled, so a connection that drops after the result does
    // not turn a finished hand into a lost one.
    void Lose()
    {
        if (m_done)
            return;
        m_done = true;
        ++m_totals.lost;
    }

    asio::ip::tcp::socket m_socket;
    std::array<uint8_t, 16> m_key;
    int32_t m_table;
    Totals& m_totals;
    CWireReceiver m_receiver;
    std::array<uint8_t, 16384> m_buffer{};
    std::vector<std::vector<uint8_t>> m_queue;
    uint32_t m_sequence = 0;
    uint32_t m_messageId = 0;
    int32_t m_awaitedCode = 0;
    Clock::time_point m_sent;
    std::vector<int32_t> m_held;
    bool m_done = false;
};

// Takes the resident size from the VmRSS line of Linux's /proc status file, which is given in kB.
// Gives 0 when the process or the line is gone; the running maximum in main is unaffected by that.
long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Starts the server with its standard output on a pipe and waits for the line that names its port.
// Passing port 0 lets the system choose, so runs do not collide on a fixed number.
pid_t StartServer(const std::string& binary, const std::string& config, const char* log,
                  const char* botDelay, uint16_t& port)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(binary.c_str(), binary.c_str(), "--config", config.c_str(), "--port", "0",
              "--bot-delay-ms", botDelay, "--open-tables", "--log", log,
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without flushing the stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // The parent's write end must be closed before reading, or a server that exits without
    // printing would never produce end of file and the loop would hang.
    close(fds[1]);
    char line[64] = {};
    size_t used = 0;
    // Stops one short of the array, so the zeroed last byte always ends the string for sscanf.
    while (used + 1 < sizeof line && read(fds[0], line + used, 1) == 1 && line[used] != '\n')
        ++used;
    close(fds[0]);
    unsigned value = 0;
    if (std::sscanf(line, "port %u", &value) != 1)
        return -1;
    port = static_cast<uint16_t>(value);
    return pid;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr,
                     "usage: server_load SERVER_BINARY [TABLES [BOT_DELAY_MS [MESSAGE_LOG]]]\n");
        return 2;
    }
    // Text that is not a number reads as 0 and is raised to 1, which also keeps the divisions by
    // tables below valid.
    const int tables = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    std::array<uint8_t, 16> key{};
    std::random_device random;
    for (uint8_t& b : key)
        b = static_cast<uint8_t>(random());
    char keyHex[33] = {};
    // Each step writes two digits and a terminator that the next overwrites: 16 bytes give 32
    // digits and one final zero, filling the 33 characters.
    for (size_t i = 0; i < key.size(); ++i)
        std::snprintf(keyHex + 2 * i, 3, "%02x", key[i]);
    char configPath[] = "/tmp/server_load_XXXXXX";
    const int fd = mkstemp(configPath);
    if (fd < 0)
        return 1;
    std::string config = std::string("[KEYS]\nWireKey=") + keyHex + "\n[SERVER]\nPort=0\n" +
                         "[ROOM]\nRoomId=7\nRoomName=load\nTableNo=0\n";
    // Chair 0 belongs to user 100, the driven client, and the others to bots with the ids that
    // follow. Room 7 matches kRoom, and table 0 is the configured one, so the rest depend on
    // --open-tables.
    for (int c = 0; c < kChairs; ++c)
        config += "[CHAIR" + std::to_string(c) + "]\nUserId=" + std::to_string(kUser + c) +
                  "\nBot=" + (c == 0 ? "0" : "1") + "\n";
    if (write(fd, config.data(), config.size()) != static_cast<ssize_t>(config.size()))
        return 1;
    close(fd);
    uint16_t port = 0;
    const char* botDelay = argc > 3 ? argv[3] : "400";
    const pid_t server = StartServer(argv[1], configPath, argc > 4 ? argv[4] : "", botDelay, port);
    if (server <= 0)
    {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    // Measured before any client connects, as the baseline for memory per table.
    const long idleKiB = ResidentKiB(server);

    asio::io_context io;
    Totals totals;
    std::vector<std::shared_ptr<CDrivenClient>> clients;
    for (int t = 0; t < tables; ++t)
    {
        clients.push_back(std::make_shared<CDrivenClient>(io, key, t, totals));
        clients.back()->Start(port);
    }
    long peakKiB = idleKiB;
    asio::steady_timer sampler(io);
    // Samples the server's memory about every 100 ms and also notices the end of the run. It has
    // to stop the loop itself, since the limit timer would otherwise keep io.run going. The
    // measured time can therefore include up to about 100 ms after the last hand.
    std::function<void()> sample = [&]
    {
        peakKiB = std::max(peakKiB, ResidentKiB(server));
        if (totals.finished + totals.lost < tables)
        {
            sampler.expires_after(std::chrono::milliseconds(100));
            sampler.async_wait([&](const asio::error_code&) { sample(); });
        }
        else
            io.stop();
    };
    const Clock::time_point begin = Clock::now();
    sample();
    asio::steady_timer limit(io);
    // Ends the run after two minutes even if some hands are still open.
    limit.expires_after(std::chrono::seconds(120));
    limit.async_wait(
        [&](const asio::error_code& error)
        {
            if (!error)
                io.stop();
        });
    io.run();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    kill(server, SIGTERM);
    // Reaps the server, so no zombie is left behind.
    waitpid(server, nullptr, 0);
    unlink(configPath);

    // Takes its list by value because sorting would reorder the caller's. For 200 values the index
    // is 200 * 99 / 100 = 198, the second largest; for a single value it is 0.
    auto p99Of = [](std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[(values.size() * 99) / 100];
    };
    const std::vector<double>& replies = totals.replyMs;
    const double p99 = p99Of(replies);
    // Computed from the finished hands and not from totals.lost, so clients still playing at the
    // time limit count as lost too.
    const int lost = tables - totals.finished;
    std::printf("%s: %d tables, bots thinking %s ms, %d hands finished, %d lost\n",
                edition::kGameCode, tables, botDelay, totals.finished, lost);
    std::printf("messages per second: %.0f (%llu in %.2f s)\n", totals.messages / seconds,
                static_cast<unsigned long long>(totals.messages), seconds);
    std::printf("reply time p99: %.2f ms over %zu plays and passes (goal 10 ms: %.2fx)\n", p99,
                replies.size(), p99 / 10.0);
    std::printf("set-up reply time p99: %.2f ms over %zu version checks and entries\n",
                p99Of(totals.setUpMs), totals.setUpMs.size());
    // Growth over the idle size, shared among the tables: from 8000 to 72000 KiB with 1000 tables
    // is 64.0 KiB each, or 1.00x the goal. Connections and their buffers are included.
    std::printf("server memory per table: %.1f KiB (goal 64 KiB: %.2fx)\n",
                static_cast<double>(peakKiB - idleKiB) / tables,
                static_cast<double>(peakKiB - idleKiB) / tables / 64.0);
    return lost == 0 ? 0 : 1;
}
