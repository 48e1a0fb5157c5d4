#pragma once
// The rules of the request to leave a running game: the own chair's count of requests, the
// request dialog's buttons and the chat line a request adds.
#include "rules/table_records.h"

#include <string>

// Requests a chair may make in one game.
constexpr int kMaxExitRequests = 2;
// Colour of the request's chat line.
constexpr int kExitChatColour = 2906200;
// The reason's limit in bytes (30 Chinese characters).
constexpr int kExitReasonLimit = 60;

// The requests counted for a chair; 0 for a value that is no chair.
int GetExitRequests(const GameStateInfo& state, int chair);
// Counts one more request of a chair; a value that is no chair changes nothing.
void CountExitRequest(GameStateInfo& state, int chair);
// Whether the request dialog is offered: fewer than two requests counted.
bool MayRequestExit(const GameStateInfo& state, int chair);

// One button of the request dialog, in pixels.
struct ExitButtonPlace
{
    bool visible;
    int x;
    int width;
};

// The request dialog's buttons for the own count and the game state's flag 0x4000.
struct ExitDialogLayout
{
    static constexpr int kTop = 115;
    static constexpr int kHeight = 25;
    std::string requestText; // "请求退出(%d)"
    bool requestEnabled;
    ExitButtonPlace request; // 1085
    ExitButtonPlace force;   // 1 "强行退出"
    ExitButtonPlace keep;    // 2 "继续游戏"
};
ExitDialogLayout MakeExitDialogLayout(int ownRequests, int flag4000);

// " <c=%d>%s请求退出 \r\n" with the chat colour and the player's name.
std::string MakeExitRequestChatLine(const std::string& ownName);
