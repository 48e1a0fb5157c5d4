/*
 * Runs one table: it seats sessions as players or lookers, turns their requests into moves of the
 * match, and sends the notifications out. Handle checks who is speaking, deals with table matters
 * itself and passes moves to HandleGame. One timer drives the rest: ScheduleBots arms it when a
 * hand can start or a bot or an overdue deal needs a step, and StepBots does the step and arms it
 * again. The flags for ready, vacated and delegated chairs decide who plays a chair, so code that
 * changes them or the match must call ScheduleBots afterwards, or play can stall.
 */
#include "platform/server/server_table.h"

#include "platform/server/body_words.h"
#include "platform/server/bot_player.h"
#include "platform/server/protocol_codes.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kList = CTableMatch::kList;
// Four identity words, the full card list and one more word, whatever number of cards is really in
// use.
constexpr size_t kCardListBody = 16 + 4 * kList + 4;
constexpr int32_t NTF_AskSeeCards = 221050;
constexpr int32_t NTF_SeeCardsRevoked = 221160;
constexpr int32_t NTF_WatchedHand = 221200;
constexpr int32_t NTF_LookerLeft = 211020;
// A player who has not shown its deal by then is taken as having done so.
constexpr int kDealAckGraceMs = 15000;

// Smallest body, in bytes, that covers the words and copies taken from it for each code. Words are
// four bytes, so the default of 16 holds just user, room, table and chair, and 20 adds word 4. A
// handler that starts reading a further word needs its entry raised here.
size_t MinimumBody(int32_t code)
{
    using namespace proto;
    switch (code)
    {
    case REQ_LeaveTable:
        return 96;
    case REQ_TableValue:
    case GR_REQ_TUOGUAN:
    case REQ_BAO:
    case REQ_TurnTimeout:
    case REQ_ReportOnline:
    case REQ_ReadyTimeout:
        return 20;
    case REQ_CallPlayer:
        return 40;
    case REQ_Chat:
        return 128;
    case REQ_AllowSeeCards:
    case REQ_ExitAnswer:
    case REQ_AuctionBanker:
        return 24;
    case REQ_PlayCards:
        return 104;
    case REQ_Pass:
        return 96;
    case REQ_ExitRequest:
        return 80;
    case REQ_JINGONG:
    case REQ_HUANGONG:
    case REQ_FENGONG:
        return kCardListBody;
    case REQ_XUANGONG:
        return 28;
    default:
        return 16;
    }
}
} // namespace

CServerTable::CServerTable(CGameServer& server, int32_t tableNo)
    : m_server(server), m_tableNo(tableNo),
      m_services(
          [&server, tableNo]
          {
              TableServices services;
              services.seeded = server.GetOptions().seeded;
              // Gives each table its own sequence under one seed: seed 100 at table 3 plays with
              // 103.
              services.seed = server.GetOptions().seed + static_cast<uint32_t>(tableNo);
              return services;
          }()),
      m_match(*this, m_services, server.GetOptions().config.roomId, tableNo),
      m_botTimer(server.GetIo())
{
    int32_t users[kChairs];
    for (int c = 0; c < kChairs; ++c)
        users[c] = server.GetOptions().config.chairs[static_cast<size_t>(c)].userId;
    m_match.SeatPlayers(users);
}

// A chair counts as bot-played if it is configured so, if its player has left, or if its player
// has handed over the play. The chair indexes arrays directly, so it must be from 0 to kChairs -
// 1.
bool CServerTable::IsBotPlayed(int32_t chair) const
{
    return m_server.GetOptions().config.chairs[static_cast<size_t>(chair)].bot ||
           m_vacated[chair] || m_delegated[chair];
}

bool CServerTable::AllReady() const
{
    for (int32_t c = 0; c < kChairs; ++c)
        if (!m_ready[c] && !IsBotPlayed(c))
            return false;
    return true;
}

// Lookers are always admitted, but a player is refused while another live session holds the chair.
// The state is filled only during a hand, so that someone entering midway can pick up the game;
// otherwise it is left untouched.
int32_t CServerTable::Seat(const std::shared_ptr<CServerSession>& session, int32_t chair,
                           bool looker, std::vector<uint8_t>& state)
{
    if (looker)
        m_lookers.push_back(session);
    else
    {
        if (!m_players[chair].expired())
            return proto::RC_ENTER_FAILED;
        m_players[chair] = session;
        if (m_vacated[chair])
        {
            // Only a chair that a player left earlier is announced as back online; a first entry
            // passes without this notice.
            m_vacated[chair] = false;
            Notify(kEveryone, proto::NTF_PlayerOnline,
                   MakeWords({session->m_userId, 0, m_tableNo, chair, chair}));
        }
    }
    if (m_match.IsHandRunning())
        state = m_match.GameStateFor(chair, looker);
    return proto::RC_ENTER_GAME_OK;
}

void CServerTable::Leave(const std::shared_ptr<CServerSession>& session)
{
    if (session->m_looker)
    {
        // Entries of sessions that no longer exist are swept out along with the one leaving.
        m_lookers.erase(std::remove_if(m_lookers.begin(), m_lookers.end(),
                                       [&session](const std::weak_ptr<CServerSession>& w)
                                       { return w.expired() || w.lock() == session; }),
                        m_lookers.end());
        Notify(kEveryone, NTF_LookerLeft, MakeWords({session->m_userId}));
        return;
    }
    const int32_t chair = session->m_chair;
    // A session that no longer holds the chair must not vacate it, or its late closing would put a
    // bot in place of the player who sits there now. This also makes a second call for the same
    // player harmless.
    if (m_players[chair].lock() != session)
        return;
    m_players[chair].reset();
    m_ready[chair] = false;
    // The seat is played by a bot until its player returns.
    m_vacated[chair] = true;
    Notify(kEveryone, proto::NTF_PlayerOffline,
           MakeWords({session->m_userId, 0, m_tableNo, chair, chair}));
    // The chair may owe a move right now, and nobody else would wake the bot that takes over.
    ScheduleBots();
}

// Receives the match's events as well as the table's own. kEveryone reaches lookers and players,
// kLookersOn reaches lookers alone, and a chair number reaches only that player. Sessions are held
// weakly, so those already gone are skipped.
void CServerTable::Notify(int32_t chair, int32_t code, const std::vector<uint8_t>& body)
{
    if (chair == kEveryone || chair == kLookersOn)
        for (const auto& weak : m_lookers)
            if (auto looker = weak.lock())
                looker->SendNotification(code, body);
    if (chair == kLookersOn)
        return;
    for (int32_t c = 0; c < kChairs; ++c)
        if (chair == kEveryone || chair == c)
            if (auto player = m_players[c].lock())
                player->SendNotification(code, body);
}

bool CServerTable::IsWellFormed(const ReceivedRequest& request) const
{
    const std::vector<uint8_t>& body = request.body;
    if (body.size() < MinimumBody(request.code))
        return false;
    if (request.code == proto::REQ_PlayCards)
    {
        // The count of cards comes from the client. Its upper bound keeps HandleGame inside its
        // list of kList cards, and the size check covers every card it reads: 3 cards need 104 +
        // 12 = 116 bytes. The test for a negative count must come before the cast to size_t.
        const int32_t n = BodyWord(body, 25);
        return n >= 0 && n <= kList && body.size() >= 104 + 4 * static_cast<size_t>(n);
    }
    return true;
}

// Expects a body that IsWellFormed has accepted, since words and ranges are taken here without a
// size check. A request must carry the sender's own user, room, table and chair, or be one of the
// forms for a late chair; the rest get RC_AUTH_FAILED.
void CServerTable::Handle(const std::shared_ptr<CServerSession>& session,
                          const ReceivedRequest& request)
{
    using namespace proto;
    const std::vector<uint8_t>& body = request.body;
    const int32_t userId = BodyWord(body, 0);
    const int32_t chair = BodyWord(body, 3);
    const bool identityOwn = userId == session->m_userId &&
                             BodyWord(body, 1) == m_server.GetOptions().config.roomId &&
                             BodyWord(body, 2) == m_tableNo;
    const bool own = identityOwn && chair == session->m_chair;
    // The forms by which a seated player acts for another chair whose time has run out.
    bool onBehalf = false;
    if (!session->m_looker && chair != session->m_chair && chair >= 0 && chair < kChairs &&
        BodyWord(body, 1) == m_server.GetOptions().config.roomId && BodyWord(body, 2) == m_tableNo)
    {
        switch (request.code)
        {
        case REQ_PlayCards:
        case REQ_Pass:
            // Plays and passes are written in the late player's name, with the sender in words 6
            // and 7. For chair 0 helping chair 2, words 0 and 3 name chair 2's user and chair, and
            // words 6 and 7 name chair 0 and its user.
            onBehalf = BodyWord(body, 4) == 1 && userId == m_match.GetUserId(chair) &&
                       BodyWord(body, 6) == session->m_chair &&
                       BodyWord(body, 7) == session->m_userId;
            break;
        case REQ_BAO:
        case REQ_HUANGONG:
        case REQ_FENGONG:
            // These forms keep the sender's own user in word 0, and only the chair in word 3 is
            // the late one.
            onBehalf = userId == session->m_userId;
            break;
        case REQ_XUANGONG:
            onBehalf = userId == session->m_userId && BodyWord(body, 6) == 1;
            break;
        default:
            break;
        }
    }
    if (onBehalf)
    {
        // The move inside the request is ignored: the bot logic picks one, and only if the chair
        // is really late.
        session->SendReply(request, ActForLate(chair));
        return;
    }
    if (!own)
    {
        session->SendReply(request, RC_AUTH_FAILED);
        return;
    }
    switch (request.code)
    {
    case REQ_QueryGameRunning:
        session->SendReply(request, m_match.IsHandRunning() ? RC_GAME_RUNNING : RC_OK);
        return;
    case REQ_GetTableStatus:
    {
        const std::vector<uint8_t> state = m_match.GameStateFor(chair, session->m_looker);
        session->SendReply(request, state.empty() ? RC_REQUEST_FAILED : RC_OK, state);
        return;
    }
    case REQ_StartGame:
        // A repeated request is answered with OK but neither announced nor counted again. The hand
        // itself starts later, from the timer.
        if (!session->m_looker && !m_ready[chair])
        {
            m_ready[chair] = true;
            Notify(kEveryone, NTF_StartGame,
                   MakeWords({userId, BodyWord(body, 1), m_tableNo, chair}));
            ScheduleBots();
        }
        session->SendReply(request, RC_OK);
        return;
    case REQ_Chat:
    {
        std::vector<uint8_t> line(body.begin(), body.begin() + 128);
        // Ends the text at byte 109, so a string read from byte 48 has at most 61 characters even
        // if the client sent no terminator.
        line[48 + 61] = 0;
        Notify(kEveryone, NTF_Chat, line);
        session->SendReply(request, RC_OK);
        return;
    }
    case REQ_CallPlayer:
        Notify(kEveryone, NTF_CallPlayer, std::vector<uint8_t>(body.begin(), body.begin() + 40));
        session->SendReply(request, RC_OK);
        return;
    case REQ_LeaveTable:
        session->SendReply(request, RC_OK);
        session->Close();
        return;
    case REQ_TableValue:
    case REQ_ReportOnline:
        session->SendReply(request, RC_OK);
        return;
    case REQ_AskSeeCards:
        if (session->m_looker)
            Notify(chair, NTF_AskSeeCards, MakeWords({userId}));
        session->SendReply(request, session->m_looker ? RC_OK : RC_REQUEST_FAILED);
        return;
    case REQ_AllowSeeCards:
    {
        const int32_t lookerId = BodyWord(body, 4);
        const bool allow = BodyWord(body, 5) != 0;
        for (const auto& weak : m_lookers)
        {
            auto looker = weak.lock();
            // The hand goes only to the looker with the requested id who is watching this same
            // chair.
            if (!looker || looker->m_userId != lookerId || looker->m_chair != chair)
                continue;
            if (allow)
            {
                std::vector<int32_t> held(kList, -1);
                const int n =
                    m_match.GetLogic().GetMatch().GetChairCards(chair, held.data(), kList);
                // User, chair and count come first, then one word per card: a hand of 2 cards
                // makes 5 words.
                std::vector<uint8_t> hand = MakeWords({userId, chair, n});
                for (int i = 0; i < n; ++i)
                {
                    const std::vector<uint8_t> w = MakeWords({held[static_cast<size_t>(i)]});
                    hand.insert(hand.end(), w.begin(), w.end());
                }
                looker->SendNotification(NTF_WatchedHand, hand);
            }
            else
                looker->SendNotification(NTF_SeeCardsRevoked,
                                         MakeWords({userId, 0, m_tableNo, chair, lookerId, 0}));
        }
        session->SendReply(request, RC_OK);
        return;
    }
    case REQ_ExitRequest:
        Notify(kEveryone, NTF_ExitRequest, std::vector<uint8_t>(body.begin(), body.begin() + 80));
        session->SendReply(request, RC_OK);
        return;
    case REQ_ExitAnswer:
        Notify(kEveryone, NTF_ExitAnswer, std::vector<uint8_t>(body.begin(), body.begin() + 24));
        session->SendReply(request, RC_OK);
        return;
    case GR_REQ_TUOGUAN:
        if (session->m_looker)
            break;
        m_delegated[chair] = BodyWord(body, 4) != 0;
        Notify(
            kEveryone, NTF_Tuoguan,
            MakeWords({userId, BodyWord(body, 1), m_tableNo, chair, m_delegated[chair] ? 1 : 0}));
        session->SendReply(request, RC_OK);
        ScheduleBots();
        return;
    case REQ_TurnTimeout:
    case REQ_ReadyTimeout:
        // Word 4 names the chair reported as late. Naming one's own chair falls through to the
        // failure reply.
        if (!session->m_looker && BodyWord(body, 4) != chair)
        {
            session->SendReply(request, ActForLate(BodyWord(body, 4)));
            return;
        }
        break;
    case REQ_JingongTimeout:
    case REQ_OfflineTimeout:
        if (!session->m_looker)
        {
            int32_t result = RC_REQUEST_FAILED;
            // No chair is named here, so each other chair with a duty is tried. One successful
            // move is enough for RC_OK.
            for (const int32_t late : m_match.GetDutyChairs())
                if (late != chair && ActForLate(late) == RC_OK)
                    result = RC_OK;
            session->SendReply(request, result);
            return;
        }
        break;
    default:
        if (!session->m_looker)
        {
            HandleGame(session, request, chair);
            return;
        }
        break;
    }
    // Reached by the cases that break out: requests a looker may not make, and timeouts reported
    // against the sender's own chair.
    session->SendReply(request, RC_REQUEST_FAILED);
}

void CServerTable::HandleGame(const std::shared_ptr<CServerSession>& session,
                              const ReceivedRequest& request, int32_t chair)
{
    using namespace proto;
    const std::vector<uint8_t>& body = request.body;
    std::vector<int32_t> cards(kList, -1);
    // Stands for codes that have no case below, so an unknown request still gets a reply.
    int32_t result = RC_UNSUPPORTED;
    std::vector<uint8_t> data;
    switch (request.code)
    {
    case REQ_PlayCards:
    {
        const int32_t n = BodyWord(body, 25);
        for (int32_t i = 0; i < n; ++i)
            cards[static_cast<size_t>(i)] = BodyWord(body, 26 + static_cast<size_t>(i));
        const MoveReply reply = m_match.Play(chair, cards.data(), BodyWord(body, 20));
        result = reply.result;
        // A refused play names no cards: the client fetches the table anew.
        data = result == RC_OK ? MakeWords({reply.nextChair, reply.newTrick})
                               : MakeWords({-1, 0, 0, 0, 0, 0});
        break;
    }
    case REQ_Pass:
    {
        const MoveReply reply = m_match.Pass(chair);
        result = reply.result;
        if (result == RC_OK)
            data = MakeWords({reply.nextChair, reply.newTrick});
        break;
    }
    case REQ_DEALOK:
        result = m_match.AckDeal(chair);
        break;
    case REQ_JINGONG:
        result = m_match.Pay(chair, BodyWord(body, 4));
        break;
    case REQ_HUANGONG:
        result = m_match.Return(chair, BodyWord(body, 4));
        break;
    case REQ_BAO:
        result = m_match.Declare(chair, BodyWord(body, 4));
        break;
    case REQ_XUANGONG:
        result = m_match.Choose(chair, BodyWord(body, 4));
        break;
    case REQ_FENGONG:
        // This table never asks for a split tribute.
        result = RC_REQUEST_FAILED;
        break;
    default:
        break;
    }
    session->SendReply(request, result, data);
    ScheduleBots();
}

// Lets the bot logic make one move for a chair that is out of time. The range test must stay
// first, before the chair number from the client is handed to the match.
int32_t CServerTable::ActForLate(int32_t chair)
{
    // Only a chair whose time has run out by this table's clock, and only once: the duty
    // moves on, so a repeat from another client finds the chair no longer late.
    if (chair < 0 || chair >= kChairs || !m_match.IsLate(chair) || !CBotPlayer::Act(m_match, chair))
        return proto::RC_REQUEST_FAILED;
    ScheduleBots();
    return proto::RC_OK;
}

// Works out when the next automatic step is due and arms the timer, or does nothing if no step is
// needed. It may be called after any change, because an earlier step that is already pending is
// kept.
void CServerTable::ScheduleBots()
{
    int delay = -1;
    if (!m_match.IsHandRunning())
    {
        // Bots always count as ready, so without a connected player an empty table would go on
        // playing hands by itself.
        bool anyPlayer = false;
        for (int32_t c = 0; c < kChairs; ++c)
            anyPlayer = anyPlayer || !m_players[c].expired();
        if (anyPlayer && AllReady())
            delay = m_server.GetOptions().botDelayMs;
    }
    else
    {
        for (const int32_t c : m_match.GetDutyChairs())
            if (IsBotPlayed(c))
                delay = m_server.GetOptions().botDelayMs;
        if (delay < 0 && m_match.GetPhase() == TablePhase::DealAck)
            delay = kDealAckGraceMs;
    }
    if (delay < 0)
        return;
    // A step already due no later stands; a later one (the deal's grace) is replaced.
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
    // If the deal's grace is due in 13000 ms and a bot step is wanted in 800 ms, the timer is
    // moved forward. In the opposite case the pending step stays, so frequent calls cannot keep
    // pushing it back.
    if (m_botPending && m_botDue <= due)
        return;
    m_botPending = true;
    m_botDue = due;
    // Moving the timer cancels the old wait, but a handler already queued can still run without an
    // error. It then carries an old number, say 4 when the current one is 5, and gives up.
    const uint32_t generation = ++m_botGeneration;
    m_botTimer.expires_at(due);
    m_botTimer.async_wait(
        [this, generation](const asio::error_code& error)
        {
            if (error || generation != m_botGeneration)
                return;
            // Must be cleared before the step, or the ScheduleBots call at its end would take this
            // finished step for a pending one and the bots would stop.
            m_botPending = false;
            StepBots();
        });
}

void CServerTable::StepBots()
{
    if (!m_match.IsHandRunning())
    {
        // Checked again because readiness may have changed while the timer ran.
        if (!AllReady())
            return;
        // Cleared before the hand starts, so each player has to ask again for the next one.
        for (int32_t c = 0; c < kChairs; ++c)
            m_ready[c] = false;
        m_match.StartHand();
    }
    else
    {
        // Bots show their deals at once; every other duty takes one step.
        while (m_match.GetPhase() == TablePhase::DealAck)
        {
            // Fetched anew on each pass, since every acknowledgement changes who still owes one
            // and may end the phase.
            const std::vector<int32_t> chairs = m_match.GetDutyChairs();
            const auto bot = std::find_if(chairs.begin(), chairs.end(),
                                          [this](int32_t c) { return IsBotPlayed(c); });
            if (bot == chairs.end())
                break;
            m_match.AckDeal(*bot);
        }
        bool acted = false;
        // At most one bot moves per step, so the configured delay separates moves. The phase is
        // tested again for each chair because a move can change it.
        for (const int32_t c : m_match.GetDutyChairs())
            if (!acted && IsBotPlayed(c) && m_match.GetPhase() != TablePhase::DealAck)
                acted = CBotPlayer::Act(m_match, c);
        // Only chairs without a bot are left in this phase. Those past their time are acknowledged
        // for them, so one silent client cannot hold up the hand.
        if (!acted && m_match.GetPhase() == TablePhase::DealAck)
            for (const int32_t c : m_match.GetDutyChairs())
                if (m_match.IsLate(c))
                    m_match.AckDeal(c);
    }
    // Keeps the chain going until no bot or deal needs a step; after that a request or a departure
    // has to start it again.
    ScheduleBots();
}
