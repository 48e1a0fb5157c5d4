/*
 * Keeps a count of exit requests for each chair in the game state and turns a count into the
 * dialog's buttons and label. Chairs are checked before the array is indexed.
 */
#include "table/exit_request_rules.h"

#include "table/seat_map.h"

#include <cstdio>

int GetExitRequests(const GameStateInfo& state, int chair)
{
    return CSeatMap::IsChair(chair) ? state.exitRequests[chair] : 0;
}

void CountExitRequest(GameStateInfo& state, int chair)
{
    if (CSeatMap::IsChair(chair))
        ++state.exitRequests[chair];
}

bool MayRequestExit(const GameStateInfo& state, int chair)
{
    // A value that is no chair counts as 0 requests and therefore passes.
    return GetExitRequests(state, chair) < kMaxExitRequests;
}

ExitDialogLayout MakeExitDialogLayout(int ownRequests, int flag4000)
{
    ExitDialogLayout layout;
    // Requests left for the label: 0 made gives 2, 1 gives 1, and 2 or more give 0, never a
    // negative number.
    const int left = ownRequests > 1 ? 0 : kMaxExitRequests - ownRequests;
    char text[32];
    std::snprintf(text, sizeof text, "请求退出(%d)", left);
    layout.requestText = text;
    layout.requestEnabled = ownRequests <= 1;
    // With the flag set the force button is hidden and the other two move inwards, to x 62 and
    // 187.
    if (flag4000 != 0)
    {
        layout.request = {true, 62, 82};
        layout.force = {false, 0, 0};
        layout.keep = {true, 187, 80};
    }
    else
    {
        layout.request = {true, 22, 82};
        layout.force = {true, 127, 80};
        layout.keep = {true, 227, 80};
    }
    return layout;
}

std::string MakeExitRequestChatLine(const std::string& ownName)
{
    return " <c=" + std::to_string(kExitChatColour) + ">" + ownName + "请求退出 \r\n";
}
