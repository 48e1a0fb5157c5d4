/*
 * Checks how chairs, numbered round the table, map to seats, numbered as the own player sees them:
 * the next chair is seat 0 and the own chair gets the last seat. Several tests change the
 * context's chair or screen size after the CSeatMap is built, so the map must read the context on
 * each call instead of keeping a copy. Chairs or seats outside the table, or an unknown own chair,
 * must give -1. The neighbours of a seat and the layout values are compared with fixed numbers.
 */
#include "table_test_support.h"

#include "table/seat_map.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The own player's seat is the last one, kChairs - 1, in both table sizes.
constexpr int kOwn = kSix ? 5 : 3;

TEST(SeatMap, EveryOwnChairReachesEveryChairOnce)
{
    CTestContext context;
    CSeatMap map(context);
    for (int own = 0; own < kChairs; ++own)
    {
        context.m_nChair = own;
        std::set<int> seats;
        for (int chair = 0; chair < kChairs; ++chair)
        {
            const int seat = map.ChairToSeat(chair);
            ASSERT_GE(seat, 0) << "own " << own << " chair " << chair;
            ASSERT_LT(seat, kChairs);
            EXPECT_EQ(map.SeatToChair(seat), chair) << "own " << own << " seat " << seat;
            seats.insert(seat);
        }
        EXPECT_EQ(seats.size(), static_cast<size_t>(kChairs));
        EXPECT_EQ(map.ChairToSeat(own), kOwn);
        // The chair after the own chair is seat 0, the next seat 1, and so on.
        for (int i = 1; i < kChairs; ++i)
            EXPECT_EQ(map.ChairToSeat((own + i) % kChairs), i - 1);
    }
}

TEST(SeatMap, KnownPlacings)
{
    CTestContext context;
    CSeatMap map(context);
    std::vector<int> expected; // seat of chair 0, 1, ...
    if (kSix)
    {
        context.m_nChair = 4;
        // Own chair 4 of six: chair 5 gets seat 0, chair 0 gets seat 1, and so on up to chair 4
        // itself on seat 5.
        expected = {1, 2, 3, 4, 5, 0};
    }
    else
    {
        context.m_nChair = 2;
        expected = {1, 2, 3, 0};
    }
    for (int chair = 0; chair < kChairs; ++chair)
        EXPECT_EQ(map.ChairToSeat(chair), expected[chair]) << chair;
}

TEST(SeatMap, NoChairAndNoSeatGiveMinusOne)
{
    CTestContext context;
    context.m_nChair = 1;
    CSeatMap map(context);
    for (int value : {-1, kChairs, kChairs + 1, 100, -7})
    {
        EXPECT_EQ(map.ChairToSeat(value), -1) << value;
        EXPECT_EQ(map.SeatToChair(value), -1) << value;
        EXPECT_EQ(map.PreviousSeat(value), -1) << value;
    }
}

TEST(SeatMap, UnknownOwnChairPlacesNothing)
{
    CTestContext context;
    CSeatMap map(context);
    for (int own : {-1, kChairs})
    {
        context.m_nChair = own;
        for (int value = 0; value < kChairs; ++value)
        {
            EXPECT_EQ(map.ChairToSeat(value), -1);
            EXPECT_EQ(map.SeatToChair(value), -1);
            // Zero is a valid seat, so the -1 expected below can only come from the call writing
            // both outputs.
            int a = 0;
            int b = 0;
            map.NeighbourSeats(value, a, b);
            EXPECT_EQ(a, -1);
            EXPECT_EQ(b, -1);
        }
    }
}

TEST(SeatMap, PreviousSeatRunsBackwardsAndWraps)
{
    CTestContext context;
    CSeatMap map(context);
    EXPECT_EQ(map.PreviousSeat(0), kOwn);
    for (int seat = 1; seat < kChairs; ++seat)
        EXPECT_EQ(map.PreviousSeat(seat), seat - 1);
}

TEST(SeatMap, NeighboursAreSeatsThatExist)
{
    struct Case
    {
        int seat;
        int a;
        int b;
    };
    // The second value is -1 where a seat has one neighbour. With six chairs the pairs are not
    // mutual: seat 0 names seat 5, but seat 5 names just seat 4.
    const std::vector<Case> cases =
        kSix ? std::vector<Case>{{0, 1, 5},  {1, 0, 2},   {3, 2, 4},   {4, 3, 5},
                                 {5, 4, -1}, {6, -1, -1}, {-1, -1, -1}}
             : std::vector<Case>{{0, 1, -1}, {1, 0, 2},   {2, 1, 3},
                                 {3, 2, -1}, {4, -1, -1}, {-1, -1, -1}};
    CTestContext context;
    CSeatMap map(context);
    for (const Case& c : cases)
    {
        // 99 is neither a seat nor -1, so an output that is left unwritten fails the check.
        int a = 99;
        int b = 99;
        map.NeighbourSeats(c.seat, a, b);
        EXPECT_EQ(a, c.a) << "seat " << c.seat;
        EXPECT_EQ(b, c.b) << "seat " << c.seat;
    }
}

TEST(SeatMap, LayoutValuesFollowTheScreenSize)
{
    CTestContext context;
    CSeatMap map(context);
    EXPECT_EQ(map.GetLayoutMargin(), 80);
    EXPECT_EQ(map.GetBoardOffset(), 20);
    context.m_bSmall = true;
    EXPECT_EQ(map.GetLayoutMargin(), 70);
    EXPECT_EQ(map.GetBoardOffset(), -10);
    EXPECT_EQ(map.GetSmallStep(), 24);
    EXPECT_EQ(map.GetLargeStep(), 28);
    EXPECT_EQ(map.SeatIndex(3), 3);
    EXPECT_EQ(map.GetTableView(), nullptr);
    EXPECT_EQ(map.GetViewWidth(), -1);
    EXPECT_EQ(map.GetViewHeight(), -1);
}
} // namespace
