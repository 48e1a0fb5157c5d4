/*
 * Checks the state and the geometry behind the seat panels without drawing: names, ready and team
 * marks, the turn clock, delegation marks, effects, the status picture and the resync with a
 * loaded game state. The tests set up the context, call CTestPanels and then read its fields, the
 * placings it returns and the recorded calls and repaints. Game states are built as raw bytes at
 * the offsets below and loaded before the panels use them. Names, readiness and teams go by chair,
 * but marks, clocks and effects by seat, so ChairToSeat links the two.
 */
#include "seat_panels_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int kOwn = kSix ? 5 : 3;
// Offsets of the game state record, from the record's table.
constexpr size_t kTurnChair = 16;
constexpr size_t kStatus = 20;
constexpr size_t kFirstPlayChair = 28;
constexpr size_t kTurnTime = 36;
constexpr size_t kDelegatedTime = 44;
// Chair n's flag is the single byte at this offset plus n; a declaration takes four bytes per
// chair instead.
constexpr size_t kDelegation = kSix ? 964 : 980;
constexpr size_t kDeclaration = kSix ? 1020 : 1016;
constexpr size_t kReturnState = kSix ? 1068 : 1048;

class SeatPanelsTest : public ::testing::Test
{
protected:
    // A failed assertion here returns from this helper only; the calling test goes on.
    void Load(const CBytes& bytes)
    {
        ASSERT_TRUE(m_context.m_state.LoadTableStatus(bytes.Get().data(), bytes.Get().size()));
    }

    CTestPainterContext m_context;
    CTestPanels m_panels{m_context};
};

TEST_F(SeatPanelsTest, SeatsTakeTheNamesOfTheChairsAfterTheOwnChair)
{
    m_context.m_table.m_nChair = 2;
    for (int chair = 0; chair < kChairs; ++chair)
        m_context.m_names[chair] = "chair" + std::to_string(chair);
    m_context.m_names.erase(0);
    m_panels.LoadSeats();
    for (int seat = 0; seat < kChairs; ++seat)
    {
        // The seat mapping run backwards: with six chairs seat 3 is chair (2 + 3 + 1) % 6 = 0, and
        // with four chairs seat 1 is chair 0.
        const int chair = (2 + seat + 1) % kChairs;
        EXPECT_EQ(m_panels.GetSeatName(seat), chair == 0 ? "" : "chair" + std::to_string(chair))
            << "seat " << seat;
    }
    EXPECT_EQ(m_panels.GetSeatName(kOwn), "chair2");
    EXPECT_EQ(m_panels.GetSeatName(kChairs), "");
}

TEST_F(SeatPanelsTest, TheNameLineCountsTheCardsHeld)
{
    m_context.m_names[0] = "王五";
    m_panels.LoadSeats();
    // Names are kept by chair and card counts by seat, so the seat has to be looked up first.
    const int seat = m_panels.ChairToSeat(0);
    m_context.m_held[seat] = 12;
    EXPECT_EQ(m_panels.MakeNameLine(seat), "王五(12)");
    m_context.m_held[seat] = 0;
    EXPECT_EQ(m_panels.MakeNameLine(seat), "王五");
}

TEST_F(SeatPanelsTest, ReadyUntilTheNextHandClearsThePanels)
{
    m_panels.MarkReady(1);
    EXPECT_EQ(m_panels.GetPanel(m_panels.ChairToSeat(1)).ready, 1);
    EXPECT_EQ(m_panels.GetPanel(m_panels.ChairToSeat(2)).ready, 0);
    m_panels.MarkReady(-1);
    m_panels.MarkReady(kChairs);
    EXPECT_FALSE(m_panels.AllReady());

    m_panels.ResetPanels();
    EXPECT_EQ(m_panels.GetPanel(m_panels.ChairToSeat(1)).ready, 0);

    // Starting a hand marks everyone ready and asks once for the turn clock; the list also shows
    // that marking and resetting asked for nothing.
    m_panels.OnStartOfHand();
    EXPECT_TRUE(m_panels.AllReady());
    EXPECT_EQ(m_context.m_calls, std::vector<std::string>{"clock"});
}

TEST_F(SeatPanelsTest, TheFirstChairsTeamIsHighlighted)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> teams;
        int first;
        std::vector<int> highlighted; // by chair
    };
    // A chair is highlighted when its team equals the first chair's. Three things prevent it: team
    // 255, which is no team; a first chair outside the table; and the first four chairs having the
    // same team, which turns the highlight off for the whole table. So {1, 1, 1, 1, 0, 0} with
    // chair 4 first highlights nobody, although chairs 4 and 5 share a team.
    const std::vector<Case> cases = kSix ? std::vector<Case>{
        {"teams by parity, chair 1 first", {0, 1, 0, 1, 0, 1}, 1, {0, 1, 0, 1, 0, 1}},
        {"chair 4 first", {0, 1, 0, 1, 0, 1}, 4, {1, 0, 1, 0, 1, 0}},
        {"no team is never highlighted", {0, 1, 0, 1, 255, 1}, 1, {0, 1, 0, 1, 0, 1}},
        {"the first four alike", {1, 1, 1, 1, 0, 0}, 4, {0, 0, 0, 0, 0, 0}},
        {"a first chair outside the table", {0, 1, 0, 1, 0, 1}, 9, {0, 0, 0, 0, 0, 0}},
    } : std::vector<Case>{
        {"teams by parity, chair 1 first", {0, 1, 0, 1}, 1, {0, 1, 0, 1}},
        {"chair 2 first", {0, 1, 0, 1}, 2, {1, 0, 1, 0}},
        {"no team is never highlighted", {0, 1, 255, 1}, 0, {1, 0, 0, 0}},
        {"all alike", {1, 1, 1, 1}, 0, {0, 0, 0, 0}},
        {"a first chair outside the table", {0, 1, 0, 1}, -1, {0, 0, 0, 0}},
    };
    m_context.m_table.m_nChair = 1;
    for (const Case& c : cases)
    {
        // The same panels go through the cases in turn, so a call must also clear the highlights
        // of the case before.
        m_context.m_state.GetRecord().firstPlayChair = c.first;
        std::array<uint8_t, kChairs> teams{};
        std::copy(c.teams.begin(), c.teams.end(), teams.begin());
        m_panels.SetFirstChairSide(teams);
        for (int chair = 0; chair < kChairs; ++chair)
            EXPECT_EQ(m_panels.GetPanel(m_panels.ChairToSeat(chair)).highlight,
                      c.highlighted[chair])
                << c.what << ", chair " << chair;
    }
}

TEST_F(SeatPanelsTest, StartTurnClearsTheHeaderAndLeavesTheClockInactive)
{
    // Both flags are set first so that the zeros below show that StartTurn cleared them.
    m_panels.SetDelegated(1);
    m_panels.SetActive(1);
    m_panels.StartTurn(2, 15);
    const ClockHeader& clock = m_panels.GetClock();
    EXPECT_EQ(clock.seat, 2);
    EXPECT_EQ(clock.seconds, 15);
    EXPECT_EQ(clock.visible, 1);
    EXPECT_EQ(clock.maySound, 1);
    EXPECT_EQ(clock.leads, 1);
    EXPECT_EQ(clock.active, 0);
    EXPECT_EQ(clock.delegated, 0);
}

TEST_F(SeatPanelsTest, TheFirstTurnRunsOnTheFirstChairsSeatWithTheThinkingTime)
{
    CBytes bytes(kStateSize);
    bytes.Int(kFirstPlayChair, 3).Int(kTurnTime, 18);
    Load(bytes);
    m_context.m_table.m_nChair = 0;
    // Nine is neither the thinking time in the record nor 0, so the 18 below must come from the
    // record and the 0 in the repaint from a reset.
    m_panels.SetSecondsLeft(9);
    m_panels.StartFirstTurn();
    const ClockHeader& clock = m_panels.GetClock();
    EXPECT_EQ(clock.seat, m_panels.ChairToSeat(3));
    EXPECT_EQ(clock.seconds, 18);
    EXPECT_EQ(clock.active, 1);
    EXPECT_EQ(clock.leads, 1);
    // The own seat's clock area is repainted with no seconds before the clock moves.
    const std::string ownArea = "clock area " + std::to_string(kOwn) + " at 0";
    EXPECT_EQ(m_context.m_calls, (std::vector<std::string>{ownArea, "clock"}));

    m_panels.StartClock(1);
    EXPECT_EQ(m_panels.GetClockSeat(), 1);
    EXPECT_EQ(m_panels.GetClock().seconds, 18);
}

TEST_F(SeatPanelsTest, TheClockShowsTwoDigitsAndZeroZeroAtTheLastTick)
{
    m_panels.StartTurn(1, 2);
    const TableRect clock = m_panels.GetClockRect(1);
    EXPECT_EQ(m_panels.Tick(), 1);
    EXPECT_EQ(m_panels.Tick(), 0);
    EXPECT_EQ(m_panels.Tick(), 0);
    std::array<ClockDigit, 2> digits = m_panels.PlaceClockDigits();
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(digits[i].shown);
        EXPECT_EQ(digits[i].source, TableRect::At(0, 0, 13, 23));
        // The digits are 13 wide and stand 14 apart: with the clock at x = 10 they go to 10 and
        // 24.
        EXPECT_EQ(digits[i].target, (TablePoint{clock.left + 14 * i, clock.top}));
    }
    m_panels.SetSecondsLeft(47);
    digits = m_panels.PlaceClockDigits();
    EXPECT_EQ(digits[0].source.left, 4 * 13);
    EXPECT_EQ(digits[1].source.left, 7 * 13);
    // A value the picture cannot show draws nothing of it.
    m_panels.SetSecondsLeft(-5);
    digits = m_panels.PlaceClockDigits();
    EXPECT_FALSE(digits[0].shown);
    EXPECT_TRUE(digits[1].shown);
    m_panels.SetVisible(0);
    digits = m_panels.PlaceClockDigits();
    EXPECT_FALSE(digits[0].shown || digits[1].shown);
}

TEST_F(SeatPanelsTest, TheSideSeatsNamesAreTurnedAndCentredAlongThePanel)
{
    const std::vector<NameDirection> expected =
        kSix ? std::vector<NameDirection>{NameDirection::Down,   NameDirection::Down,
                                          NameDirection::Across, NameDirection::Up,
                                          NameDirection::Up,     NameDirection::Across}
             : std::vector<NameDirection>{NameDirection::Down, NameDirection::Across,
                                          NameDirection::Up, NameDirection::Across};
    const TableSize extent{60, 16};
    for (int seat = 0; seat < kChairs; ++seat)
    {
        EXPECT_EQ(CSeatPanels::NameDirectionOf(seat), expected[seat]) << "seat " << seat;
        const TableRect panel = m_panels.GetPanelRect(seat);
        const TablePoint at = m_panels.PlaceName(seat, extent);
        // The middle of the drawn line is the middle of the panel.
        TablePoint middle{at.x + extent.width / 2, at.y + extent.height / 2};
        // The returned point is the start of the line, about which the text is turned. Running
        // down, the line's height lies to the left of that point; running up, to the right. For
        // seat 0 the panel's middle is (115, 250), so the start must be (115 + 8, 250 - 30) =
        // (123, 220).
        if (expected[seat] == NameDirection::Down)
            middle = TablePoint{at.x - extent.height / 2, at.y + extent.width / 2};
        else if (expected[seat] == NameDirection::Up)
            middle = TablePoint{at.x + extent.height / 2, at.y - extent.width / 2};
        EXPECT_EQ(middle,
                  (TablePoint{panel.left + panel.Width() / 2, panel.top + panel.Height() / 2}))
            << "seat " << seat;
    }
}

TEST_F(SeatPanelsTest, DelegationMarksSitBesideTheirPanels)
{
    for (int seat = 0; seat < kChairs; ++seat)
        m_panels.SetDelegationMark(seat, 1);
    const TableSize mark{36, 20};
    // Stops before the own seat, whose mark has a different picture and place and is checked after
    // the loop.
    for (int seat = 0; seat < kChairs - 1; ++seat)
    {
        const TableRect p = m_panels.GetPanelRect(seat);
        const TablePoint belowLeft{p.left, p.bottom};
        const TablePoint aboveLeft{p.left, p.top - mark.height};
        const TablePoint rightOfTop{p.right, p.top};
        // Listed by seat. The last place for six chairs is aligned with the panel's right edge,
        // not its left: a panel from 700 to 730 puts a 36 wide mark at 694.
        const std::vector<TablePoint> expected =
            kSix ? std::vector<TablePoint>{belowLeft, aboveLeft, rightOfTop, aboveLeft,
                                           TablePoint{p.right - mark.width, p.bottom}}
                 : std::vector<TablePoint>{belowLeft, rightOfTop, aboveLeft};
        const SeatMarkPlacement placed = m_panels.PlaceSeatMark(seat);
        ASSERT_TRUE(placed.shown);
        EXPECT_EQ(placed.picture, SeatPicture::DelegationMark);
        EXPECT_EQ(placed.rect, TableRect::At(expected[seat].x, expected[seat].y, 36, 20))
            << "seat " << seat;
    }
    // The own mark is centred above the own played area (300, 400, 200 wide).
    const SeatMarkPlacement own = m_panels.PlaceSeatMark(kOwn);
    EXPECT_EQ(own.picture, SeatPicture::OwnDelegationMark);
    EXPECT_EQ(own.rect, TableRect::At(300 + (200 - 72) / 2, 400 - 24, 72, 24));

    m_panels.SetDelegationMark(1, 0);
    EXPECT_FALSE(m_panels.PlaceSeatMark(1).shown);
    // The mark on seat 0 is still set; a looker-on is just not shown it.
    m_context.m_bLooker = true;
    EXPECT_FALSE(m_panels.PlaceSeatMark(0).shown);
}

TEST_F(SeatPanelsTest, EffectsSitBesideTheHandAreas)
{
    // One "daguo" frame: 64 x 48; hand areas at (200 + seat, 100 + seat), 400 x 120.
    for (int seat = 0; seat < kChairs; ++seat)
    {
        const int left = 200 + seat;
        const int top = 100 + seat;
        // The left places touch the edge of the hand area, while the other three keep 5 pixels
        // away from theirs. For seat 0 this is (200, 136).
        const TablePoint leftEdge{left, top + (120 - 48) / 2};
        const TablePoint belowTop{left + (400 - 64) / 2, top + 5};
        const TablePoint rightEdge{left + 400 - 5 - 64, top + (120 - 48) / 2};
        const TablePoint aboveBottom{left + (400 - 64) / 2, top + 120 - 5 - 48};
        const std::vector<TablePoint> expected =
            kSix ? std::vector<TablePoint>{leftEdge,  leftEdge,  belowTop,
                                           rightEdge, rightEdge, aboveBottom}
                 : std::vector<TablePoint>{leftEdge, belowTop, rightEdge, aboveBottom};
        EXPECT_EQ(m_panels.GetEffectRect(seat),
                  TableRect::At(expected[seat].x, expected[seat].y, 64, 48))
            << "seat " << seat;
    }
}

TEST_F(SeatPanelsTest, EffectFramesFollowTheCounter)
{
    struct Case
    {
        int effect;
        int counter;
        TableRect source;
    };
    // "daguo" 4 x 2 frames of 64 x 48, "zuoche" 5 frames of 64 x 48, "dapiro" 2 of 64 x 48.
    std::vector<Case> cases = {
        {0, 0, TableRect::At(0, 0, 64, 48)},
        {0, 5, TableRect::At(64, 48, 64, 48)},
        {0, 11, TableRect::At(192, 0, 64, 48)},
        {kSix ? 2 : 1, 7, TableRect::At(128, 0, 64, 48)},
    };
    // This effect is tested with six chairs alone. Its sheet has two frames, so counter 3 shows
    // frame 1 at x = 64.
    if (kSix)
        cases.push_back({4, 3, TableRect::At(64, 0, 64, 48)});
    for (const Case& c : cases)
    {
        m_panels.SetEffect(c.effect, 2);
        // Has to follow SetEffect, which sets the counter to 0. The frame is the counter modulo
        // the number of frames, counted row by row: with eight frames, 11 is frame 3 at (192, 0)
        // and 5 is frame 5 at (64, 48).
        m_panels.GetEffect(c.effect).counter = c.counter;
        const EffectPlacement placed = m_panels.PlaceEffect(c.effect);
        ASSERT_TRUE(placed.shown);
        EXPECT_EQ(placed.source, c.source) << "effect " << c.effect << " counter " << c.counter;
        const TableRect rect = m_panels.GetEffectRect(2);
        EXPECT_EQ(placed.target, (TablePoint{rect.left, rect.top}));
    }
    m_panels.m_sizes.erase(SeatPicture::BigWin);
    EXPECT_FALSE(m_panels.PlaceEffect(0).shown);
}

TEST_F(SeatPanelsTest, AnEffectRestartedOnAnotherSeatMovesAndStartsAgain)
{
    m_panels.SetEffect(0, 1);
    m_panels.GetEffect(0).counter = 9;
    m_panels.SetEffect(0, 3);
    EXPECT_EQ(m_panels.GetEffect(0).seat, 3);
    EXPECT_EQ(m_panels.GetEffect(0).counter, 0);
    const EffectPlacement placed = m_panels.PlaceEffect(0);
    const TableRect rect = m_panels.GetEffectRect(3);
    EXPECT_EQ(placed.source, TableRect::At(0, 0, 64, 48));
    EXPECT_EQ(placed.target, (TablePoint{rect.left, rect.top}));
    m_panels.SetEffect(CSeatPanels::kEffects, 1);
    m_panels.SetEffect(-1, 1);
}

TEST_F(SeatPanelsTest, StoppingEffectsStopsTheirTimersAndRepaintsTheirPlaces)
{
    m_panels.SetEffect(0, 1);
    m_panels.SetEffect(2, 3);
    m_panels.GetEffect(2).counter = 4;
    m_panels.StopEffects();
    const std::string second = std::to_string(CSeatPanels::kEffectKinds[2].timer);
    // Effects are stopped in index order, the timer first and then the played area of the seat.
    // Effect 1 is not running and leaves no entry.
    EXPECT_EQ(m_context.m_calls,
              (std::vector<std::string>{"stop 33", "played 1", "stop " + second, "played 3"}));
    EXPECT_EQ(m_panels.m_repainted,
              (std::vector<TableRect>{m_panels.GetEffectRect(1), m_panels.GetEffectRect(3)}));
    for (int effect = 0; effect < CSeatPanels::kEffects; ++effect)
    {
        EXPECT_EQ(m_panels.GetEffect(effect).seat, -1);
        EXPECT_EQ(m_panels.GetEffect(effect).counter, 0);
    }
}

TEST_F(SeatPanelsTest, OneStatusPictureCentredInTheView)
{
    SeatPicture picture{};
    TableRect rect;
    EXPECT_FALSE(m_panels.PlaceStatus(picture, rect));
    m_panels.SetStatusPay();
    // Replaces the first status; the two are not kept side by side.
    m_panels.SetStatusSplit();
    ASSERT_TRUE(m_panels.PlaceStatus(picture, rect));
    EXPECT_EQ(picture, SeatPicture::WaitSplit);
    EXPECT_EQ(rect, TableRect::At(400, 322, 200, 56));
    EXPECT_EQ(m_panels.GetStatusRect(), rect);

    // The place depends on the picture being shown, so it must be worked out before the status
    // becomes None.
    m_panels.EraseStatus();
    EXPECT_EQ(m_panels.GetStatus(), SeatStatus::None);
    EXPECT_EQ(m_panels.m_repainted, std::vector<TableRect>{rect});

    m_panels.m_sizes.erase(SeatPicture::WaitReturn);
    m_panels.SetStatusReturn();
    EXPECT_FALSE(m_panels.PlaceStatus(picture, rect));
}

// A loaded game state and what Resync must make of it. ownReturn is 1 while the own player has a
// card to return and 2 once that is done; calls lists the expected requests in order, with nothing
// extra allowed.
struct ResyncCase
{
    const char* what;
    int32_t status;
    int turnChair;
    bool looker;
    int32_t ownReturn;
    int shouChair; // a chair that declared "爆收", or -1
    std::vector<std::string> calls;
    SeatStatus shown;
};

TEST_F(SeatPanelsTest, ResyncRestoresMarksClockStatusAndButtons)
{
    // The declare and choose buttons appear when the own chair has the turn, the return button
    // when it still owes a card, and the looker-on gets no buttons. When another chair splits, the
    // clock runs on that chair's seat and no button is shown. The choose buttons get the status
    // without its lowest bit: 0x800001 gives 8388608, which is 0x800000.
    const std::string own = std::to_string(kOwn);
    // Own chair 0; chair 1 is seat 0.
    const std::vector<ResyncCase> cases = {
        {"idle", 0, 0, false, 0, -1, {}, SeatStatus::None},
        {"own declaration",
         TS_WAITING_BAO,
         0,
         false,
         0,
         -1,
         {"chooser " + own + " 18", "declare"},
         SeatStatus::Declare},
        {"own declaration after a 爆收",
         TS_WAITING_BAO,
         0,
         false,
         0,
         2,
         {"chooser " + own + " 18", "declare without shou"},
         SeatStatus::Declare},
        {"a looker-on gets no buttons",
         TS_WAITING_BAO,
         0,
         true,
         0,
         -1,
         {"chooser " + own + " 18"},
         SeatStatus::Declare},
        {"another chair splits", 0x2000001, 1, false, 0, -1, {"chooser 0 18"}, SeatStatus::Split},
        {"own choice of a returned card",
         0x800001,
         0,
         false,
         0,
         -1,
         {"chooser " + own + " 18", "choose 8388608"},
         SeatStatus::Return},
        {"own choice of a tribute card",
         0x1000001,
         0,
         false,
         0,
         -1,
         {"chooser " + own + " 18", "choose 16777216"},
         SeatStatus::Pay},
        {"own return due",
         0x200001,
         1,
         false,
         1,
         -1,
         {"chooser " + own + " 18", "return"},
         SeatStatus::None},
        {"own return made", 0x200001, 1, false, 2, -1, {}, SeatStatus::None},
        {"card play", 0x101, 1, false, 0, -1, {"small"}, SeatStatus::None},
    };
    for (const ResyncCase& c : cases)
    {
        CTestPainterContext context;
        context.m_table.m_nChair = 0;
        context.m_bLooker = c.looker;
        CTestPanels panels(context);
        CBytes bytes(kStateSize);
        bytes.Int(kTurnChair, c.turnChair).Int(kStatus, c.status).Int(kTurnTime, 18);
        bytes.Byte(kDelegation + 2, 1);
        // Chairs without a declaration hold -1; a 2 on another chair is what makes the declare
        // buttons leave out shou.
        for (int chair = 0; chair < kChairs; ++chair)
            bytes.Int(kDeclaration + 4 * chair, chair == c.shouChair ? 2 : -1);
        bytes.Int(kReturnState, c.ownReturn);
        ASSERT_TRUE(context.m_state.LoadTableStatus(bytes.Get().data(), bytes.Get().size()));

        panels.Resync();
        EXPECT_EQ(context.m_calls, c.calls) << c.what;
        EXPECT_EQ(panels.GetStatus(), c.shown) << c.what;
        EXPECT_EQ(panels.GetDelegationMark(panels.ChairToSeat(2)), 1) << c.what;
        EXPECT_EQ(panels.GetDelegationMark(panels.ChairToSeat(1)), 0) << c.what;
        EXPECT_EQ(panels.AllReady(), c.status != 0) << c.what;
        // Chair 2 is the delegated one; the clock's flag concerns the own player and stays 0.
        EXPECT_EQ(panels.GetClock().delegated, 0) << c.what;
    }
}

TEST_F(SeatPanelsTest, ResyncOfADelegatedPlayerUsesTheDelegatedTime)
{
    CBytes bytes(kStateSize);
    bytes.Int(kTurnChair, 0).Int(kStatus, 0x101).Int(kTurnTime, 18).Int(kDelegatedTime, 2);
    // The own chair is left at the context's starting value, which has to be chair 0 for this byte
    // to be the own flag.
    bytes.Byte(kDelegation + 0, 1);
    Load(bytes);
    // Starts from the full thinking time, so the 2 expected below shows that Resync replaced it
    // with the delegated time.
    m_panels.SetSecondsLeft(18);
    m_panels.Resync();
    EXPECT_EQ(m_panels.GetDelegationMark(kOwn), 1);
    EXPECT_EQ(m_panels.GetClock().delegated, 1);
    EXPECT_EQ(m_panels.GetClock().seconds, 2);
}
} // namespace
