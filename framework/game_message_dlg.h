#pragma once
// The framework's message box: an icon, a text, one or two buttons and a countdown that
// presses a button by itself when it runs out.

#include "framework/countdown.h"
#include "platform/classlib/dialog.h"

#include <string>

constexpr UINT_PTR kMessageCountdownTimer = 1;
constexpr UINT kMessageSound = 29014;

class CGameMessageDlg : public CDialog
{
public:
    explicit CGameMessageDlg(CWnd* parent, UINT templateId = 0);

    std::string m_strFirstButton;
    std::string m_strSecondButton;
    std::string m_strMessage;
    BOOL m_bFocusFirst = FALSE;
    BOOL m_bSingleButton = FALSE;
    int m_nExtraHeight = 0;
    int m_nExtraWidth = 0;
    int m_nSeconds = 10;
    COLORREF m_textColour = 0;
    int m_nIconKind = 0;

    // The seconds left when the dialog ended.
    int GetSecondsLeft() const { return m_nSecondsLeft; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);

private:
    void ShowCount(int seconds);
    void MoveItem(int id, int dx, int dy, int grow, int growHeight);

    CCountdown m_countdown{10};
    MessageIconKind m_kind{};
    int m_nSecondsLeft = 0;
    UINT_PTR m_nTimer = 0;

    DECLARE_MESSAGE_MAP(CGameMessageDlg)
};

// Shows the dialog modally over the main window; writes the seconds left back and returns 1
// for the first button, 2 for the second. While it runs, a close of the main frame is held
// back until the outermost dialog has ended.
INT_PTR ShowMessageDlg(const char* text, const char* firstButton, const char* secondButton,
                       int* seconds, int iconKind, int extraHeight = 0, int extraWidth = 0,
                       BOOL singleButton = FALSE, int alternative = 0);
