/*
 * Shows one player's record as text fields on a white background with the portrait painted into
 * it. SetPlayer puts the portrait into the image list and writes the texts; OnEraseBkgnd draws
 * what the list holds as image 0. The list is made in OnInitDialog, so SetPlayer has to come after
 * Create. Refreshing only asks the hall window, and the fields stay as they are until the next
 * SetPlayer.
 */
#include "table/player_info_dlg.h"

#include "core/utils.h"
#include "framework/game_app.h"
#include "framework/game_messages.h"
#include "framework/game_paths.h"
#include "framework/system_utilities.h"
#include "platform/classlib/dc.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"
#include "table/player_info_text.h"

BEGIN_MESSAGE_MAP(CPlayerInfoDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_INFO_CLOSE, OnClose)
ON_BN_CLICKED(IDC_INFO_REFRESH, OnRefresh)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kImageListFlags = 255;
} // namespace

CPlayerInfoDlg::CPlayerInfoDlg() : CDialog(IDD_PLAYER_INFO) {}

bool CPlayerInfoDlg::Create(CWnd* parent)
{
    return CDialog::Create(IDD_PLAYER_INFO, parent);
}

BOOL CPlayerInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    m_images.Create(kPortraitSize, kPortraitSize, kImageListFlags, 1, 1);
    return TRUE;
}

void CPlayerInfoDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_INFO_REFRESH, m_refresh);
    DDX_Control(dx, IDC_INFO_CLOSE, m_close);
}

void CPlayerInfoDlg::SetPlayer(const PlayerRecord& record)
{
    m_record = record;
    LoadPortrait(m_record.portrait);
    for (const PlayerInfoField& field : FormatPlayerInfo(m_record))
        ::SetDlgItemTextA(m_hWnd, field.controlId, field.text.c_str());
}

void CPlayerInfoDlg::LoadPortrait(int portraitId)
{
    if (m_images.GetHandle() == nullptr)
        return;
    // The old image goes first, so that the new one becomes index 0, the one OnEraseBkgnd draws.
    if (m_images.GetImageCount() > 0)
        ::ImageList_Remove(m_images, 0);
    CGameApp* app = CGameApp::GetGameApp();
    CBitmap picture;
    if (app != nullptr)
    {
        const std::string file = MakePortraitFile(app->GetPortraitDir(), portraitId);
        if (PathExists(file.c_str(), 0))
            picture.LoadFromFile(file.c_str());
    }
    // A file that is missing or cannot be loaded leaves no handle, and Add is then skipped; a
    // negative index from Add counts as a failure too. Either way the default icon takes the
    // place.
    m_bDefaultPortrait = picture.GetHandle() == nullptr || m_images.Add(picture, kPortraitMask) < 0;
    if (m_bDefaultPortrait)
        m_images.AddIcon(
            ::LoadIconA(CWinApp::GetInstanceHandle(), MAKEINTRESOURCEA(IDI_DEFAULT_PORTRAIT)));
}

BOOL CPlayerInfoDlg::OnEraseBkgnd(HDC dc)
{
    const RECT client = GetClientRect();
    CDC target(dc);
    target.FillSolidRect(client, RGB(255, 255, 255));
    if (m_images.GetHandle() != nullptr)
        ::ImageList_DrawEx(m_images, 0, dc, kPortraitX, kPortraitY, kPortraitSize, kPortraitSize,
                           CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    return TRUE;
}

HBRUSH CPlayerInfoDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColorType)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColorType);
    if (ctlColorType != CTLCOLOR_STATIC)
        return brush;
    ::SetBkMode(dc, TRANSPARENT);
    // The hollow brush leaves the static's background unpainted, so the white fill beneath stays
    // visible.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CPlayerInfoDlg::OnClose()
{
    ::ReleaseCapture();
    PlayResourceSound(kButtonSound);
    ShowWindow(SW_HIDE);
}

void CPlayerInfoDlg::OnRefresh()
{
    ::ReleaseCapture();
    PlayResourceSound(kButtonSound);
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr)
        return;
    // The request is posted, so the dialog does not wait for the hall. It carries the main
    // window's handle, null when there is none, and the id of the player last set.
    HWND main = app->m_pMainWnd != nullptr ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    ::PostMessageA(app->GetHallWnd(), WM_HALL_SHOW_PLAYER, reinterpret_cast<WPARAM>(main),
                   static_cast<LPARAM>(m_record.userId));
}

void CPlayerInfoDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CPlayerInfoDlg::PostNcDestroy()
{
    // Has to stay the last step, as no member may be touched afterwards.
    delete this;
}
