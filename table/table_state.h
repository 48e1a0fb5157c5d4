#pragma once
// The table client's picture of the running game: the latest game state record as the server
// sent it, the phase flags and the questions every part of the client asks of it.
#include "rules/table_records.h"
#include "table/seat_map.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Phase flags: the status word of the game state record.
constexpr int32_t TS_PLAYING = 0x1;
constexpr int32_t TS_WAITING_THROW = 0x100;
constexpr int32_t TS_WAITING_DEALOK = 0x40000;
constexpr int32_t TS_WAITING_JINGONG = 0x80000;
constexpr int32_t TS_WAITING_HUANGONG = 0x200000;
constexpr int32_t TS_WAITING_BAO = 0x400000;
constexpr int32_t TS_WAITING_XUANHUANGONG = 0x800000;
constexpr int32_t TS_WAITING_XUANGONG = 0x1000000;
constexpr int32_t TS_WAITING_FENGONG = 0x2000000;
constexpr int32_t TS_PLAYER_OFFLINE = 0x4000000;

// Declaration state of a chair.
constexpr int32_t kNotDeclared = -1;
constexpr int32_t kDeclaredNone = 0;  // "不爆"
constexpr int32_t kDeclaredDa = 1;    // "爆打"
constexpr int32_t kDeclaredShou = 2;  // "爆收"
constexpr int32_t kDeclaredAside = 3; // sits this hand out
// Pay state: 1 must pay, 2 paid, 3 gave two cards; return state: 1 must return, 2 returned.
constexpr int32_t kTributeDue = 1;
constexpr int32_t kTributeDone = 2;
constexpr int32_t kTributeSplit = 3;

// What the game state asks of the table client: the seat map's needs, the user's role and
// the table view's delegation, the countdown message and the seat names.
class CTableContext : public CSeatContext
{
public:
    virtual bool IsLooker() const = 0;
    // The seat painter's delegation flag of the own seat.
    virtual bool IsDelegated() const = 0;
    virtual void ShowTimedMessage(const char* text, int seconds) = 0;
    // The table view turns delegation on.
    virtual void ForceDelegation() = 0;
    // The name of the player in a chair.
    virtual std::string GetSeatName(int chair) const = 0;
    // The table view repaints the information panel's rectangle.
    virtual void RedrawInfoPanel() {}
};

// What one counted automatic move led to.
enum class ForcedMove
{
    NotCounted,
    Counted,
    Warned,
    Delegated,
    AlreadyDelegated,
};

// One text line of the information panel, at its position in the table view.
struct InfoPanelLine
{
    int x;
    int y;
    std::string text;
};

class CTableState : public CSeatMap
{
public:
    static constexpr int kInfoPanelWidth = 180;
    static constexpr int kInfoPanelHeight = 60;
    static constexpr int kWarningSeconds = 10;

    explicit CTableState(CTableContext& context);

    GameStateInfo& GetRecord() { return m_current; }
    const GameStateInfo& GetRecord() const { return m_current; }
    const GameStateInfo& GetPreviousRecord() const { return m_previous; }
    // Keeps a whole copy of the current record as the previous hand's.
    void SavePreviousRecord() { m_previous = m_current; }
    // Replaces the whole record by a table status reply; only a record of exactly the
    // record's size is taken, otherwise false and nothing changes.
    bool LoadTableStatus(const uint8_t* bytes, size_t length);

    void SetFlags(int32_t flags) { m_current.status = flags; }
    int32_t ClearFlags(int32_t mask);
    int32_t GetFlags() const { return m_current.status; }
    bool IsIdle() const { return m_current.status == 0; }
    bool HasFlags(int32_t mask) const { return (m_current.status & mask) == mask; }
    bool IsWaitingJingong() const { return HasFlags(TS_WAITING_JINGONG); }
    bool IsWaitingHuangong() const { return HasFlags(TS_WAITING_HUANGONG); }
    bool IsWaitingBao() const { return HasFlags(TS_WAITING_BAO); }
    bool IsWaitingXuanHuangong() const { return HasFlags(TS_WAITING_XUANHUANGONG); }
    bool IsWaitingXuangong() const { return HasFlags(TS_WAITING_XUANGONG); }
    bool IsWaitingFengong() const { return HasFlags(TS_WAITING_FENGONG); }

    int32_t GetHandCounter() const { return m_current.handCounter; }
    int32_t GetBaseScore() const { return m_current.baseScore; }
    int32_t GetTurnChair() const { return m_current.turnChair; }
    int32_t GetFirstDealChair() const { return m_current.firstDealChair; }
    int32_t GetTurnTimeLimit() const { return m_current.turnTime; }
    int32_t GetForcedMoveLimit() const { return m_current.forcedMoveLimit; }
    int32_t GetDelegatedTurnTime() const { return m_current.delegatedTurnTime; }
    int32_t GetFlag4000() const { return m_current.anyFlag4000; }
    bool IsNewTrick() const { return m_current.trickPlays == 0; }
    int32_t GetLastPlayChair() const { return m_current.lastPlayChair; }
    // The thinking time of a phase: play and tribute payment have one, the others 0.
    int32_t GetPhaseTimeLimit(int32_t phase) const;

    // The banker; -1 ("no banker") for any value that is not one of the table's chairs.
    int GetBankerChair() const;
    // A chair's declaration state; -1 (not declared) for a value that is no chair.
    int32_t GetDeclaration(int chair) const;
    int32_t GetOwnDeclaration() const { return GetDeclaration(OwnChair()); }
    // A chair's pay and return states; 0 (nothing) for a value that is no chair.
    int32_t GetPayState(int chair) const;
    int32_t GetReturnState(int chair) const;
    // Writes of the tribute state; a value that is no chair changes nothing.
    void SetDeclaration(int chair, int32_t value);
    void SetPayState(int chair, int32_t value);
    void SetReturnState(int chair, int32_t value);
    // The chairs that still have to return tribute, in chair order.
    std::vector<int> GetChairsDueToReturn() const;

    // Takes over a start-of-hand record and restarts the count of automatic moves.
    void OnStartGameInfo(const StartInfo& start);
    // The same from the notification's bytes; false (nothing changes) when they are fewer
    // than the record.
    bool OnStartGameInfo(const uint8_t* bytes, size_t length);

    ForcedMove CountForcedMove();
    void ResetForcedMoves() { m_nForcedMoves = 0; }
    int GetForcedMoveCount() const { return m_nForcedMoves; }

    void SetInfoPanelVisible(int flag) { m_bInfoPanel = flag; }
    int IsInfoPanelVisible() const { return m_bInfoPanel; }
    void ShowInfoPanelWhenPlaying();
    void HideInfoPanel();
    void RedrawInfoPanel() { m_context.RedrawInfoPanel(); }
    // What DrawInfoPanel writes: nothing while the panel is hidden.
    std::vector<InfoPanelLine> GetInfoPanelLines() const;

private:
    CTableContext& m_context;
    GameStateInfo m_current;
    GameStateInfo m_previous;
    int m_nForcedMoves = 0;
    int m_bInfoPanel = 0;
};
