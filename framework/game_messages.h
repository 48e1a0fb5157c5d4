#pragma once
// Custom messages of the application base, the communication thread and the lobby link.

#include <windows.h>

// Application to the communication thread: end the thread. No parameters.
constexpr UINT WM_GAME_COMM_QUIT = WM_APP + 4156;
// Application to the communication thread: wParam the main window's handle.
constexpr UINT WM_GAME_COMM_SET_FRAME = WM_APP + 4157;
// Main window to itself, posted: the room record was accepted. No parameters.
constexpr UINT WM_GAME_ROOM_READY = WM_APP + 4169;
// Application to the communication thread: wParam a heap text (new char[]) or 0 to hide,
// lParam seconds until the text hides itself (0: it stays).
constexpr UINT WM_GAME_WAIT_TEXT = WM_APP + 4177;
// URL worker to the job's window, posted: wParam the OpenUrlJob (new), freed by the receiver.
constexpr UINT WM_GAME_URL_OPENED = WM_APP + 4182;
// Main window to itself, sent: wParam the PlayerRecord whose details to show, valid only
// during the call.
constexpr UINT WM_GAME_PLAYER_DETAILS = WM_APP + 557;
// Main window and wait dialog: wParam a heap skin description path (new char[]), freed by
// the wait dialog.
constexpr UINT WM_GAME_SKIN = WM_APP + 364;

// Application to the lobby window, sent (5000 ms): wParam the main window, lParam the table.
constexpr UINT WM_HALL_GAME_WINDOW = WM_APP + 4357;
// Dispatcher to the lobby window, posted: wParam the main window, lParam the forwarded value.
constexpr UINT WM_HALL_NOTIFY = WM_APP + 4359;
// Player list and details window to the lobby window, posted: wParam the main window, lParam
// the user id.
constexpr UINT WM_HALL_SHOW_PLAYER = WM_APP + 4360;

// Longest wait on the lobby's window.
constexpr UINT kHallTimeoutMs = 5000;
