/*
 * Colours the dialog's edit text, paints its background and turns the not-play button into a close
 * of the main window. The message map routes these three messages to the handlers below.
 */
#include "table/table_settings_dlg.h"

#include "framework/drawing_utilities.h"
#include "framework/game_app.h"
#include "framework/game_skin_config.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"

BEGIN_MESSAGE_MAP(CTableSettingsDlg, CDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_TABLE_NOT_PLAY, OnNotPlay)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTableSettingsDlg::CTableSettingsDlg(CWnd* parent) : CDialog(IDD_TABLE_SETTINGS, parent) {}

HBRUSH CTableSettingsDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColorType)
{
    // The base handler runs first, so the text colour set afterwards is the one that stays in the
    // device context.
    HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColorType);
    if (ctlColorType == CTLCOLOR_EDIT)
        ::SetTextColor(dc, ::GetDlgCtrlID(control) == IDC_TABLE_STAKE ? kStakeTextColour
                                                                      : RGB(0, 0, 0));
    return brush;
}

void CTableSettingsDlg::OnNotPlay()
{
    CWinApp* app = CWinApp::GetApp();
    // Posting returns at once, so the click handler ends before the main window handles the close.
    if (app != nullptr && app->m_pMainWnd != nullptr)
        app->m_pMainWnd->PostMessage(WM_CLOSE);
}

BOOL CTableSettingsDlg::OnEraseBkgnd(HDC dc)
{
    CGameApp* app = CGameApp::GetGameApp();
    CGameSkinConfig* skin = app != nullptr ? app->GetSkin() : nullptr;
    if (skin != nullptr && skin->IsLoaded())
    {
        // GetWindowRect gives screen coordinates, and drawing needs client ones. The count of 2
        // maps both corners of the rectangle.
        RECT line = {};
        HWND separator = GetDlgItem(IDC_TABLE_SEPARATOR);
        ::GetWindowRect(separator, &line);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&line), 2);
        DrawHLine(dc, skinppGetSkinColor(kSeparatorColourIndex), line.left, line.right, line.top);
    }
    else
    {
        const RECT client = GetClientRect();
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    // Non-zero tells Windows that the background is done, so it does not erase again.
    return 1;
}
