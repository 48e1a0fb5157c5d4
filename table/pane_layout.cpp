/*
 * Cuts the screen into fixed and proportional panes, and spreads four equal buttons over a strip,
 * centred in its height.
 */
#include "table/pane_layout.h"

#include <cstddef>

namespace
{
constexpr int kOperateHeight = 50;
constexpr int kSmallScreenTableExtra = 20;
} // namespace

FramePaneSizes ComputeFramePaneSizes(int screenWidth, int screenHeight, bool smallScreen,
                                     int seatCount)
{
    FramePaneSizes sizes;
    // Multiplied before dividing, to lose less: 1024 gives 13312 / 18 = 739, and a small screen of
    // 800 gives 577 + 20 = 597.
    sizes.tableWidth = screenWidth * 13 / 18 + (smallScreen ? kSmallScreenTableExtra : 0);
    sizes.operateHeight = kOperateHeight;
    sizes.advertHeight = screenHeight / 6;
    if (seatCount == 4)
        sizes.playerHeight = smallScreen ? 120 : 200;
    else
        sizes.playerHeight = smallScreen ? 152 : 264;
    return sizes;
}

std::array<TableRect, 4> LayoutOperateButtons(int cx, int cy, int width, int height)
{
    // Five gaps around four buttons: cx 500 and width 80 give a gap of 36 and left edges at 36,
    // 152, 268 and 384.
    const int gap = (cx - 4 * width) / 5;
    const int y = (cy - height) / 2;
    std::array<TableRect, 4> places{};
    for (int i = 0; i < 4; ++i)
        places[static_cast<std::size_t>(i)] =
            TableRect::At(i * width + (i + 1) * gap, y, width, height);
    return places;
}
