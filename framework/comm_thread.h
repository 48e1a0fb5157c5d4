#pragma once
// The communication thread: owns the wait dialog, so that it stays alive while the
// user-interface thread waits for a reply, and passes every server notification on to the
// main window.

#include "framework/wait_dlg.h"
#include "platform/classlib/win_thread.h"

class CGameCommThread : public CWinThread
{
public:
    CGameCommThread() = default;
    ~CGameCommThread() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The dialog's window, for the main window's skin message; null before the start.
    HWND GetWaitDialogWindow() const { return m_waitDlg.GetSafeHwnd(); }
    // Notifications freed because no main window could take them.
    LONG GetDroppedCount() const { return m_nDropped; }

private:
    void OnSetFrame(WPARAM wParam, LPARAM lParam);
    void OnQuit(WPARAM wParam, LPARAM lParam);
    void OnSocketMessage(WPARAM wParam, LPARAM lParam);
    void OnWaitText(WPARAM wParam, LPARAM lParam);
    // Frees the records of messages still queued when the thread ends.
    void DrainQueue();

    CWnd m_hiddenWnd;
    HWND m_hMainWnd = nullptr;
    CGameWaitDlg m_waitDlg;
    volatile LONG m_nDropped = 0;

    DECLARE_MESSAGE_MAP(CGameCommThread)
};
