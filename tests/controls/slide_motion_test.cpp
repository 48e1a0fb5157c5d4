/*
 * Tests the arithmetic of a popup that slides up from the bottom edge and down again, with no
 * window involved. A motion is started with its position and size and then advanced by Step, whose
 * result reports the events reached. The once flags are passed in separately, so several motions
 * can share them and an event spent by one stays spent for the next.
 */
#include "controls/slide_motion.h"

#include <gtest/gtest.h>

namespace
{
// Steps until the popup is risen; the number of steps, or -1 when it never rises.
int RiseSteps(CSlideMotion& motion, CSlideOnceFlags& once)
{
    // The bound keeps a motion that never finishes from hanging the test run.
    for (int steps = 1; steps < 1000; ++steps)
    {
        if (motion.Step(once).fullyShown)
            return steps;
    }
    return -1;
}

TEST(SlideMotion, RisesInStepsOfFivePixels)
{
    CSlideOnceFlags once;
    CSlideMotion motion;
    motion.Start(100, 200, 105, 700);
    EXPECT_EQ(motion.VisibleHeight(), 0);
    // 105 / 5 = 21 steps, with no remainder.
    EXPECT_EQ(RiseSteps(motion, once), 21);
    EXPECT_EQ(motion.Top(), 700 - 105);
    EXPECT_EQ(motion.Bottom(), 700);
    EXPECT_EQ(motion.Right(), 300);
}

TEST(SlideMotion, AHeightOffTheStepStopsAtItsFullHeight)
{
    for (int height : {1, 4, 103, 121})
    {
        CSlideOnceFlags once;
        CSlideMotion motion;
        motion.Start(0, 50, height, 600);
        // Adding 4 before dividing rounds up: 103 gives 107 / 5 = 21 steps, the last one only 3
        // pixels, and a height of 1 takes a single step.
        EXPECT_EQ(RiseSteps(motion, once), (height + 4) / 5) << height;
        EXPECT_EQ(motion.VisibleHeight(), height) << height;
    }
}

TEST(SlideMotion, FallsUntilGoneAndCallsEachOnceHookOnce)
{
    CSlideOnceFlags once;
    CSlideMotion motion;
    motion.Start(0, 200, 120, 600);
    int halfShown = 0;
    // 24 steps of 5 pixels are exactly the 120 needed to be fully risen before the fall begins.
    for (int i = 0; i < 24; ++i)
        halfShown += motion.Step(once).halfShown;
    EXPECT_EQ(halfShown, 1);
    EXPECT_FALSE(once.halfShown);
    motion.StartFalling();
    int twoThirds = 0;
    int halfHidden = 0;
    int steps = 0;
    // The step that reports destroy ends the loop uncounted, so the 24 steps of the fall give 23.
    for (SlideStepResult step; !(step = motion.Step(once)).destroy; ++steps)
    {
        twoThirds += step.twoThirdsHidden;
        halfHidden += step.halfHidden;
        if (step.twoThirdsHidden)
        {
            // Two thirds of 120 is 80, and the bound of 60 below is half of it.
            EXPECT_LE(motion.VisibleHeight(), 80);
        }
        if (step.halfHidden)
        {
            EXPECT_LE(motion.VisibleHeight(), 60);
        }
        ASSERT_LT(steps, 100);
    }
    EXPECT_EQ(steps, 23);
    EXPECT_EQ(twoThirds, 1);
    EXPECT_EQ(halfHidden, 1);

    // A second popup of the process finds the hooks spent.
    CSlideMotion second;
    second.Start(0, 200, 120, 600);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(second.Step(once).halfShown);
}

TEST(SlideMotion, TurningBackWhileRising)
{
    CSlideOnceFlags once;
    CSlideMotion motion;
    motion.Start(0, 200, 105, 700);
    for (int i = 0; i < 5; ++i)
        motion.Step(once);
    EXPECT_EQ(motion.VisibleHeight(), 25);
    // The fall starts from the 25 pixels reached so far, not from the full height, so one step
    // leaves 20.
    motion.StartFalling();
    motion.Step(once);
    EXPECT_EQ(motion.VisibleHeight(), 20);
}

TEST(SlideMotion, PopupsOpenedTogetherAreStaggered)
{
    // 1024 - 200 - 10 = 814, and a popup already open moves the next one 10 further left.
    EXPECT_EQ(CSlideMotion::LeftPosition(1024, 0), 814);
    EXPECT_EQ(CSlideMotion::LeftPosition(1024, 1), 804);
}
} // namespace
