/*
 * Gives the numbers that identify requests, their results and the server's notifications, plus bit
 * flags for the phase of play. The table code switches on a request code, answers with a result
 * code and broadcasts under a notification code. Requests and notifications are separate number
 * spaces that overlap, so a number has a meaning only together with its direction.
 */
#pragma once
// Request, notification and result codes of the game protocol, as the server speaks them.
#include <cstdint>

namespace proto
{
constexpr int32_t RC_OK = 10;
constexpr int32_t RC_OBJECT_NOT_FOUND = 1000;
constexpr int32_t RC_REQUEST_FAILED = 1010;
constexpr int32_t RC_UNSUPPORTED = 10000;
// Answers a successful entry in place of RC_OK, so a test for 10 alone would take a good entry for
// a failure.
constexpr int32_t RC_ENTER_GAME_OK = 200500;
constexpr int32_t RC_AUTH_FAILED = 210008;
// An answer to REQ_QueryGameRunning, not a failure: a hand is in progress, where RC_OK means none
// is.
constexpr int32_t RC_GAME_RUNNING = 210030;
constexpr int32_t RC_ENTER_FAILED = 210060;
constexpr int32_t RC_PLAY_REJECTED = 221100;

// Framework requests.
constexpr int32_t REQ_EnterGame = 200110;
constexpr int32_t REQ_CheckVersion = 201001;
constexpr int32_t REQ_LeaveTable = 201120;
constexpr int32_t REQ_QueryGameRunning = 201130;
constexpr int32_t REQ_GetTableStatus = 201140;
constexpr int32_t REQ_StartGame = 201160;
constexpr int32_t REQ_TableValue = 201180;
constexpr int32_t REQ_CallPlayer = 201200;
constexpr int32_t REQ_Chat = 201210;

// Game requests.
constexpr int32_t REQ_AskSeeCards = 221050;
constexpr int32_t REQ_AllowSeeCards = 221052;
constexpr int32_t REQ_AuctionBanker = 221070;
constexpr int32_t REQ_PlayCards = 221080;
constexpr int32_t REQ_Pass = 223000;
constexpr int32_t REQ_ExitRequest = 400006;
constexpr int32_t REQ_ExitAnswer = 400007;
constexpr int32_t REQ_DEALOK = 401003;
constexpr int32_t REQ_JINGONG = 401004;
constexpr int32_t REQ_HUANGONG = 401005;
constexpr int32_t GR_REQ_TUOGUAN = 401011;
constexpr int32_t REQ_BAO = 401022;
constexpr int32_t REQ_XUANGONG = 401027;
constexpr int32_t REQ_FENGONG = 401031;
constexpr int32_t REQ_JingongTimeout = 401033;
constexpr int32_t REQ_TurnTimeout = 401034;
constexpr int32_t REQ_ReportOnline = 401036;
constexpr int32_t REQ_OfflineTimeout = 401040;
constexpr int32_t REQ_ReadyTimeout = 401041;

// Framework notifications.
constexpr int32_t NTF_PlayerQuit = 211000;
constexpr int32_t NTF_ScoreUpdate = 211030;
// Equal to REQ_Chat: 201210 is a request coming in and the relayed line going out.
constexpr int32_t NTF_Chat = 201210;
constexpr int32_t NTF_CallPlayer = 201200;

// Game notifications.
constexpr int32_t NTF_StartGame = 201160;
constexpr int32_t NTF_StartGameInfo = 211040;
constexpr int32_t NTF_GameResult = 211080;
constexpr int32_t NTF_CardsPlayed = 221170;
constexpr int32_t NTF_Pass = 223100;
constexpr int32_t NTF_ExitRequest = 400006;
constexpr int32_t NTF_ExitAnswer = 400007;
constexpr int32_t NTF_DealOk = 401003;
constexpr int32_t NTF_Jingong = 401004;
constexpr int32_t NTF_Huangong = 401005;
constexpr int32_t NTF_JingongStart = 401006;
// Differs from its request, which arrives as 401011, so a notification code cannot be derived from
// a request code.
constexpr int32_t NTF_Tuoguan = 401014;
constexpr int32_t NTF_BaoStart = 401021;
constexpr int32_t NTF_Bao = 401022;
constexpr int32_t NTF_BaoEnd = 401024;
constexpr int32_t NTF_XuangongStart = 401025;
constexpr int32_t NTF_XuanHuangongStart = 401026;
constexpr int32_t NTF_Xuangong = 401027;
constexpr int32_t NTF_HuangongStart = 401028;
constexpr int32_t NTF_PlayerOffline = 401037;
constexpr int32_t NTF_PlayerOnline = 401038;

// Phase flags of the game state.
constexpr int32_t TS_PLAYING = 0x1;
// Each flag is a separate bit, so flags combine with OR: 0x1 and 0x100 give 0x101.
constexpr int32_t TS_WAITING_THROW = 0x100;
constexpr int32_t TS_WAITING_JINGONG = 0x80000;
} // namespace proto
