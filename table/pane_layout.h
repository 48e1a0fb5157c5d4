#pragma once
// The main frame's pane sizes from the screen size and the operate pane's button places:
// pure functions, integer division as the frame and the pane use them.
#include "table/table_rect.h"

#include <array>

struct FramePaneSizes
{
    int tableWidth = 0; // the table view's column
    int operateHeight = 0;
    int advertHeight = 0;
    int playerHeight = 0; // the chat pane takes the rest
};

// screenWidth and screenHeight in pixels; a small screen is narrower than 801 pixels.
FramePaneSizes ComputeFramePaneSizes(int screenWidth, int screenHeight, bool smallScreen,
                                     int seatCount);

// The four buttons of the operate pane, in the order 1001 to 1004, in a pane of cx by cy
// with buttons of width by height.
std::array<TableRect, 4> LayoutOperateButtons(int cx, int cy, int width, int height);
