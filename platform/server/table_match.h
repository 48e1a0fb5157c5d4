#pragma once
// One table's game, hand after hand: the deal, the declaration, the tribute exchange and the
// play, refereed by the game logic. Every change is announced through the table's events;
// nothing here knows of sockets.
#include "rules/game_logic.h"

#include <cstdint>
#include <vector>

enum class TablePhase
{
    Idle,    // between hands: a hand may start
    DealAck, // dealt, waiting for the deals to be shown
    Declare,
    Pay,
    Choose,
    Return,
    ChooseReturn,
    Play,
};

// Where announcements go. Chair kEveryone reaches every client at the table; a chair reaches
// that chair's player; kLookersOn the lookers-on (who get records without hidden cards).
class ITableEvents
{
public:
    static constexpr int32_t kEveryone = -1;
    static constexpr int32_t kLookersOn = -2;
    virtual ~ITableEvents() = default;
    virtual void Notify(int32_t chair, int32_t code, const std::vector<uint8_t>& body) = 0;
};

struct MoveReply
{
    int32_t result = 0; // a result code of the protocol
    int32_t nextChair = -1;
    int32_t newTrick = 0;
};

class CTableMatch
{
public:
    static constexpr int kChairs = table::kGameChairs;
    static constexpr int kList = table::kHandList;
    // Seconds each duty may take before another client may act for the chair.
    static constexpr uint32_t kDeclareSeconds = 15;
    static constexpr uint32_t kTributeSeconds = 10;
    static constexpr uint32_t kTurnSeconds = 18;

    CTableMatch(ITableEvents& events, const TableServices& services, int32_t roomId,
                int32_t tableNo);

    // Seats the users of every chair (user id per chair) with a starting score.
    void SeatPlayers(const int32_t (&userIds)[kChairs]);
    int32_t GetUserId(int32_t chair) const;

    // Idle only: deals a hand and announces it.
    bool StartHand();
    // A chair's client has shown the deal; once every chair has, the next phase begins.
    int32_t AckDeal(int32_t chair);
    void AckAllDeals();

    int32_t Declare(int32_t chair, int32_t choice);
    int32_t Pay(int32_t chair, int32_t card);
    // offeringChair -1: the offered card the server judges best.
    int32_t Choose(int32_t chair, int32_t offeringChair);
    int32_t Return(int32_t chair, int32_t card);
    MoveReply Play(int32_t chair, const int32_t* cards, int32_t type);
    MoveReply Pass(int32_t chair);

    // Chairs that must act now, and whether a chair's time for it has run out.
    std::vector<int32_t> GetDutyChairs() const;
    bool HasDuty(int32_t chair) const;
    bool IsLate(int32_t chair) const;

    TablePhase GetPhase() const { return m_phase; }
    bool IsHandRunning() const { return m_phase != TablePhase::Idle; }
    int32_t GetHandsPlayed() const { return m_handsPlayed; }
    // The last hand ended its match (a team's level went past the top).
    bool IsMatchOver() const { return m_matchOver; }
    int32_t GetOffer(int32_t chair) const { return m_offers[chair]; }
    CGameLogic& GetLogic() { return m_logic; }
    const CGameLogic& GetLogic() const { return m_logic; }
    // The game state record as one chair sees it (lookers-on: chair of the watched seat).
    std::vector<uint8_t> GameStateFor(int32_t chair, bool hideCards);

private:
    void BeginDeclaration();
    void EndDeclaration();
    void BeginTribute();
    void BeginChoosing(bool returned);
    void BeginReturns();
    void BeginPlay(int32_t code);
    void EndHand(int32_t result);
    int32_t NextDeclarer(int32_t after) const;
    int32_t NextChooser() const;
    int32_t BestOffer() const;
    bool Holds(int32_t chair, int32_t card) const;
    void StartDuty();
    void SetTributeCard(int32_t chair, int32_t card);
    std::vector<uint8_t> CardWords(int32_t chair, const int32_t* cards) const;
    // Header words (user id, room, table, chair) in front of the given words.
    std::vector<uint8_t> ChairWords(int32_t chair, std::initializer_list<int32_t> words) const;
    void NotifyRecords(int32_t code, bool result);

    ITableEvents& m_events;
    const CTableClock& m_clock;
    CGameLogic m_logic;
    int32_t m_roomId;
    int32_t m_tableNo;
    int32_t m_userIds[kChairs] = {};
    TablePhase m_phase = TablePhase::Idle;
    bool m_dealAcked[kChairs] = {};
    int32_t m_declarer = -1;         // the chair to declare
    int32_t m_offers[kChairs] = {};  // the card a chair has on offer, -1 none
    std::vector<int32_t> m_choosers; // in choosing order, the ones still to choose
    uint32_t m_dutyStart = 0;
    int32_t m_handsPlayed = 0;
    bool m_matchOver = false;
};
