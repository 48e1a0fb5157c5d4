#pragma once
// What the card board asks of the table view and, through it, of the application, the seat
// painter, the layout template and the connection. The table view implements it.
#include "table/card_row.h"

#include <string>
#include <vector>

// The table view's timer that passes automatically.
constexpr int TIMER_AUTO_PASS = 8;

// One element a repaint draws after the table background, in order.
enum class BoardPaint
{
    Hand,        // a seat's hand row at its hand area's origin (seat)
    HandCard,    // one card of a hand row (seat, slot, kind)
    Played,      // a seat's played row, with its pass mark where the edition draws it (seat)
    PassMark,    // a seat's pass mark alone (seat)
    Deck,        // the whole deck spread
    DeckCard,    // one card of the spread as a small back (index)
    FlipCard,    // the flip card, drawn only while present
    OfflineMark, // a seat's disconnected mark (seat)
    SeatPanel,   // the seat painter's panel of a seat (seat)
    InfoPanel,   // the game state's information panel
};

struct PaintItem
{
    BoardPaint what;
    int seat = -1; // or the deck card's index
    int slot = -1;
    CardKind kind = CardKind::Full;
    bool operator==(const PaintItem& o) const
    {
        return what == o.what && seat == o.seat && slot == o.slot &&
               (what != BoardPaint::HandCard || kind == o.kind);
    }
};

using PaintPlan = std::vector<PaintItem>;

class CCardBoardHost
{
public:
    virtual ~CCardBoardHost() = default;

    // The layout template's rectangle of a placeholder key ("110" ...); false without one.
    virtual bool GetLayoutRect(const char* key, TableRect& rect) const = 0;
    // Compact seats draw their hidden cards 2 pixels apart; the view keeps the spacing and
    // positions the seat's row again (CCardBoard::PositionSeatRow).
    virtual void SetSeatCompact(int seat, bool compact) = 0;
    // The view lays out its template again.
    virtual void LayoutTemplate() = 0;

    // Double-buffered repaint of rect: the table background, then the plan in order.
    virtual void PaintBoard(const TableRect& rect, const PaintPlan& plan) = 0;
    // The plan drawn straight onto the window, without background.
    virtual void PaintNow(const PaintPlan& plan) = 0;

    // Timers of the view's window: the id set, or 0.
    virtual int SetViewTimer(int id, int milliseconds) = 0;
    virtual void KillViewTimer(int id) = 0;
    // The pass kind the automatic-pass timer acts on.
    virtual void SetPassKind(int kind) = 0;
    // The screen seat the turn clock stands at, -1 when none; whether the turn leads a trick.
    virtual int GetClockSeat() const = 0;
    virtual bool IsLeadTurn() const = 0;
    virtual void RestartTurnClock(int seat, int seconds, bool leads) = 0;
    virtual void ShowPlayButtons(bool show) = 0;

    // The seat painter: a seat's delegation mark cleared, the per-chair marks and scores
    // taken again from the game state; the level text refreshed.
    virtual void ClearDelegationMark(int seat) = 0;
    virtual void RefreshSeatMarks() = 0;
    virtual void RefreshSeatScores() = 0;
    virtual void RefreshLevelText() = 0;

    // The application: sounds through its mute gate, options, chat and names.
    virtual void PlaySound(int soundId, int flags) = 0;
    virtual int GetSortFlag() const = 0;
    // Stores the GAMESET option SortFlag in the settings file.
    virtual void SetSortFlag(int mode) = 0;
    virtual bool IsSelectSame() const = 0;
    virtual void AppendChatText(const char* markup) = 0;
    virtual std::string GetSeatDisplayName(int chair) const = 0;

    // REQ_DEALOK, sent without waiting.
    virtual void SendDealOk() = 0;
};
