/*
 * Runs a TCP server on loopback that turns each connection's byte stream into requests and hands
 * them to the table where the client sits. A session owns its socket, wire state and output queue.
 * The server answers version checks and entry itself, and lets other requests reach a table only
 * after entry has succeeded. Listen starts the accept loop, and from then on accepts, reads and
 * writes each start their successor from their own completion handler.
 */
#include "platform/server/game_server.h"

#include "platform/server/body_words.h"
#include "platform/server/protocol_codes.h"
#include "platform/server/server_table.h"

#include <cstring>

namespace
{
// A client that lets this much output pile up unread is dropped.
constexpr size_t kMaxQueuedBytes = 4u << 20;

} // namespace

CServerSession::CServerSession(asio::ip::tcp::socket socket, CGameServer& server, uint32_t id)
    : m_socket(std::move(socket)), m_server(server), m_id(id),
      m_wire(server.GetOptions().config.wireKey)
{
}

// Small messages go out at once with no_delay set; a failure to set it is ignored, since the
// connection works without it.
void CServerSession::Start()
{
    asio::error_code ignored;
    m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    Read();
}

// One read is outstanding at a time, because the next starts only at the end of the handler. The
// captured shared pointer keeps the session, and with it m_buffer, alive until the handler has
// run, so a session must be owned by a shared_ptr before Start.
void CServerSession::Read()
{
    auto self = shared_from_this();
    m_socket.async_read_some(
        asio::buffer(m_buffer),
        [this, self](const asio::error_code& error, size_t count)
        {
            if (m_closed)
                return;
            if (error)
            {
                Close();
                return;
            }
            std::vector<ReceivedRequest> requests;
            const CServerWire::Feed feed = m_wire.Take(m_buffer.data(), count, requests);
            for (const ReceivedRequest& request : requests)
            {
                // Handling the previous request may have closed the session; the rest of the batch
                // is then dropped.
                if (m_closed)
                    return;
                m_server.GetLog().Write(m_id, MessageDirection::In, request.code, request.body);
                m_server.OnRequest(self, request);
            }
            // Tested after the loop, so requests that Take delivered along with the fault are
            // still handled.
            if (feed == CServerWire::Feed::Fault)
            {
                m_server.GetLog().WriteText("#" + std::to_string(m_id) +
                                            " dropped: malformed stream");
                Close();
                return;
            }
            if (!m_closed)
                Read();
        });
}

void CServerSession::SendReply(const ReceivedRequest& request, int32_t result,
                               const std::vector<uint8_t>& body)
{
    // A reply nobody waits for would break the client's stream.
    if (!request.replyWanted || m_closed)
        return;
    m_server.GetLog().Write(m_id, MessageDirection::Reply, result, body);
    Queue(m_wire.Reply(request.messageId, result, body.data(), body.size()));
}

void CServerSession::SendNotification(int32_t code, const std::vector<uint8_t>& body)
{
    if (m_closed)
        return;
    m_server.GetLog().Write(m_id, MessageDirection::Notified, code, body);
    Queue(m_wire.Notification(code, body.data(), body.size()));
}

// Only the front buffer is being written at a time. A size of one after the push means no write
// was running, so one starts here; otherwise the running write's handler works down the queue. A
// deque's push_back leaves the front buffer where it is, as the write in progress needs.
void CServerSession::Queue(std::vector<uint8_t> bytes)
{
    if (bytes.empty())
        return;
    // The count includes the buffer being written until its write completes. Exactly 4194304 bytes
    // are still accepted; one more closes the session.
    m_queuedBytes += bytes.size();
    if (m_queuedBytes > kMaxQueuedBytes)
    {
        Close();
        return;
    }
    m_queue.push_back(std::move(bytes));
    if (m_queue.size() == 1)
        Write();
}

void CServerSession::Write()
{
    auto self = shared_from_this();
    asio::async_write(m_socket, asio::buffer(m_queue.front()),
                      [this, self](const asio::error_code& error, size_t)
                      {
                          if (m_closed)
                              return;
                          if (error)
                          {
                              Close();
                              return;
                          }
                          // The size must come off before the pop destroys the buffer it is read
                          // from.
                          m_queuedBytes -= m_queue.front().size();
                          m_queue.pop_front();
                          if (!m_queue.empty())
                              Write();
                      });
}

void CServerSession::Close()
{
    if (m_closed)
        return;
    // Set before anything else, so that a nested call returns at once and handlers still to run
    // find the session closed.
    m_closed = true;
    asio::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_queue.clear();
    m_server.OnClosed(shared_from_this());
}

CGameServer::CGameServer(asio::io_context& io, const ServerOptions& options)
    : m_io(io), m_options(options), m_acceptor(io)
{
    m_log.Open(options.logPath);
}

CGameServer::~CGameServer() = default;

// Failures to open, bind or listen throw. With port 0 the system picks the port, so the number is
// read back from the bound socket.
uint16_t CGameServer::Listen(uint16_t port)
{
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen(asio::socket_base::max_listen_connections);
    Accept();
    return m_acceptor.local_endpoint().port();
}

// The handler holds a bare this, so the server must outlive the pending accept. Only a cancelled
// accept ends the loop; a failed one makes no session and uses up no id.
void CGameServer::Accept()
{
    m_acceptor.async_accept(
        [this](const asio::error_code& error, asio::ip::tcp::socket socket)
        {
            if (error == asio::error::operation_aborted)
                return;
            if (!error)
                std::make_shared<CServerSession>(std::move(socket), *this, ++m_nextSessionId)
                    ->Start();
            Accept();
        });
}

// With table 0 configured and openTables off, a request to create table 5 yields null; with it on,
// table 5 is made. Negative numbers are refused. The pointer stays valid for the server's
// lifetime, as tables are not removed from the map.
CServerTable* CGameServer::FindTable(int32_t tableNo, bool create)
{
    const auto found = m_tables.find(tableNo);
    if (found != m_tables.end())
        return found->second.get();
    if (!create || (tableNo != m_options.config.tableNo && !m_options.openTables) || tableNo < 0)
        return nullptr;
    auto table = std::make_unique<CServerTable>(*this, tableNo);
    CServerTable* raw = table.get();
    m_tables.emplace(tableNo, std::move(table));
    return raw;
}

void CGameServer::OnRequest(const std::shared_ptr<CServerSession>& session,
                            const ReceivedRequest& request)
{
    if (request.code == proto::REQ_CheckVersion)
    {
        std::vector<uint8_t> version(28, 0);
        // The two words fill the first 8 of the 28 bytes; the other 20 stay zero.
        const int32_t words[2] = {edition::kMajorVersion, edition::kMinorVersion};
        std::memcpy(version.data(), words, sizeof words);
        session->SendReply(request, proto::RC_OK, version);
        return;
    }
    if (request.code == proto::REQ_EnterGame)
    {
        Enter(session, request);
        return;
    }
    if (!session->m_entered)
    {
        session->SendReply(request, proto::RC_AUTH_FAILED);
        return;
    }
    CServerTable* table = FindTable(session->m_tableNo, false);
    if (table == nullptr)
    {
        session->SendReply(request, proto::RC_OBJECT_NOT_FOUND);
        return;
    }
    if (!table->IsWellFormed(request))
    {
        m_log.WriteText("#" + std::to_string(session->GetId()) + " dropped: malformed request " +
                        std::to_string(request.code));
        session->Close();
        return;
    }
    table->Handle(session, request);
}

void CGameServer::Enter(const std::shared_ptr<CServerSession>& session,
                        const ReceivedRequest& request)
{
    const std::vector<uint8_t>& body = request.body;
    // 208 bytes are 52 words. The last one read below is word 14, which ends at byte 60. A shorter
    // body ends the connection without a reply.
    if (body.size() < 208)
    {
        session->Close();
        return;
    }
    const int32_t userId = BodyWord(body, 0);
    const int32_t roomId = BodyWord(body, 3);
    const int32_t tableNo = BodyWord(body, 4);
    const int32_t chair = BodyWord(body, 5);
    const bool looker = BodyWord(body, 14) != 0;
    CServerTable* table = nullptr;
    // FindTable stands last so that a table is created only after the session, room and chair have
    // passed.
    if (session->m_entered || roomId != m_options.config.roomId || chair < 0 ||
        chair >= edition::kChairs || (table = FindTable(tableNo, true)) == nullptr)
    {
        session->SendReply(request, proto::RC_ENTER_FAILED);
        return;
    }
    const ChairConfig& seat = m_options.config.chairs[static_cast<size_t>(chair)];
    // A player must be the user configured for a chair that is not a bot's; a looker skips both
    // conditions.
    if (!looker && (seat.userId != userId || seat.bot))
    {
        session->SendReply(request, proto::RC_AUTH_FAILED);
        return;
    }
    session->m_userId = userId;
    session->m_tableNo = tableNo;
    session->m_chair = chair;
    session->m_looker = looker;
    std::vector<uint8_t> state;
    const int32_t result = table->Seat(session, chair, looker, state);
    // Any other result leaves the session limited to version checks and another try at entry.
    session->m_entered = result == proto::RC_ENTER_GAME_OK;
    session->SendReply(request, result, state);
}

void CGameServer::OnClosed(const std::shared_ptr<CServerSession>& session)
{
    if (!session->m_entered)
        return;
    session->m_entered = false;
    // Looked up without creating, so that a closing session cannot open a table.
    if (CServerTable* table = FindTable(session->m_tableNo, false))
        table->Leave(session);
}
