/*
 * Draws gradients into an off-screen canvas and reads single pixels back.
 */
#include "controls/gradient.h"
#include "tests/controls/control_test_support.h"

#include <gtest/gtest.h>

namespace
{
TEST(Gradient, TopToBottomBlackToWhite)
{
    CGradient gradient;
    gradient.m_direction = 2;
    gradient.SetColors(2, RGB(0, 0, 0), RGB(255, 255, 255));
    CCanvas canvas(20, 100);
    RECT all = {0, 0, 20, 100};
    gradient.Draw(canvas.Dc(), all, 0, -1, 0);
    EXPECT_EQ(canvas.Pixel(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(10, 50), RGB(127, 127, 127));
    // Row 99 of 100 gives 255 * 99 / 100 = 252.45, cut to 252, so white itself is not reached.
    EXPECT_EQ(canvas.Pixel(10, 99), RGB(252, 252, 252));
    EXPECT_EQ(canvas.Pixel(0, 99), canvas.Pixel(19, 99));
}

TEST(Gradient, PopupStopsAndAStretchOnly)
{
    CGradient gradient;
    gradient.m_direction = 0;
    // The middle colour sits at half of the 100 pixels, so pixel 49 is still blue and pixel 79 is
    // on its way to red.
    gradient.SetColors(3, RGB(0, 0, 200), RGB(0, 0, 200), RGB(200, 0, 0));
    CCanvas canvas(100, 10);
    canvas.Fill(RGB(1, 2, 3));
    RECT all = {0, 0, 100, 10};
    gradient.Draw(canvas.Dc(), all, 0, 80, 0);
    EXPECT_EQ(canvas.Pixel(49, 5), RGB(0, 0, 200));
    EXPECT_NE(canvas.Pixel(79, 5), RGB(0, 0, 200));
    EXPECT_EQ(canvas.Pixel(80, 5), RGB(1, 2, 3)); // outside [0, 80)
}
} // namespace
