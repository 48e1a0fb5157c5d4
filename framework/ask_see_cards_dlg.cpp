/*
 * Shows who is asking to see the hand and posts one yes or no to the owner. ShowAskSeeCards
 * creates and shows the popup, OnInitDialog fills in portrait and name, and both buttons end in
 * Answer.
 */
#include "framework/ask_see_cards_dlg.h"

#include "framework/game_app.h"
#include "framework/game_player_view.h"
#include "framework/system_utilities.h"
#include "resources/resource_ids.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CAskSeeCardsDlg, CSlidePopup)
ON_BN_CLICKED(IDC_ASK_AGREE, OnAgree)
ON_BN_CLICKED(IDC_ASK_REFUSE, OnRefuse)
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kGradient = 0x808000;
constexpr COLORREF kWhite = 0xFFFFFF;
} // namespace

CAskSeeCardsDlg::CAskSeeCardsDlg(HWND owner, int askingUser)
    : CSlidePopup(owner), m_nAskingUser(askingUser)
{
    m_defaultPortrait.LoadBitmap(IDB_DEFAULT_PORTRAIT);
}

void CAskSeeCardsDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_ASK_NAME, m_name);
    DDX_Control(dx, IDC_ASK_REFUSE, m_refuse);
    DDX_Control(dx, IDC_ASK_AGREE, m_agree);
}

std::string CAskSeeCardsDlg::GetPortraitFile() const
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr)
        return std::string();
    char file[MAX_PATH];
    // No separator is added, so the portrait directory must end in one: "faces\" and id 12 give
    // "faces\12_0.bmp".
    std::snprintf(file, sizeof file, "%s%d_0.bmp", app->GetPortraitDir().c_str(),
                  app->GetPortraitId(m_nAskingUser));
    return file;
}

BOOL CAskSeeCardsDlg::OnInitDialog()
{
    CSlidePopup::OnInitDialog();
    const std::string file = GetPortraitFile();
    HBITMAP shown = m_defaultPortrait.GetHandle();
    m_bDefaultPortrait = true;
    // The default picture stays when there is no path, the file is missing or it fails to load.
    if (!file.empty() && ::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES &&
        m_portrait.LoadFromFile(file.c_str()))
    {
        shown = m_portrait.GetHandle();
        m_bDefaultPortrait = false;
    }
    // The static control needs the SS_BITMAP style to show a bitmap. The bitmaps are members so
    // that they last as long as the dialog that displays them.
    const HWND portrait = GetDlgItem(IDC_ASK_PORTRAIT);
    ::SetWindowLongPtrA(portrait, GWL_STYLE, ::GetWindowLongPtrA(portrait, GWL_STYLE) | SS_BITMAP);
    ::SendMessageA(portrait, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));

    m_agree.SetColors(0, 0, kWhite);
    m_refuse.SetColors(0, 0, kWhite);
    m_name.SetColors(kWhite, kWhite, kWhite);
    m_name.SetLinkCursor(nullptr);
    if (CGameApp* app = CGameApp::GetGameApp())
        m_name.SetWindowText(app->GetPlayerName(m_nAskingUser).c_str());
    return TRUE;
}

void CAskSeeCardsDlg::Answer(int allow)
{
    // The popup may still take clicks while it slides out; the flag keeps a second one from
    // posting another answer.
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    ::ReleaseCapture();
    PlayResourceSound(kAnswerSound);
    StartHide();
    // The asking user travels in wParam and the answer in lParam, 1 for agree and 0 for refuse.
    PostToOwner(WM_GAME_ALLOW_SEE_CARDS, static_cast<WPARAM>(m_nAskingUser), allow);
}

void CAskSeeCardsDlg::OnAgree()
{
    Answer(1);
}

void CAskSeeCardsDlg::OnRefuse()
{
    Answer(0);
}

CAskSeeCardsDlg* ShowAskSeeCards(HWND owner, int askingUser)
{
    PlayResourceSound(kAskSound);
    // The popup deletes itself, so callers must not delete the returned pointer or rely on it
    // after the popup closes.
    auto* popup = new CAskSeeCardsDlg(owner, askingUser);
    popup->SetTopColor(kGradient);
    popup->SetBottomColor(kGradient);
    popup->SetSize(160, 80);
    popup->SetDisplaySeconds(kAskSeconds);
    CWinApp* app = CWinApp::GetApp();
    // On failure the popup has deleted itself.
    if (!popup->Show(IDD_ASK_SEE_CARDS, ::GetForegroundWindow(),
                     app != nullptr ? app->m_pMainWnd : nullptr))
        return nullptr;
    return popup;
}
