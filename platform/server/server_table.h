#pragma once
// One table of the server: its match, the connection in each chair, lookers-on, readiness,
// delegation, and the bots that play every chair without a present player.
#include "platform/server/game_server.h"

class CServerTable : public ITableEvents
{
public:
    static constexpr int kChairs = CTableMatch::kChairs;

    CServerTable(CGameServer& server, int32_t tableNo);

    // RC_ENTER_GAME_OK when the session may take the chair or watch it.
    int32_t Seat(const std::shared_ptr<CServerSession>& session, int32_t chair, bool looker,
                 std::vector<uint8_t>& state);
    void Leave(const std::shared_ptr<CServerSession>& session);
    void Handle(const std::shared_ptr<CServerSession>& session, const ReceivedRequest& request);
    // False when the message is malformed: the connection must end.
    bool IsWellFormed(const ReceivedRequest& request) const;

    void Notify(int32_t chair, int32_t code, const std::vector<uint8_t>& body) override;
    CTableMatch& GetMatch() { return m_match; }

private:
    bool IsBotPlayed(int32_t chair) const;
    bool AllReady() const;
    void ScheduleBots();
    void StepBots();
    // Does the duty of a chair whose time has run out by this table's clock, once.
    int32_t ActForLate(int32_t chair);
    void HandleGame(const std::shared_ptr<CServerSession>& session, const ReceivedRequest& request,
                    int32_t chair);

    CGameServer& m_server;
    int32_t m_tableNo;
    TableServices m_services;
    CTableMatch m_match;
    std::weak_ptr<CServerSession> m_players[kChairs];
    std::vector<std::weak_ptr<CServerSession>> m_lookers;
    bool m_ready[kChairs] = {};
    bool m_vacated[kChairs] = {};
    bool m_delegated[kChairs] = {};
    asio::steady_timer m_botTimer;
    bool m_botPending = false;
    std::chrono::steady_clock::time_point m_botDue;
    uint32_t m_botGeneration = 0;
};
