// The card board's rows, geometry, hit test and repaint plans.
#include "card_board_support.h"

#include <gtest/gtest.h>

namespace
{
using notation::Cards;

// Each test gets a new host, state and board, so neither cards nor recorded requests carry over
// from another test.
class CardBoard : public CBoardTest
{
};

TEST_F(CardBoard, PlacedHandsAreCentredInTheRow)
{
    const std::vector<CardId> list =
        notation::List("3D 4D 5D 6D 7D 8D 9D TD JD QD KD AD 2D", kList);
    m_board.PlaceHand(kOwn, 13, list.data());
    // Integer division puts the odd free slot on the right. With 20 slots, 13 cards take slots 3
    // to 15, leaving 3 free before and 4 after; with 30 slots they take 8 to 20.
    EXPECT_EQ(m_board.FirstPresentSlot(kOwn), (kList - 13) / 2);
    EXPECT_EQ(m_board.LastPresentSlot(kOwn), (kList - 13) / 2 + 12);
    EXPECT_EQ(m_board.CountPresent(kOwn), 13);

    m_board.PlaceBlankHand(1, 5);
    // A face-down hand is centred by the same rule: five cards start at slot 7 of 20 or slot 12 of
    // 30.
    EXPECT_EQ(m_board.FirstPresentSlot(1), (kList - 5) / 2);
    EXPECT_EQ(m_board.CountPresent(1), 5);
}

TEST_F(CardBoard, PlayedCardsStartCentredOnlyForTopAndOwnSeats)
{
    const std::vector<CardId> pair = notation::List("5S 5H", kList);
    for (int seat = 0; seat < kSeats; ++seat)
    {
        m_board.PlacePlayed(seat, 2, pair.data());
        const bool centred = SideOfSeat(seat) == SeatSide::Top || seat == kOwn;
        const CardRow* row = m_board.GetPlayedRow(seat);
        // A centred pair starts at slot 9 of 20 or slot 14 of 30. Side seats start at slot 0, the
        // end from which their rows are filled.
        const int first = centred ? (kList - 2) / 2 : 0;
        EXPECT_TRUE(row->slots[first].present) << seat;
        EXPECT_EQ(row->slots[first].id, pair[0]) << seat;
        EXPECT_EQ(m_board.CountPlayed(seat), 2) << seat;
    }
}

TEST_F(CardBoard, ListsWithAndWithoutCards)
{
    OwnHand("3D 4D 5D 6D");
    const std::vector<CardId> take = notation::List("4D 6D", kList);
    CardId out[kList];
    // The result is the number of cards left, here 4 - 2. The remaining cards close up at the
    // front of the output, and the row itself is not changed.
    EXPECT_EQ(m_board.ListWithout(kOwn, out, take.data()), 2);
    EXPECT_EQ(notation::Text(out, kList), "3D 5D");
    m_board.PlaceBlankHand(1, 6);
    // The ids to remove cannot be matched against face-down cards, so only their number counts: 6
    // - 2 = 4 remain.
    EXPECT_EQ(m_board.BlankListWithout(1, out, take.data()), 4);
    // Id 0 is a card whose face is unknown, while kNoCard marks the end of the list. Mixing them
    // up would change the count.
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], kNoCard);

    // Gaps of the own row take the new cards in turn.
    const std::vector<CardId> more = notation::List("9S TS", kList);
    // All four held cards are still in the row, since the earlier call wrote only to its output,
    // so the total is 4 + 2. The centred hand leaves free slots at the front, and the new cards
    // land there.
    EXPECT_EQ(m_board.MergeIntoHand(kOwn, out, more.data()), 6);
    EXPECT_EQ(notation::Text(out, 2), "9S TS");

    // A face-down run learns its ids from its first present slot on.
    EXPECT_EQ(m_board.FillPresentIds(1, notation::List("7C 8C", kList).data()), 0);
    // Six cards start at slot 7 of 20 or 12 of 30. The first two present slots receive the two ids
    // and the third receives the list's kNoCard.
    const int first = m_board.FirstPresentSlot(1);
    EXPECT_EQ(m_board.GetHandRow(1)->slots[first].id, Cards("7C")[0]);
    EXPECT_EQ(m_board.GetHandRow(1)->slots[first + 2].id, kNoCard);
    // Seat 2 was never given a hand, so there is no first present slot to start from and the call
    // reports -1.
    EXPECT_EQ(m_board.FillPresentIds(2, more.data()), -1);
}

TEST_F(CardBoard, OwnRowPositionsAndLookerOn)
{
    const CardRow* own = m_board.GetHandRow(kOwn);
    // Own cards stand 15 pixels apart, so slot i lies at 15 * i whether or not it holds a card.
    // The y of 14 is the resting height of an unselected card.
    EXPECT_EQ(own->slots[kList - 1].x, 15 * (kList - 1));
    EXPECT_EQ(own->slots[3].y, 14);
    EXPECT_TRUE(own->slots[3].faceUp);
    EXPECT_TRUE(own->slots[3].clickable);

    m_context.m_bSmall = true;
    m_context.m_bLooker = true;
    // Slot positions and faces are stored, so the changed flags reach the row only through a new
    // layout. The row pointer taken earlier still refers to the same row.
    m_board.LayoutOwnHand();
    EXPECT_EQ(own->slots[kList - 1].x, 13 * (kList - 1));
    EXPECT_FALSE(own->slots[3].faceUp);
}

TEST_F(CardBoard, AreaSizesFollowTheSpacings)
{
    int w = 0, h = 0;
    m_board.GetHandAreaSize(kOwn, w, h);
    // The width is the spacing times the gaps between slots plus one full card: 15 * 19 + 71 = 356
    // or 15 * 29 + 71 = 506. It covers every slot, not just the held cards.
    EXPECT_EQ(w, kSix ? 356 : 506);
    EXPECT_EQ(h, 96);
    m_board.GetPlayedAreaSize(0, w, h);
    EXPECT_EQ(w, kSix ? 337 : 477);
    // Sizes are computed on each call, so no new layout is needed here. At 13 pixels the widths
    // become 13 * 19 + 71 = 318 and 13 * 29 + 71 = 448.
    m_context.m_bSmall = true;
    m_board.GetHandAreaSize(kOwn, w, h);
    EXPECT_EQ(w, kSix ? 318 : 448);
}

TEST_F(CardBoard, HandAreasShrinkToTheHiddenCards)
{
    // Compact rows: 2 pixels a card; the chairs hold a full hand each.
    const int n = kSix ? 18 : 27;
    // No hand has been placed, so the length comes from the chair's held count alone: 2 * 17 + 50
    // = 84 or 2 * 26 + 50 = 102.
    const int length = 2 * (n - 1) + 50;
    TableRect left, top, right, own;
    ASSERT_TRUE(m_board.GetHandArea(0, left));
    const TableRect leftKey = m_host.m_keys["110"];
    EXPECT_EQ(left.Width(), 68);
    EXPECT_EQ(left.Height(), length);
    // The shortened area stays centred in its template rectangle. With six seats that is 360 + 140
    // - 42 = 458, with four 150 + 225 - 51 = 324.
    EXPECT_EQ(left.top, leftKey.top + leftKey.Height() / 2 - length / 2);

    const int topSeat = kSix ? 2 : 1;
    ASSERT_TRUE(m_board.GetHandArea(topSeat, top));
    EXPECT_EQ(top.Height(), 68);
    EXPECT_EQ(top.Width(), length);

    const int rightSeat = kSix ? 3 : 2;
    ASSERT_TRUE(m_board.GetHandArea(rightSeat, right));
    EXPECT_EQ(right.Width(), m_host.m_keys[kSix ? "113" : "112"].Width());
    EXPECT_EQ(right.Height(), length);

    ASSERT_TRUE(m_board.GetHandArea(kOwn, own));
    // The own area keeps the full template rectangle, because the own row is centred by its slots
    // instead.
    EXPECT_EQ(own, m_host.m_keys[kSix ? "115" : "113"]);
}

TEST_F(CardBoard, OtherRowsLayTheirLastCardFirstExceptTheLeft)
{
    const int topSeat = kSix ? 2 : 1;
    const int rightSeat = kSix ? 3 : 2;
    const int n = kSix ? 18 : 27;
    m_board.PositionSeatRow(0, 12);
    m_board.PositionSeatRow(topSeat, 12);
    m_board.PositionSeatRow(rightSeat, 12);
    // The left row runs downwards from slot 0, so slot 4 lies at 4 * 12 = 48.
    EXPECT_EQ(m_board.GetHandRow(0)->slots[4].y, 48);
    // The top and right rows are mirrored: slot i lies at 12 * (n - 1 - i), where n is the held
    // count and not the list length. Slot 0 is therefore at 204 for 18 cards or 312 for 27.
    EXPECT_EQ(m_board.GetHandRow(topSeat)->slots[n - 1].x, 0);
    EXPECT_EQ(m_board.GetHandRow(topSeat)->slots[0].x, 12 * (n - 1));
    EXPECT_EQ(m_board.GetHandRow(rightSeat)->slots[n - 1].y, 0);
    EXPECT_EQ(m_board.GetRowSpacing(rightSeat), 12);
}

TEST_F(CardBoard, PlayedRowsOfTheRightColumnFillLeftwards)
{
    const int rightSeat = kSix ? 3 : 2;
    const CardRow* right = m_board.GetPlayedRow(rightSeat);
    const CardRow* left = m_board.GetPlayedRow(0);
    EXPECT_EQ(left->slots[3].x, 42);
    if (kSix)
    {
        // With six seats slot i lies at 14 * (19 - i), so slot 0 is at 266 and the last slot at
        // the left edge.
        EXPECT_EQ(right->slots[0].x, 266);
        EXPECT_EQ(right->slots[19].x, 0);
    }
    else
    {
        // Twenty-seven cards per chair: only the list's thirty slots exist.
        EXPECT_EQ(right->slots[0].x, 14 * 28);
        EXPECT_EQ(right->slots[29].x, 0);
    }
    // An empty slot is laid out face up already, so a card placed there later needs only its id
    // and presence.
    EXPECT_EQ(left->slots[0].id, kNoCard);
    EXPECT_TRUE(left->slots[0].faceUp);
}

TEST_F(CardBoard, FourSeatPlayedRowsStopAtTheChairsCount)
{
    if (kSix)
        GTEST_SKIP() << "four seats only";
    // The three counts differ so that the assertions can tell which chair's count limits which
    // slots.
    m_state.GetRecord().chairRecords[m_board.SeatToChair(0)].heldCount = 5;
    m_state.GetRecord().chairRecords[m_board.SeatToChair(1)].heldCount = 8;
    m_state.GetRecord().chairRecords[m_board.SeatToChair(2)].heldCount = 3;
    m_board.LayoutPlayedAreas();
    EXPECT_EQ(m_board.GetPlayedRow(1)->slots[4].x, 56);
    // Slot 6 is within seat 1's eight cards but beyond seat 0's five: its id is set to kNoCard
    // while its x is 0. Slot 9 is beyond both and has id 0.
    EXPECT_EQ(m_board.GetPlayedRow(1)->slots[6].x, 0);
    EXPECT_EQ(m_board.GetPlayedRow(1)->slots[6].id, kNoCard);
    EXPECT_EQ(m_board.GetPlayedRow(1)->slots[9].id, 0);
    // Here x is 14 * (count + 1 - slot). Three cards give 56 for slot 0 and 28 for slot 2, the
    // same rule that gives 14 * 28 for slot 0 of 27 cards.
    EXPECT_EQ(m_board.GetPlayedRow(2)->slots[0].x, 14 * 4);
    EXPECT_EQ(m_board.GetPlayedRow(2)->slots[2].x, 14 * 2);
}

TEST_F(CardBoard, DeckSpreadsInTwoColumnsOfPairs)
{
    m_board.LayoutDeck();
    const CardSlot* deck = m_board.GetDeck();
    EXPECT_EQ(deck[0].y, 0);
    EXPECT_EQ(deck[1].y, 0);
    EXPECT_EQ(deck[2].y, 2);
    // Each pair lies 2 pixels below the one before, and a column has 27 pairs. Card 53 is in pair
    // 26, so y is 52; card 54 starts the second column at y 0 again.
    EXPECT_EQ(deck[53].y, 52);
    EXPECT_EQ(deck[54].x, 58);
    EXPECT_EQ(deck[54].y, 0);
    EXPECT_EQ(deck[107].y, 52);
    EXPECT_FALSE(deck[10].faceUp);
    const TableRect rect = m_board.GetDeckRect();
    // The spread is centred across the view, 550 - 54 = 496, and starts at 360 - 20 - 60 = 280.
    // The small layout puts it 30 pixels lower, at 310.
    EXPECT_EQ(rect, TableRect::At(kViewWidth / 2 - 54, kViewHeight / 2 - 20 - 60, 108, 121));
    m_context.m_bSmall = true;
    EXPECT_EQ(m_board.GetDeckRect().top, kViewHeight / 2 + 10 - 60);
    EXPECT_EQ(m_board.GetFlipRect(),
              TableRect::At(kViewWidth / 2 - 35, kViewHeight / 2 - 68, 71, 96));
}

TEST_F(CardBoard, FlipCardSmallOrFullSize)
{
    m_board.SetFlipCard(42);
    m_board.SetFlipCardFaceUp(1);
    // Turning the card face up switches it to full size, which fills the flip rectangle from its
    // corner, so the offset becomes 0.
    EXPECT_EQ(m_board.GetFlipCard().fullSize, 1);
    EXPECT_EQ(m_board.GetFlipCard().x, 0);
    m_board.ResetFlipCard();
    EXPECT_EQ(m_board.GetFlipCard().id, 0);
    // The smaller card is centred in the 71 x 96 rectangle: a 50 x 68 card leaves (71 - 50) / 2 =
    // 10 and (96 - 68) / 2 = 14.
    EXPECT_EQ(m_board.GetFlipCard().x, 10);
    EXPECT_EQ(m_board.GetFlipCard().y, 14);
    EXPECT_EQ(m_board.GetFlipCard().present, 0);
}

TEST_F(CardBoard, HitTestPrefersTheCardOnTop)
{
    OwnHand("3D 4D 5D");
    const int first = m_board.FirstPresentSlot(kOwn);
    const TableRect area = m_host.m_keys[kSix ? "115" : "113"];
    // Slot first + 1 starts 15 pixels right of slot first: the overlap belongs to it.
    const int x0 = area.left + 15 * first;
    EXPECT_EQ(m_board.HitTestOwnCard({x0 + 5, area.top + 50}), first);
    // This point lies in both of the first two cards, which start at 0 and 15 and are 71 wide. The
    // later slot wins because it is drawn over the earlier one.
    EXPECT_EQ(m_board.HitTestOwnCard({x0 + 20, area.top + 50}), first + 1);
    // The right edge is exclusive: the third card covers offsets 30 to 100, so 100 hits it and 101
    // misses.
    EXPECT_EQ(m_board.HitTestOwnCard({x0 + 15 * 2 + 70, area.top + 50}), first + 2);
    EXPECT_EQ(m_board.HitTestOwnCard({x0 + 15 * 2 + 71, area.top + 50}), -1);
    // Unselected cards stand 14 pixels low: their top strip is table.
    EXPECT_EQ(m_board.HitTestOwnCard({x0 + 5, area.top + 5}), -1);
    // Selecting moves the card up to y 0, and the hit test uses that position at once, without a
    // new layout.
    m_board.SetSelected(kOwn, first, 1);
    EXPECT_EQ(m_board.HitTestOwnCard({x0 + 5, area.top + 5}), first);
}

TEST_F(CardBoard, BoxesUnionThePresentCards)
{
    TableRect box;
    // With no cards the result is 0 and the rectangle is emptied, so a caller cannot go on with an
    // old box.
    EXPECT_EQ(m_board.GetHandBox(kOwn, box), 0);
    EXPECT_TRUE(box.IsEmpty());
    OwnHand("3D 4D");
    EXPECT_EQ(m_board.GetHandBox(kOwn, box), 1);
    const TableRect area = m_host.m_keys[kSix ? "115" : "113"];
    const int first = m_board.FirstPresentSlot(kOwn);
    // The box is in view coordinates and 15 + 71 = 86 wide. Both table sizes give x 507 to 593.
    // Since unselected cards stand low, it ends at 710, which is 14 below the template area.
    EXPECT_EQ(box, (TableRect{area.left + 15 * first, area.top + 14,
                              area.left + 15 * (first + 1) + 71, area.top + 14 + 96}));
}

TEST_F(CardBoard, MarkPlacesFollowTheSeatSide)
{
    const TableRect played = m_host.m_keys["120"];
    // A side seat's mark is set 15 pixels in and centred vertically: (96 - 25) / 2 = 35 below the
    // top of the played area.
    EXPECT_EQ(m_board.GetPassMarkRect(0),
              TableRect::At(played.left + 15, played.top + (96 - 25) / 2, 35, 25));
    const TableRect own = m_host.m_keys[kSix ? "125" : "123"];
    // The own mark is centred horizontally and kept 20 pixels above the bottom edge: 586 - 25 - 20
    // = 541 for both table sizes.
    EXPECT_EQ(m_board.GetPassMarkRect(kOwn),
              TableRect::At(own.left + (own.Width() - 35) / 2, own.bottom - 25 - 20, 35, 25));
    // The own seat has no offline mark, and an empty rectangle says so.
    EXPECT_TRUE(m_board.GetOfflineMarkRect(kOwn).IsEmpty());
    TableRect top;
    const int topSeat = kSix ? 2 : 1;
    m_board.GetHandArea(topSeat, top);
    // This mark follows the shortened hand area, not the template rectangle, so it moves as the
    // held count changes.
    EXPECT_EQ(m_board.GetOfflineMarkRect(topSeat).top, top.top + 2);
    const int rightSeat = kSix ? 3 : 2;
    TableRect right;
    m_board.GetHandArea(rightSeat, right);
    EXPECT_EQ(m_board.GetBystanderMarkRect(rightSeat).left, right.right - 60);
}

TEST_F(CardBoard, PlacedCardsCountAndClearWithTheirPassMark)
{
    const std::vector<CardId> pair = notation::List("5S 5H", kList);
    m_board.PlacePlayed(1, 2, pair.data());
    m_board.SetPassMark(1, 1);
    // Earlier requests are dropped so that the count below covers the clearing alone.
    m_host.m_paints.clear();
    m_board.ClearPlayed(1);
    EXPECT_EQ(m_board.CountPlayed(1), 0);
    EXPECT_FALSE(m_board.IsPassed(1));
    // First the played box is erased, then the pass mark's rectangle repainted.
    ASSERT_EQ(m_host.m_paints.size(), 2u);
    EXPECT_EQ(m_host.m_paints[1].second, (PaintPlan{{BoardPaint::PassMark, 1}}));
    m_host.m_paints.clear();
    m_board.ClearPlayed(1);
    // With the cards gone there is no played box to erase, so a single request remains.
    EXPECT_EQ(m_host.m_paints.size(), 1u);
}

TEST_F(CardBoard, OwnSeatRepaintCoversItsNeighboursPanels)
{
    // Planning only returns the list and paints nothing. Items are drawn in order, so a later one
    // covers an earlier one.
    const PaintPlan plan = m_board.PlanRedrawSeat(kOwn, m_host.m_keys[kSix ? "115" : "113"]);
    const PaintPlan tail = {{BoardPaint::SeatPanel, 0},
                            {BoardPaint::SeatPanel, kOwn - 1},
                            {BoardPaint::InfoPanel},
                            {BoardPaint::Hand, kOwn}};
    // The size must be checked first, since stepping back four items from the end of a shorter
    // plan would be undefined.
    ASSERT_GE(plan.size(), tail.size());
    EXPECT_EQ(PaintPlan(plan.end() - 4, plan.end()), tail);
}

TEST_F(CardBoard, NeighbourRepaintKeepsTheOwnHandOnTop)
{
    // A rectangle over the own hand repainting seat 0 (whose neighbour is the own seat).
    const TableRect own = m_host.m_keys[kSix ? "115" : "113"];
    PaintPlan plan = m_board.PlanRedrawSeat(0, own);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.back(), (PaintItem{BoardPaint::Hand, kOwn}));
    // Seat 0's hand comes just before the own one, so where they overlap the own cards stay
    // visible.
    EXPECT_EQ(plan[plan.size() - 2], (PaintItem{BoardPaint::Hand, 0}));
    // A seat away from the own one ends with its own hand.
    plan = m_board.PlanRedrawSeat(kSix ? 2 : 1, own);
    EXPECT_EQ(plan.back(), (PaintItem{BoardPaint::Hand, kSix ? 2 : 1}));
}

TEST_F(CardBoard, EmptyPlayedAreasRepaintNothing)
{
    m_board.RedrawPlayedArea(0);
    m_board.ErasePlayedArea(0);
    EXPECT_TRUE(m_host.m_paints.empty());
    const std::vector<CardId> one = notation::List("5S", kList);
    m_board.PlacePlayed(0, 1, one.data());
    // Placing the card asked for no paint, so the one request counted below comes from this call.
    m_board.ErasePlayedArea(0);
    ASSERT_EQ(m_host.m_paints.size(), 1u);
    // Erasing repaints what lies under the cards. If the plan included seat 0's played cards, they
    // would be drawn straight back.
    for (const PaintItem& item : m_host.m_paints[0].second)
        EXPECT_FALSE(item.what == BoardPaint::Played && item.seat == 0);
}

TEST_F(CardBoard, TimersAreKilledOnce)
{
    // The id is returned by reference, so the test can plant a running timer. Killing it also
    // forgets the id, which is why the second call never reaches the host.
    m_board.LateTimerId() = 7;
    m_board.KillLateTimer();
    m_board.KillLateTimer();
    EXPECT_EQ(m_host.m_killed, std::vector<int>{7});
}

TEST_F(CardBoard, SelectionRaisesTheOwnCard)
{
    OwnHand("3D 4D");
    const int first = m_board.FirstPresentSlot(kOwn);
    m_board.SetSelected(kOwn, first, 1);
    // Selection shows in the card's y: 0 when raised and 14 at rest. The hit test depends on the
    // same value.
    EXPECT_EQ(m_board.GetHandRow(kOwn)->slots[first].y, 0);
    m_board.SetSelected(kOwn, first, 0);
    EXPECT_EQ(m_board.GetHandRow(kOwn)->slots[first].y, 14);
}

TEST_F(CardBoard, SelectionIsValidForAHandThatLeadsOrBeats)
{
    OwnHand("3D 7C 7S 8H");
    // The last argument is 1 when the seat leads and 0 when it must beat the last play. With
    // nothing selected even a lead is invalid.
    EXPECT_EQ(m_board.IsSelectionValid(kOwn, 1), 0);
    const std::vector<CardId> pair = notation::List("7C 7S", kList);
    m_board.SelectCards(kOwn, pair.data());
    EXPECT_EQ(m_board.IsSelectionValid(kOwn, 1), 1);
    // Seat 0 has no selected cards, so the own seat's selection does not count for it.
    EXPECT_EQ(m_board.IsSelectionValid(0, 1), 0);
    LastPlay("KD KS");
    // When following, the selected sevens are compared with the last play: they lose to kings and
    // beat fours.
    EXPECT_EQ(m_board.IsSelectionValid(kOwn, 0), 0);
    LastPlay("4D 4S");
    EXPECT_EQ(m_board.IsSelectionValid(kOwn, 0), 1);
    const std::vector<CardId> odd = notation::List("7C 8H", kList);
    m_board.SelectCards(kOwn, odd.data());
    // A seven and an eight form no playable combination, so leading does not help.
    EXPECT_EQ(m_board.IsSelectionValid(kOwn, 1), 0);
}

TEST_F(CardBoard, CanPassOnlyWhenFollowing)
{
    // The argument tells whether the seat leads; a leader has to play something.
    EXPECT_EQ(m_board.CanPass(1), 0);
    EXPECT_EQ(m_board.CanPass(0), 1);
}

TEST_F(CardBoard, DisconnectionMarksComeFromTheBodysChair)
{
    const int chair = m_board.SeatToChair(1);
    // The chair is a four-byte number at offset 16, so 20 bytes is the shortest body that holds
    // it.
    CBytes body(20);
    body.Int(16, chair);
    m_board.OnNtfPlayerOffline(body.Bytes().data(), body.Bytes().size());
    EXPECT_TRUE(m_board.IsOffline(1));
    // The message names a chair, but the host is told the seat, which is why the chair was looked
    // up from seat 1 above.
    EXPECT_EQ(m_host.m_delegationCleared, std::vector<int>{1});
    EXPECT_EQ(m_host.m_now.back(), (PaintPlan{{BoardPaint::OfflineMark, 1}}));
    // Coming back restarts the turn clock for the seat whose turn it is, so seat 1 has to hold the
    // clock.
    m_host.m_nClockSeat = 1;
    m_board.OnNtfPlayerOnline(body.Bytes().data(), body.Bytes().size());
    EXPECT_FALSE(m_board.IsOffline(1));
    ASSERT_EQ(m_host.m_clock.size(), 1u);
    EXPECT_EQ(m_host.m_clock[0][0], 1);
    // A body too short to name a chair changes nothing.
    m_board.OnNtfPlayerOffline(body.Bytes().data(), 19);
    // The seat is online at this point, so acting on the 19-byte body would show here as a change.
    EXPECT_FALSE(m_board.IsOffline(1));
}

TEST_F(CardBoard, HandSoundsFollowTheStrongestType)
{
    m_board.PlayHandSound(notation::List("", kList).data());
    EXPECT_TRUE(m_host.m_sounds.empty());
    m_board.PlayHandSound(notation::List("5S", kList).data());
    ASSERT_EQ(m_host.m_sounds.size(), 1u);
    // Each entry holds the sound id first and the flags second.
    EXPECT_EQ(m_host.m_sounds[0], std::make_pair(2001, 5));
}
} // namespace
