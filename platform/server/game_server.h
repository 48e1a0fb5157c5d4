#pragma once
// The game server: clients on loopback, each greeted, its requests checked against its own
// identity and refereed at its table, bots in every seat without a player.
#include "platform/server/message_log.h"
#include "platform/server/server_config.h"
#include "platform/server/server_wire.h"
#include "platform/server/table_match.h"

#include <asio.hpp>

#include <deque>
#include <map>
#include <memory>

class CGameServer;

class CServerSession : public std::enable_shared_from_this<CServerSession>
{
public:
    CServerSession(asio::ip::tcp::socket socket, CGameServer& server, uint32_t id);
    void Start();
    void SendReply(const ReceivedRequest& request, int32_t result,
                   const std::vector<uint8_t>& body = {});
    void SendNotification(int32_t code, const std::vector<uint8_t>& body);
    // Ends the connection; the table hears of it once.
    void Close();

    uint32_t GetId() const { return m_id; }
    bool m_entered = false;
    bool m_looker = false;
    int32_t m_userId = 0;
    int32_t m_tableNo = -1;
    int32_t m_chair = -1;

private:
    void Read();
    void Queue(std::vector<uint8_t> bytes);
    void Write();

    asio::ip::tcp::socket m_socket;
    CGameServer& m_server;
    uint32_t m_id;
    CServerWire m_wire;
    std::array<uint8_t, 16384> m_buffer{};
    std::deque<std::vector<uint8_t>> m_queue;
    size_t m_queuedBytes = 0;
    bool m_closed = false;
};

struct ServerOptions
{
    ServerConfig config;
    std::string logPath;
    int botDelayMs = 400;
    bool seeded = false;
    uint32_t seed = 0;
    // Tables other than the configured one open on demand with the same chairs (load tests).
    bool openTables = false;
};

class CServerTable;

class CGameServer
{
public:
    CGameServer(asio::io_context& io, const ServerOptions& options);
    ~CGameServer();
    // Listens on 127.0.0.1 at port (0: any free one); the port bound.
    uint16_t Listen(uint16_t port);

    void OnRequest(const std::shared_ptr<CServerSession>& session, const ReceivedRequest& request);
    void OnClosed(const std::shared_ptr<CServerSession>& session);
    CMessageLog& GetLog() { return m_log; }
    const ServerOptions& GetOptions() const { return m_options; }
    asio::io_context& GetIo() { return m_io; }
    size_t GetTableCount() const { return m_tables.size(); }

private:
    void Accept();
    CServerTable* FindTable(int32_t tableNo, bool create);
    void Enter(const std::shared_ptr<CServerSession>& session, const ReceivedRequest& request);

    asio::io_context& m_io;
    ServerOptions m_options;
    asio::ip::tcp::acceptor m_acceptor;
    uint32_t m_nextSessionId = 0;
    CMessageLog m_log;
    std::map<int32_t, std::unique_ptr<CServerTable>> m_tables;
};
