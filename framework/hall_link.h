#pragma once
// The main window's side of the lobby link: the lobby's encrypted WM_COPYDATA records,
// decrypted and checked in a copy, then handed to the application and to the window.

#include "framework/game_app.h"
#include "framework/hall_cipher.h"

#include <windows.h>

class CHallLink
{
public:
    CHallLink(CGameApp& app, HWND mainWnd) : m_app(app), m_hMainWnd(mainWnd) {}
    virtual ~CHallLink() = default;
    CHallLink(const CHallLink&) = delete;
    CHallLink& operator=(const CHallLink&) = delete;

    void SetMainWindow(HWND mainWnd) { m_hMainWnd = mainWnd; }

    // WM_COPYDATA to the main window. True when the record was of a kind the lobby sends (taken,
    // refused or, from another window, ignored); false for other kinds. Either way the window
    // answers the sender with its default procedure's result.
    bool OnCopyData(HWND sender, const COPYDATASTRUCT* data);

    // Records refused or ignored since the start, and the last record's check.
    int GetRefusedCount() const { return m_nRefused; }
    HallRecordCheck GetLastCheck() const { return m_lastCheck; }

protected:
    // Kind 1: the room record was accepted; posts WM_GAME_ROOM_READY to the main window.
    virtual void OnHallRoomData();
    // Kind 4, after the record was stored: tells the player list and the chat view.
    virtual void OnHallLookerEnter(const PlayerRecord&) {}
    // Kind 6 for this table and this lobby, while the table is active.
    virtual void OnHallPlayerLeft(const PlayerLeftInfo& info);
    // Kind 7: sends WM_GAME_PLAYER_DETAILS with the record to the main window.
    virtual void OnHallPlayerInfo(const PlayerRecord& record);
    // The main window's table-active flag.
    virtual bool IsTableActive() const { return true; }
    // The main window's close after a player left: message and delayed close.
    virtual void OnPlayerLeftClose(const PlayerLeftInfo&) {}

    CGameApp& m_app;
    HWND m_hMainWnd;

private:
    int m_nRefused = 0;
    HallRecordCheck m_lastCheck = HallRecordCheck::Ok;
};
