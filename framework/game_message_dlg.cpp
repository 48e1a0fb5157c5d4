/*
 * Builds and runs the countdown message box. ShowMessageDlg fills the public fields before
 * DoModal, and OnInitDialog turns them into controls, layout and a one-second timer. A click,
 * Return, Space and the expired countdown all arrive as WM_COMMAND, so they share one way of
 * ending the dialog. ShowMessageDlg also brackets the modal loop with the frame's EnterModal and
 * LeaveModal.
 */
#include "framework/game_message_dlg.h"

#include "framework/game_app.h"
#include "framework/game_frame_wnd.h"
#include "framework/system_utilities.h"
#include "resources/resource_ids.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CGameMessageDlg, CDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGameMessageDlg::CGameMessageDlg(CWnd* parent, UINT templateId)
    : CDialog(templateId != 0 ? templateId : IDD_GAME_MESSAGE, parent)
{
}

namespace
{
// Null for None, on which OnInitDialog leaves the template's icon as it is.
LPCSTR SystemIconOf(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::Information:
        return IDI_ASTERISK;
    case MessageIcon::Stop:
        return IDI_HAND;
    case MessageIcon::Question:
        return IDI_QUESTION;
    case MessageIcon::Exclamation:
        return IDI_EXCLAMATION;
    case MessageIcon::None:
        break;
    }
    return nullptr;
}
} // namespace

BOOL CGameMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CGameApp* app = CGameApp::GetGameApp())
        SetWindowText(app->GetGameTitle());

    // Settled first, as the icon, the state of the second button and later the button pressed at
    // expiry all depend on it.
    m_kind = DescribeIconKind(m_nIconKind);
    if (LPCSTR icon = SystemIconOf(m_kind.icon))
        ::SendDlgItemMessageA(m_hWnd, IDC_MESSAGE_ICON, STM_SETICON,
                              reinterpret_cast<WPARAM>(::LoadIconA(nullptr, icon)), 0);
    // The system menu's close entry is disabled together with the button, since closing the dialog
    // that way would also give the second answer.
    if (!m_kind.secondEnabled)
    {
        ::EnableWindow(GetDlgItem(IDCANCEL), FALSE);
        ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE,
                         MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    }

    ::SetDlgItemTextA(m_hWnd, IDC_MESSAGE_TEXT, m_strMessage.c_str());
    // An empty label keeps the template's own caption.
    if (!m_strFirstButton.empty())
        ::SetDlgItemTextA(m_hWnd, IDOK, m_strFirstButton.c_str());
    if (!m_strSecondButton.empty())
        ::SetDlgItemTextA(m_hWnd, IDCANCEL, m_strSecondButton.c_str());

    // Replaces the default of 10 set at construction; the display reads the countdown object and
    // not m_nSeconds.
    m_countdown = CCountdown(m_nSeconds);
    m_nSecondsLeft = m_countdown.Seconds();
    m_nTimer = SetTimer(kMessageCountdownTimer, 1000);
    ShowCount(m_countdown.Seconds());

    // With an extra height of 40 and no extra width the window grows by 40, the buttons and the
    // count move down 40, and the text stays in place but becomes 40 taller.
    if (m_nExtraHeight != 0 || m_nExtraWidth != 0)
    {
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left + m_nExtraWidth,
                       window.bottom - window.top + m_nExtraHeight,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (int id : {IDOK, IDCANCEL, IDC_MESSAGE_COUNT})
            MoveItem(id, m_nExtraWidth, m_nExtraHeight, 0, 0);
        MoveItem(IDC_MESSAGE_TEXT, 0, 0, m_nExtraWidth, m_nExtraHeight);
    }
    if (m_bSingleButton)
    {
        ::ShowWindow(GetDlgItem(IDCANCEL), SW_HIDE);
        // Measured after any resizing, so the button is centred in the final width: a window of
        // 400 and a button of 80 give x = 160.
        RECT window;
        RECT button;
        ::GetWindowRect(m_hWnd, &window);
        ::GetWindowRect(GetDlgItem(IDOK), &button);
        POINT topLeft = {button.left, button.top};
        ::ScreenToClient(m_hWnd, &topLeft);
        const int width = button.right - button.left;
        ::SetWindowPos(GetDlgItem(IDOK), nullptr, (window.right - window.left - width) / 2,
                       topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PlayResourceSound(kMessageSound);
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would move it to
    // its own choice.
    if (m_bFocusFirst)
    {
        ::SetFocus(GetDlgItem(IDOK));
        return FALSE;
    }
    return TRUE;
}

void CGameMessageDlg::MoveItem(int id, int dx, int dy, int grow, int growHeight)
{
    // GetWindowRect gives screen coordinates, while a child is placed in its parent's client
    // coordinates, hence the conversion.
    const HWND item = GetDlgItem(id);
    RECT rect;
    ::GetWindowRect(item, &rect);
    POINT topLeft = {rect.left, rect.top};
    ::ScreenToClient(m_hWnd, &topLeft);
    ::SetWindowPos(item, nullptr, topLeft.x + dx, topLeft.y + dy, rect.right - rect.left + grow,
                   rect.bottom - rect.top + growHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CGameMessageDlg::ShowCount(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", seconds);
    ::SetDlgItemTextA(m_hWnd, IDC_MESSAGE_COUNT, text);
}

void CGameMessageDlg::OnTimer(UINT_PTR id)
{
    if (id != kMessageCountdownTimer)
        return;
    const CountdownStep step = m_countdown.Tick();
    // Stored before a possible expiry, because the command sent below may end the dialog and
    // ShowMessageDlg then reads this value.
    m_nSecondsLeft = m_countdown.Seconds();
    if (step == CountdownStep::Show)
        ShowCount(m_countdown.Seconds());
    else if (step == CountdownStep::Expired)
        ::SendMessageA(m_hWnd, WM_COMMAND, static_cast<WPARAM>(AutomaticButton(m_kind)), 0);
}

void CGameMessageDlg::OnDestroy()
{
    if (m_nTimer != 0)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    Default();
}

HBRUSH CGameMessageDlg::OnCtlColor(HDC dc, HWND control, UINT type)
{
    // The base class runs first and supplies the brush, so a text colour it sets cannot override
    // the one chosen here.
    const HBRUSH brush = CDialog::OnCtlColor(dc, control, type);
    if (::GetDlgCtrlID(control) == IDC_MESSAGE_TEXT)
        ::SetTextColor(dc, m_textColour);
    return brush;
}

BOOL CGameMessageDlg::PreTranslateMessage(MSG* msg)
{
    // Return and Space press the first button even when the second has the focus; the key is
    // consumed, so the focused button does not react as well.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE) &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
    {
        ::SendMessageA(m_hWnd, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

INT_PTR ShowMessageDlg(const char* text, const char* firstButton, const char* secondButton,
                       int* seconds, int iconKind, int extraHeight, int extraWidth,
                       BOOL singleButton, int alternative)
{
    CWinApp* app = CWinApp::GetApp();
    CWnd* parent = app != nullptr ? app->m_pMainWnd : nullptr;
    // Only one template exists; the alternative one is never shipped.
    CGameMessageDlg dialog(parent);
    dialog.m_strFirstButton = firstButton != nullptr ? firstButton : "";
    dialog.m_strSecondButton = secondButton != nullptr ? secondButton : "";
    dialog.m_textColour = 0;
    dialog.m_strMessage = text != nullptr ? text : "";
    // Without a pointer the countdown starts at 10 and nothing is written back.
    dialog.m_nSeconds = seconds != nullptr ? *seconds : 10;
    dialog.m_nIconKind = iconKind;
    dialog.m_nExtraHeight = extraHeight;
    dialog.m_nExtraWidth = extraWidth;
    dialog.m_bSingleButton = singleButton;
    dialog.m_bFocusFirst = alternative != 0;

    // Null when there is no main window or it is of another class; the dialog then runs without
    // holding back a close.
    CGameFrameWnd* frame = dynamic_cast<CGameFrameWnd*>(parent);
    if (frame != nullptr)
        frame->EnterModal();
    const INT_PTR result = dialog.DoModal();
    // The dialog object outlives its window, so the remaining seconds can still be read here.
    if (seconds != nullptr)
        *seconds = dialog.GetSecondsLeft();
    // Must match the EnterModal above, or the frame would keep deferring every close.
    if (frame != nullptr)
        frame->LeaveModal();
    return result;
}
