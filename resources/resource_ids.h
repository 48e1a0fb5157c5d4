#pragma once
// Resource ids shared by both editions.

#define IDR_SKIN_MENU 131
#define ID_SKIN_PLACEHOLDER 20000

// The wait dialog of the communication thread.
#define IDD_GAME_WAIT 142
#define IDC_WAIT_BAR 1008
#define IDC_WAIT_TEXT 1009
// The portrait shown when a player's own picture is missing.
#define IDI_DEFAULT_PORTRAIT 151
