/*
 * Checks the countdown logic without a window: an integer kind yields an icon and a second-button
 * flag, and ticks run down from the start value to one Expired step, then Over.
 */
#include "framework/countdown.h"

#include <gtest/gtest.h>

namespace
{
TEST(Countdown, IconKinds)
{
    struct Case
    {
        int kind;
        MessageIcon icon;
        bool second;
    };
    // 33 is 32 + 1 and 65 is 64 + 1: the added 1 enables the second button and the rest picks the
    // icon. 1 and -1 enable it with no icon.
    const Case cases[] = {
        {0, MessageIcon::Information, false}, {16, MessageIcon::Stop, false},
        {33, MessageIcon::Question, true},    {48, MessageIcon::Exclamation, false},
        {65, MessageIcon::Information, true}, {1, MessageIcon::None, true},
        {-1, MessageIcon::None, true}};
    for (const Case& c : cases)
    {
        const MessageIconKind kind = DescribeIconKind(c.kind);
        EXPECT_EQ(kind.icon, c.icon) << c.kind;
        EXPECT_EQ(kind.secondEnabled, c.second) << c.kind;
        EXPECT_EQ(AutomaticButton(kind), c.second ? 2 : 1);
    }
}

TEST(Countdown, ShowsEachSecondAndExpiresAtZero)
{
    CCountdown countdown(10);
    EXPECT_EQ(countdown.Tick(), CountdownStep::Show);
    EXPECT_EQ(countdown.Seconds(), 9);
    // The first tick took 10 to 9, so these eight leave 1 and the tenth tick expires.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(countdown.Tick(), CountdownStep::Show);
    EXPECT_EQ(countdown.Seconds(), 1);
    EXPECT_EQ(countdown.Tick(), CountdownStep::Expired);
    EXPECT_TRUE(countdown.Expired());
    EXPECT_EQ(countdown.Tick(), CountdownStep::Over);
    EXPECT_EQ(countdown.Seconds(), 0);
}

TEST(Countdown, StartOfZeroOrLessCountsFromOne)
{
    for (int start : {0, -1, -100})
    {
        CCountdown countdown(start);
        EXPECT_EQ(countdown.Seconds(), 1);
        EXPECT_EQ(countdown.Tick(), CountdownStep::Expired) << start;
    }
}
} // namespace
