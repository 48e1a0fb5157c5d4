/*
 * Keeps what each screen seat shows, together with the turn clock, the status picture and the seat
 * effects, and works out where each is drawn. Game data comes by chair and the screen goes by
 * seat, so ChairToSeat and SeatToChair translate between them. Setters mostly store values without
 * asking for a repaint; the Place methods turn the stored state into pictures and positions when
 * the painter draws. Resync refreshes the marks and, in a running game, brings back the clock,
 * buttons and ready flags.
 */
#include "table/seat_panels.h"

#include "table/card_row.h"
#include "table/seat_layout.h"

#include <cstdio>

namespace
{
constexpr bool kSixSeats = CSeatMap::kSeats == 6;
constexpr uint8_t kNoTeam = 0xFF;

// The centre of extent inside space, from start.
int Centre(int start, int space, int extent)
{
    // An extent larger than the space sticks out on both sides: start 10, space 20 and extent 30
    // give 10 + (-10) / 2 = 5.
    return start + (space - extent) / 2;
}
} // namespace

namespace
{
// Every kind by the value of the seat-effect notification; the four-seat edition has only
// values 0 to 2: "daguo" and the two "zuoche".
constexpr SeatEffectKind kAllEffectKinds[] = {
    {SeatPicture::BigWin, 4, 2, 33}, {SeatPicture::SmallWin, 4, 2, 32},
    {SeatPicture::Ride, 5, 1, 35},   {SeatPicture::Ride, 5, 1, 36},
    {SeatPicture::Sweep, 2, 1, 34},
};

constexpr std::array<SeatEffectKind, CSeatPanels::kEffects> MakeEffectKinds()
{
    std::array<SeatEffectKind, CSeatPanels::kEffects> kinds{};
    int next = 0;
    for (int i = 0; i < 5; ++i)
    {
        // With four seats entries 0, 2 and 3 are kept and become effects 0, 1 and 2, with timers
        // 33, 35 and 36. The number of entries let through must equal kEffects, or next runs past
        // the array or leaves kinds with zero columns, by which PlaceEffect would divide.
        if (kSixSeats || i == 0 || i == 2 || i == 3)
            kinds[next++] = kAllEffectKinds[i];
    }
    return kinds;
}
} // namespace

// The index is the effect number and also indexes m_effects, so the order must follow the
// notification's values.
const std::array<SeatEffectKind, CSeatPanels::kEffects> CSeatPanels::kEffectKinds =
    MakeEffectKinds();

CSeatPanels::CSeatPanels(CSeatPainterContext& context) : CSeatMap(context), m_context(context) {}

void CSeatPanels::LoadSeats()
{
    for (int seat = 0; seat < kSeats; ++seat)
    {
        const int chair = SeatToChair(seat);
        m_panels[seat].name = IsChair(chair) ? m_context.GetPlayerName(chair) : std::string();
    }
}

void CSeatPanels::ResetPanels()
{
    for (SeatPanel& panel : m_panels)
    {
        panel.ready = 0;
        panel.highlight = 0;
    }
}

void CSeatPanels::SetAllReady(int value)
{
    for (SeatPanel& panel : m_panels)
        panel.ready = value;
}

bool CSeatPanels::AllReady() const
{
    for (const SeatPanel& panel : m_panels)
    {
        if (panel.ready == 0)
            return false;
    }
    return true;
}

void CSeatPanels::MarkReady(int chair)
{
    const int seat = ChairToSeat(chair);
    if (IsSeat(seat))
        m_panels[seat].ready = 1;
}

std::string CSeatPanels::GetSeatName(int seat) const
{
    return IsSeat(seat) ? m_panels[seat].name : std::string();
}

void CSeatPanels::OnStartOfHand()
{
    // The reset has to come first: it zeroes the ready flags that SetAllReady then sets to 1, and
    // it drops the last hand's highlight.
    ResetPanels();
    SetAllReady(1);
    m_context.StartTurnClock();
}

// Highlights the seats on the first player's team. With four seats, teams 0, 1, 0, 1 by chair and
// first chair 2, chairs 0 and 2 are highlighted and 1 and 3 are not. The flag is written in both
// cases, so an old highlight goes out.
void CSeatPanels::SetFirstChairSide(const std::array<uint8_t, kSeats>& teams)
{
    const int first = State().GetRecord().firstPlayChair;
    const bool allAlike = teams[0] == teams[1] && teams[1] == teams[2] && teams[2] == teams[3];
    for (int chair = 0; chair < kSeats; ++chair)
    {
        const int seat = ChairToSeat(chair);
        if (!IsSeat(seat))
            continue;
        // A first chair outside the table highlights nobody.
        m_panels[seat].highlight =
            !allAlike && IsChair(first) && teams[chair] != kNoTeam && teams[chair] == teams[first];
    }
}

void CSeatPanels::SetDelegationMark(int seat, int value)
{
    if (IsSeat(seat))
        m_marks[seat] = value;
}

// Sets three fields only; maySound, leads, active and delegated keep their last values, unlike in
// StartTurn.
void CSeatPanels::StartClock(int seat)
{
    m_clock.visible = 1;
    m_clock.seat = seat;
    m_clock.seconds = ThinkingTime();
}

void CSeatPanels::StartTurn(int seat, int seconds)
{
    // Clearing first also drops the delegated flag, which nothing below sets again.
    ClearClock();
    m_clock.seat = seat;
    m_clock.seconds = seconds;
    m_clock.visible = 1;
    m_clock.maySound = 1;
    m_clock.leads = 1;
    m_clock.active = 0;
}

void CSeatPanels::StartFirstTurn()
{
    m_clock.seconds = 0;
    RepaintClockArea(kOwnSeat);
    m_clock.active = 1;
    m_clock.visible = 1;
    m_clock.maySound = 1;
    m_clock.seat = ChairToSeat(State().GetRecord().firstPlayChair);
    m_clock.seconds = ThinkingTime();
    m_clock.leads = 1;
    m_context.StartTurnClock();
}

int CSeatPanels::Tick()
{
    if (m_clock.seconds > 0)
        --m_clock.seconds;
    return m_clock.seconds;
}

TableRect CSeatPanels::GetPanelRect(int seat) const
{
    return IsSeat(seat) ? m_context.GetLayoutRect(LayoutKey(LayoutKind::SeatPanel, seat).c_str())
                        : TableRect();
}

TableRect CSeatPanels::GetClockRect(int seat) const
{
    return IsSeat(seat) ? m_context.GetLayoutRect(LayoutKey(LayoutKind::Marker, seat).c_str())
                        : TableRect();
}

void CSeatPanels::EraseStatus()
{
    // The status goes first, so that PlaceStatus returns false during the repaint. m_statusRect
    // keeps the last drawn place, which is the area to repaint.
    ClearStatus();
    RepaintRect(m_statusRect);
}

void CSeatPanels::SetEffect(int effect, int seat)
{
    if (effect < 0 || effect >= kEffects)
        return;
    // A running effect moves to the new seat and starts over. This only stores values; starting
    // the timer that kEffectKinds names is left to the caller.
    m_effects[effect].seat = seat;
    m_effects[effect].counter = 0;
}

// The effects share one cell size, that of the BigWin picture cut into 4 by 2: a picture of 400 by
// 200 gives 100 by 100. For the own seat with a hand area ending at 600, the top is then 600 - 5 -
// 100 = 495. A negative seat is placed as if at the top.
TableRect CSeatPanels::GetEffectRect(int seat) const
{
    const TableSize picture = GetPictureSize(SeatPicture::BigWin);
    const int width = picture.width / 4;
    const int height = picture.height / 2;
    const TableRect area = m_context.GetHandArea(seat);
    const int middleX = Centre(area.left, area.Width(), width);
    const int middleY = Centre(area.top, area.Height(), height);
    if (seat == kOwnSeat)
        return TableRect::At(middleX, area.bottom - kEffectInset - height, width, height);
    const SeatSide side = seat < 0 ? SeatSide::Top : SideOfSeat(seat);
    if (side == SeatSide::Left)
        return TableRect::At(area.left, middleY, width, height);
    if (side == SeatSide::Right)
        return TableRect::At(area.right - kEffectInset - width, middleY, width, height);
    return TableRect::At(middleX, area.top + kEffectInset, width, height);
}

void CSeatPanels::StopEffects()
{
    for (int effect = 0; effect < kEffects; ++effect)
    {
        SeatEffect& running = m_effects[effect];
        if (running.seat < 0)
            continue;
        // Kept aside because both repaints need the seat after it is reset to -1.
        const int seat = running.seat;
        m_context.StopTimer(kEffectKinds[effect].timer);
        // Gone before the repaint, so that the repaint draws the place without it.
        running.seat = -1;
        running.counter = 0;
        RepaintRect(GetEffectRect(seat));
        m_context.RepaintPlayedArea(seat);
    }
}

void CSeatPanels::Resync()
{
    const CTableState& state = State();
    const GameStateInfo& record = state.GetRecord();
    const int turnSeat = ChairToSeat(state.GetTurnChair());
    for (int chair = 0; chair < kSeats; ++chair)
        SetDelegationMark(ChairToSeat(chair), record.delegation[chair]);
    if (state.IsIdle())
        return;

    const bool ownTurn = turnSeat == kOwnSeat && !m_context.IsLooker();
    // The order is the priority: the first flag found set decides the status picture and the
    // buttons.
    const int32_t choosing[] = {TS_WAITING_BAO, TS_WAITING_FENGONG, TS_WAITING_XUANHUANGONG,
                                TS_WAITING_XUANGONG};
    int32_t phase = 0;
    for (int32_t candidate : choosing)
    {
        if (state.HasFlags(candidate))
        {
            phase = candidate;
            break;
        }
    }
    if (phase != 0)
    {
        m_context.StartChooserClock(turnSeat, ThinkingTime());
        if (phase == TS_WAITING_BAO)
            SetStatusDeclare();
        else if (phase == TS_WAITING_FENGONG)
            SetStatusSplit();
        else if (phase == TS_WAITING_XUANHUANGONG)
            SetStatusReturn();
        else
            SetStatusPay();
        if (ownTurn)
        {
            if (phase == TS_WAITING_BAO)
            {
                bool shou = false;
                for (int chair = 0; chair < kSeats; ++chair)
                    shou = shou || state.GetDeclaration(chair) == kDeclaredShou;
                m_context.ShowDeclareButtons(shou);
            }
            else if (phase == TS_WAITING_FENGONG)
                m_context.ShowSplitButton();
            else
                m_context.ShowChooseButtons(phase);
        }
    }
    else if (state.IsWaitingHuangong() && state.GetReturnState(OwnChair()) == kTributeDue)
    {
        // Reached only when none of the four phases above is set and the own chair still owes its
        // return. The clock goes to the own seat, whoever has the turn.
        m_context.StartChooserClock(kOwnSeat, ThinkingTime());
        m_context.ShowReturnButton();
    }

    if (state.HasFlags(TS_WAITING_THROW))
    {
        // The mark comes from the loop above, so that loop has to run first. Only the value 1
        // counts as delegated; the clock then gets the delegated time, otherwise its seconds stay
        // as they are.
        m_clock.delegated = m_marks[kOwnSeat] == 1;
        if (m_clock.delegated)
            m_clock.seconds = state.GetDelegatedTurnTime();
        m_context.ShowSmallButtons();
    }
    SetAllReady(1);
}

// A seat holding 27 cards gives the name followed by (27); with no cards the name stands alone.
std::string CSeatPanels::MakeNameLine(int seat) const
{
    if (!IsSeat(seat))
        return std::string();
    const std::string& name = m_panels[seat].name;
    const int held = m_context.CountPresent(seat);
    if (held <= 0)
        return name;
    return name + "(" + std::to_string(held) + ")";
}

NameDirection CSeatPanels::NameDirectionOf(int seat)
{
    // Names run down the left column, up the right one and across elsewhere.
    if (seat < 0)
        return NameDirection::Across;
    switch (SideOfSeat(seat))
    {
    case SeatSide::Left:
        return NameDirection::Down;
    case SeatSide::Right:
        return NameDirection::Up;
    case SeatSide::Top:
    case SeatSide::Own:
        break;
    }
    return NameDirection::Across;
}

TablePoint CSeatPanels::PlaceName(int seat, const TableSize& extent) const
{
    const TableRect panel = GetPanelRect(seat);
    switch (NameDirectionOf(seat))
    {
    case NameDirection::Down:
        // Turned a quarter clockwise: the line runs down from its origin, its height to the
        // left of it.
        return TablePoint{panel.left + (panel.Width() + extent.height) / 2,
                          Centre(panel.top, panel.Height(), extent.width)};
    // The same sizes give x = left + 10 and y = top + (200 + 100) / 2 = top + 150, from where the
    // line runs up to top + 50.
    case NameDirection::Up:
        // Turned a quarter anticlockwise: the line runs up, its height to the right.
        return TablePoint{Centre(panel.left, panel.Width(), extent.height),
                          panel.top + (panel.Height() + extent.width) / 2};
    case NameDirection::Across:
        break;
    }
    return TablePoint{Centre(panel.left, panel.Width(), extent.width),
                      Centre(panel.top, panel.Height(), extent.height)};
}

void CSeatPanels::SetNameLine(int seat, const std::string& line, const TablePoint& position)
{
    if (!IsSeat(seat))
        return;
    m_panels[seat].nameLine = line;
    m_panels[seat].namePosition = position;
}

SeatMarkPlacement CSeatPanels::PlaceSeatMark(int seat) const
{
    SeatMarkPlacement placement;
    if (m_context.IsLooker() || GetDelegationMark(seat) == 0)
        return placement;
    placement.shown = true;
    if (seat == kOwnSeat)
    {
        placement.picture = SeatPicture::OwnDelegationMark;
        const TableSize size = GetPictureSize(placement.picture);
        const TableRect played =
            m_context.GetLayoutRect(LayoutKey(LayoutKind::Played, seat).c_str());
        placement.rect = TableRect::At(Centre(played.left, played.Width(), size.width),
                                       played.top - size.height, size.width, size.height);
        return placement;
    }
    placement.picture = SeatPicture::DelegationMark;
    const TableSize size = GetPictureSize(placement.picture);
    const TableRect panel = GetPanelRect(seat);
    const TablePoint belowLeft{panel.left, panel.bottom};
    const TablePoint aboveLeft{panel.left, panel.top - size.height};
    const TablePoint rightOfTop{panel.right, panel.top};
    TablePoint at = belowLeft;
    // The corner depends on the edition's seat numbering: seat 1 has its mark above the panel with
    // six seats but to the right of it with four. A seat that no branch names keeps belowLeft.
    if (kSixSeats)
    {
        if (seat == 1 || seat == 3)
            at = aboveLeft;
        else if (seat == 2)
            at = rightOfTop;
        else if (seat == 4)
            at = TablePoint{panel.right - size.width, panel.bottom};
    }
    else if (seat == 1)
        at = rightOfTop;
    else if (seat == 2)
        at = aboveLeft;
    placement.rect = TableRect::At(at.x, at.y, size.width, size.height);
    return placement;
}

std::array<ClockDigit, 2> CSeatPanels::PlaceClockDigits() const
{
    std::array<ClockDigit, 2> digits;
    if (!m_clock.visible)
        return digits;
    char text[16];
    // Seven seconds give "07", with source offsets 0 and 7 * 13 = 91. From 100 on the text is
    // longer, and only its first two digits are drawn.
    std::snprintf(text, sizeof text, "%02d", m_clock.seconds);
    const TableRect clock = GetClockRect(m_clock.seat);
    for (int i = 0; i < 2; ++i)
    {
        // Only digits are in the picture; anything else draws nothing.
        if (text[i] < '0' || text[i] > '9')
            continue;
        digits[i].shown = true;
        digits[i].source =
            TableRect::At((text[i] - '0') * kDigitWidth, 0, kDigitWidth, kDigitHeight);
        digits[i].target = TablePoint{clock.left + i * kSecondDigitOffset, clock.top};
    }
    return digits;
}

SeatPicture CSeatPanels::StatusPicture(SeatStatus status)
{
    switch (status)
    {
    case SeatStatus::Pay:
        return SeatPicture::WaitPay;
    case SeatStatus::Return:
        return SeatPicture::WaitReturn;
    case SeatStatus::Split:
        return SeatPicture::WaitSplit;
    case SeatStatus::Declare:
    case SeatStatus::None:
        break;
    }
    // None lands here too, so PlaceStatus tests for it before asking.
    return SeatPicture::WaitDeclare;
}

bool CSeatPanels::PlaceStatus(SeatPicture& picture, TableRect& rect)
{
    if (m_status == SeatStatus::None)
        return false;
    picture = StatusPicture(m_status);
    const TableSize size = GetPictureSize(picture);
    if (size.width <= 0 || size.height <= 0)
        return false;
    rect = TableRect::At((GetViewWidth() - size.width) / 2, (GetViewHeight() - size.height) / 2,
                         size.width, size.height);
    // Stored only when there is something to draw, so EraseStatus and RepaintStatus still cover
    // the last place after a call that returned false.
    m_statusRect = rect;
    return true;
}

EffectPlacement CSeatPanels::PlaceEffect(int effect) const
{
    EffectPlacement placement;
    if (effect < 0 || effect >= kEffects || m_effects[effect].seat < 0)
        return placement;
    const SeatEffectKind& kind = kEffectKinds[effect];
    const TableSize size = GetPictureSize(kind.picture);
    if (size.width <= 0 || size.height <= 0)
        return placement;
    const int frames = kind.columns * kind.rows;
    // The counter may run past the last frame. For a 4 by 2 grid in a 400 by 200 picture, counter
    // 13 gives frame 13 % 8 = 5, so column 1 and row 1, and the source starts at 100, 100.
    const int frame = m_effects[effect].counter % frames;
    const int width = size.width / kind.columns;
    const int height = size.height / kind.rows;
    placement.shown = true;
    placement.picture = kind.picture;
    placement.source =
        TableRect::At(frame % kind.columns * width, frame / kind.columns * height, width, height);
    const TableRect rect = GetEffectRect(m_effects[effect].seat);
    placement.target = TablePoint{rect.left, rect.top};
    return placement;
}
