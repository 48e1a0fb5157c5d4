#pragma once
// What the seat painter keeps and places, apart from any window: one panel per screen seat
// (name, card count, ready and highlight), the delegation marks, the turn clock, the status
// picture of a waiting phase and the short seat effects.
#include "table/seat_map.h"
#include "table/table_rect.h"
#include "table/table_state.h"

#include <array>
#include <cstdint>
#include <string>

// The pictures the painter draws: the program's digits and delegation marks, and the skin's
// status pictures and seat effects.
enum class SeatPicture
{
    Digits,
    OwnDelegationMark,
    DelegationMark,
    WaitPay,     // "waitjg"
    WaitReturn,  // "waithg"
    WaitDeclare, // "waitbdbs"
    WaitSplit,   // "waitfg"
    SmallWin,    // "xiaoguo"
    BigWin,      // "daguo"
    Ride,        // "zuoche"
    Sweep,       // "dapiro", six seats only
};

// The status picture shown in the middle of the table; at most one at a time.
enum class SeatStatus
{
    None,
    Pay,
    Return,
    Declare,
    Split,
};

// How a seat's name line runs.
enum class NameDirection
{
    Across,
    Down, // the left seats
    Up,   // the right seats
};

// What the painter asks of the table view and, through it, of the game state, the seat
// layout template and the card board.
class CSeatPainterContext : public CSeatContext
{
public:
    virtual bool IsLooker() const = 0;
    // The name of the room record's player in a chair; empty without one.
    virtual std::string GetPlayerName(int chair) const = 0;
    virtual const CTableState& GetTableState() const = 0;
    // The current rectangle of the layout template's placeholder of that key ("100", "130").
    virtual TableRect GetLayoutRect(const char* key) const = 0;
    // The card board: the cards a seat's hand holds, and the area of that hand.
    virtual int CountPresent(int seat) const = 0;
    virtual TableRect GetHandArea(int seat) const = 0;

    // The table view's turn-clock timer.
    virtual void StartTurnClock() {}
    // A timer of the table view, by id.
    virtual void StopTimer(unsigned id) { (void)id; }
    // The card board repaints a seat's played area.
    virtual void RepaintPlayedArea(int seat) { (void)seat; }
    // The choosing phases' clock: active, visible, audible, leading, and the turn clock runs.
    virtual void StartChooserClock(int seat, int seconds)
    {
        (void)seat;
        (void)seconds;
    }
    // The own seat's buttons of a running phase: the declaration buttons (the "爆收" one
    // disabled), the split button, the choose buttons, the return button, the small buttons
    // of card play.
    virtual void ShowDeclareButtons(bool shouDisabled) { (void)shouDisabled; }
    virtual void ShowSplitButton() {}
    virtual void ShowChooseButtons(int32_t phase) { (void)phase; }
    virtual void ShowReturnButton() {}
    virtual void ShowSmallButtons() {}
};

// The turn clock's header, cleared together.
struct ClockHeader
{
    int seconds = 0;
    int seat = 0;
    int visible = 0;
    int maySound = 0;
    int leads = 0;
    int active = 0;
    int delegated = 0;
};

struct SeatPanel
{
    std::string name;
    std::string nameLine;
    TablePoint namePosition;
    int ready = 0;
    int highlight = 0;
};

struct SeatEffect
{
    int seat = -1;
    int counter = 0;
};

// One kind of seat effect: its picture, the frames' grid in it and the view's timer.
struct SeatEffectKind
{
    SeatPicture picture;
    int columns;
    int rows;
    unsigned timer;
};

// Where a delegation mark goes, when one is shown.
struct SeatMarkPlacement
{
    bool shown = false;
    SeatPicture picture = SeatPicture::DelegationMark;
    TableRect rect;
};

// The clock's two digits: where each is taken from the digits picture and where it goes.
struct ClockDigit
{
    bool shown = false;
    TableRect source;
    TablePoint target;
};

struct EffectPlacement
{
    bool shown = false;
    SeatPicture picture = SeatPicture::BigWin;
    TableRect source;
    TablePoint target;
};

class CSeatPanels : public CSeatMap
{
public:
    static constexpr int kEffects = kSeats == 6 ? 5 : 3;
    static constexpr int kDigitWidth = 13;
    static constexpr int kDigitHeight = 23;
    static constexpr int kSecondDigitOffset = 14;
    static constexpr TableSize kClockCopy = {30, 24};
    static constexpr int kEffectInset = 5;
    static const std::array<SeatEffectKind, kEffects> kEffectKinds;

    explicit CSeatPanels(CSeatPainterContext& context);
    ~CSeatPanels() override = default;

    // Seats and panels.
    void LoadSeats();
    void ResetPanels();
    void SetAllReady(int value);
    // Whether every panel is ready.
    bool AllReady() const;
    void MarkReady(int chair);
    std::string GetSeatName(int seat) const;
    void OnStartOfHand();
    // The team byte of each chair record.
    void SetFirstChairSide(const std::array<uint8_t, kSeats>& teams);
    const SeatPanel& GetPanel(int seat) const { return m_panels.at(seat); }

    // Delegation marks by screen seat.
    int GetDelegationMark(int seat) const { return IsSeat(seat) ? m_marks[seat] : 0; }
    void SetDelegationMark(int seat, int value);
    void ClearDelegationMarks() { m_marks.fill(0); }

    // Clock.
    void ClearClock() { m_clock = ClockHeader(); }
    void StartClock(int seat);
    void StartTurn(int seat, int seconds);
    void StartFirstTurn();
    void SetSecondsLeft(int seconds) { m_clock.seconds = seconds; }
    // One second off while any is left; the seconds left.
    int Tick();
    void SetLeads(int flag) { m_clock.leads = flag; }
    void SetDelegated(int flag) { m_clock.delegated = flag; }
    void SetVisible(int flag) { m_clock.visible = flag; }
    void SetActive(int flag) { m_clock.active = flag; }
    void SetMaySound(int flag) { m_clock.maySound = flag; }
    int GetClockSeat() const { return m_clock.seat; }
    const ClockHeader& GetClock() const { return m_clock; }
    TableRect GetClockRect(int seat) const;

    // Status picture.
    void SetStatusPay() { m_status = SeatStatus::Pay; }
    void SetStatusReturn() { m_status = SeatStatus::Return; }
    void SetStatusDeclare() { m_status = SeatStatus::Declare; }
    void SetStatusSplit() { m_status = SeatStatus::Split; }
    void ClearStatus() { m_status = SeatStatus::None; }
    SeatStatus GetStatus() const { return m_status; }
    // Clears the status and repaints where it was drawn.
    void EraseStatus();
    void RepaintStatus() { RepaintRect(m_statusRect); }
    const TableRect& GetStatusRect() const { return m_statusRect; }

    // Seat effects.
    // Puts an effect on a seat from its first frame; a value that is no effect does nothing.
    void SetEffect(int effect, int seat);
    const SeatEffect& GetEffect(int effect) const { return m_effects.at(effect); }
    SeatEffect& GetEffect(int effect) { return m_effects.at(effect); }
    TableRect GetEffectRect(int seat) const;
    void StopEffects();

    // After a table status reply or on entering a running game.
    void Resync();

    // Geometry and what is drawn where.
    TableRect GetPanelRect(int seat) const;
    std::string MakeNameLine(int seat) const;
    static NameDirection NameDirectionOf(int seat);
    // The name line's position, centred in the panel (along it for the turned seats), for a
    // line of that extent as the font measures it unturned.
    TablePoint PlaceName(int seat, const TableSize& extent) const;
    // Keeps the name line and its position that the drawing computed.
    void SetNameLine(int seat, const std::string& line, const TablePoint& position);
    SeatMarkPlacement PlaceSeatMark(int seat) const;
    std::array<ClockDigit, 2> PlaceClockDigits() const;
    // The status picture to draw and its rectangle, centred in the view; remembers the
    // rectangle. Nothing without a status or when its picture is missing.
    bool PlaceStatus(SeatPicture& picture, TableRect& rect);
    EffectPlacement PlaceEffect(int effect) const;
    static SeatPicture StatusPicture(SeatStatus status);

    // The sizes of the pictures; an empty size for a missing one.
    virtual TableSize GetPictureSize(SeatPicture picture) const
    {
        (void)picture;
        return TableSize();
    }
    // Repaints through off-screen bitmaps; the window side fills them in.
    virtual void RepaintPanel(int seat) { (void)seat; }
    virtual void RepaintClock() {}
    virtual void RepaintClockArea(int seat) { (void)seat; }
    virtual void RepaintRect(const TableRect& rect) { (void)rect; }

protected:
    CSeatPainterContext& Context() const { return m_context; }
    const CTableState& State() const { return m_context.GetTableState(); }
    int ThinkingTime() const { return State().GetPhaseTimeLimit(TS_WAITING_THROW); }

private:
    CSeatPainterContext& m_context;
    ClockHeader m_clock;
    std::array<SeatPanel, kSeats> m_panels;
    std::array<int, kSeats> m_marks{};
    SeatStatus m_status = SeatStatus::None;
    TableRect m_statusRect;
    std::array<SeatEffect, kEffects> m_effects;
};
