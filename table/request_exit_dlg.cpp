/*
 * Asks the player whether to leave by force or to request the others' consent, and gives the
 * choice back as the dialog's result. OnInitDialog sets up the buttons from the exit-request
 * counts and the flag in the table state. OnRequest sends the reason, counts the request for the
 * player's own chair and closes the dialog, so the next one opened is laid out from the updated
 * counts.
 */
#include "table/request_exit_dlg.h"

#include "framework/game_app.h"
#include "resources/resource_ids.h"
#include "table/exit_request_rules.h"
#include "table/table_connection.h"
#include "table/table_state.h"

#include <string>

BEGIN_MESSAGE_MAP(CRequestExitDlg, CDialog)
ON_BN_CLICKED(IDC_EXIT_REQUEST, OnRequest)
END_MESSAGE_MAP()

namespace
{
int OwnChair()
{
    CGameApp* app = CGameApp::GetGameApp();
    return app != nullptr ? app->GetChairNo() : -1;
}
} // namespace

CRequestExitDlg::CRequestExitDlg(CWnd* parent, CTableState& state, CTableConnection& connection)
    : CDialog(IDD_REQUEST_EXIT, parent), m_state(state), m_connection(connection)
{
}

BOOL CRequestExitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const ExitDialogLayout layout = MakeExitDialogLayout(
        GetExitRequests(m_state.GetRecord(), OwnChair()), m_state.GetFlag4000());
    ::SetDlgItemTextA(m_hWnd, IDC_EXIT_REQUEST, layout.requestText.c_str());
    ::EnableWindow(GetDlgItem(IDC_EXIT_REQUEST), layout.requestEnabled);
    PlaceButton(IDC_EXIT_REQUEST, layout.request.visible, layout.request.x, layout.request.width);
    PlaceButton(IDOK, layout.force.visible, layout.force.x, layout.force.width);
    PlaceButton(IDCANCEL, layout.keep.visible, layout.keep.x, layout.keep.width);
    ::SendDlgItemMessageA(m_hWnd, IDC_EXIT_REASON, EM_LIMITTEXT, kExitReasonLimit, 0);
    return TRUE;
}

void CRequestExitDlg::PlaceButton(int id, bool visible, int x, int width)
{
    HWND button = GetDlgItem(id);
    if (!visible)
    {
        ::ShowWindow(button, SW_HIDE);
        return;
    }
    ::MoveWindow(button, x, ExitDialogLayout::kTop, width, ExitDialogLayout::kHeight, TRUE);
}

BOOL CRequestExitDlg::PreTranslateMessage(MSG* msg)
{
    // Enter goes to its window directly, so that it never presses the default button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    {
        ::TranslateMessage(msg);
        ::DispatchMessageA(msg);
        // TRUE marks the message as handled, so that the message loop does not dispatch it a
        // second time.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CRequestExitDlg::OnOK()
{
    // Tested again at the press, as the state is held by reference and may have changed since the
    // layout was made. With the flag set the dialog stays open.
    if (m_state.GetFlag4000() != 0)
        return;
    EndDialog(kForcedExit);
}

void CRequestExitDlg::OnRequest()
{
    char reason[kExitReasonLimit + 4] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_EXIT_REASON, reason, sizeof reason);
    m_connection.SendExitRequest(reason);
    CGameApp* app = CGameApp::GetGameApp();
    CountExitRequest(m_state.GetRecord(), OwnChair());
    if (app != nullptr)
        app->AppendChatText(MakeExitRequestChatLine(app->GetPlayerName(app->GetUserId())).c_str());
    // WM_CLOSE ends the dialog through its cancel path, so a request gives the result
    // kKeepPlaying.
    SendMessage(WM_CLOSE);
}
