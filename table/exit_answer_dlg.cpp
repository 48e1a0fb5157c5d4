/*
 * Shows a popup with a requester's portrait, name and reason, and posts the user's choice to the
 * owner window. ShowExitAnswer creates the object, sets its look and display time and then calls
 * Show; OnInitDialog fills the controls. Both buttons go through Answer, which lets a single
 * answer out and starts hiding the popup. The object lives on the heap and deletes itself, so
 * callers must not delete it.
 */
#include "table/exit_answer_dlg.h"

#include "core/utils.h"
#include "framework/game_app.h"
#include "framework/game_paths.h"
#include "framework/system_utilities.h"
#include "resources/resource_ids.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CExitAnswerDlg, CSlidePopup)
ON_BN_CLICKED(IDC_ANSWER_AGREE, OnAgree)
ON_BN_CLICKED(IDC_ANSWER_REFUSE, OnRefuse)
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kWhite = 0xFFFFFF;
} // namespace

CExitAnswerDlg::CExitAnswerDlg(HWND owner, int32_t requester, const char* reason)
    : CSlidePopup(owner), m_nRequester(requester)
{
    m_defaultPortrait.LoadBitmap(IDB_DEFAULT_PORTRAIT);
    // At most 63 bytes are copied into a zeroed 64-byte buffer, so the text is terminated even
    // when the source field has no terminator.
    if (reason != nullptr)
        std::memcpy(m_reason, reason, strnlen(reason, kReasonSize - 1));
}

void CExitAnswerDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_ANSWER_NAME, m_name);
    DDX_Control(dx, IDC_ANSWER_REFUSE, m_refuse);
    DDX_Control(dx, IDC_ANSWER_AGREE, m_agree);
}

BOOL CExitAnswerDlg::OnInitDialog()
{
    CSlidePopup::OnInitDialog();
    CGameApp* app = CGameApp::GetGameApp();
    // The default picture stays unless the requester's portrait file both exists and loads. Both
    // bitmaps are members, so the handle given to the control lasts as long as this object.
    HBITMAP shown = m_defaultPortrait.GetHandle();
    if (app != nullptr)
    {
        const std::string file =
            MakePortraitFile(app->GetPortraitDir(), app->GetPortraitId(m_nRequester));
        if (PathExists(file.c_str(), 0) && m_portrait.LoadFromFile(file.c_str()))
        {
            shown = m_portrait.GetHandle();
            m_bDefaultPortrait = false;
        }
    }
    // The static control needs the SS_BITMAP style to show an image set by STM_SETIMAGE.
    const HWND portrait = GetDlgItem(IDC_ANSWER_PORTRAIT);
    ::SetWindowLongPtrA(portrait, GWL_STYLE, ::GetWindowLongPtrA(portrait, GWL_STYLE) | SS_BITMAP);
    ::SendMessageA(portrait, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));

    m_agree.SetColors(0, 0, kWhite);
    m_refuse.SetColors(0, 0, kWhite);
    m_name.SetColors(kWhite, kWhite, kWhite);
    m_name.SetLinkCursor(nullptr);
    if (app != nullptr)
        m_name.SetWindowText(app->GetPlayerName(m_nRequester).c_str());
    // Disabled, so the reason can be read but not edited.
    const HWND reason = GetDlgItem(IDC_ANSWER_REASON);
    ::EnableWindow(reason, FALSE);
    ::SetWindowTextA(reason, m_reason);
    return TRUE;
}

void CExitAnswerDlg::Answer(int agree)
{
    // The popup is sliding away after the first answer.
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    ::ReleaseCapture();
    PlayResourceSound(kAnswerSound);
    StartHide();
    // The message carries plain values, not a pointer to the popup, so the owner can handle it
    // after the popup is gone.
    PostToOwner(WM_GAME_EXIT_ANSWER, static_cast<WPARAM>(m_nRequester), agree);
}

void CExitAnswerDlg::OnAgree()
{
    Answer(1);
}

void CExitAnswerDlg::OnRefuse()
{
    Answer(0);
}

CExitAnswerDlg* ShowExitAnswer(HWND owner, int32_t requester, const char* reason)
{
    // The foreground window is read here, before the popup exists and can take its place.
    return ShowExitAnswer(owner, requester, reason, ::GetForegroundWindow());
}

CExitAnswerDlg* ShowExitAnswer(HWND owner, int32_t requester, const char* reason, HWND foreground)
{
    PlayResourceSound(CExitAnswerDlg::kRequestSound);
    auto* popup = new CExitAnswerDlg(owner, requester, reason);
    // Colours, size and display time are set before Show makes the window.
    popup->SetTopColor(CExitAnswerDlg::kGradient);
    popup->SetBottomColor(CExitAnswerDlg::kGradient);
    popup->SetSize(CExitAnswerDlg::kWidth, CExitAnswerDlg::kHeight);
    popup->SetDisplaySeconds(CExitAnswerDlg::kDisplaySeconds);
    CWinApp* app = CWinApp::GetApp();
    // On failure the popup has deleted itself.
    if (!popup->Show(IDD_EXIT_ANSWER, foreground, app != nullptr ? app->m_pMainWnd : nullptr))
        return nullptr;
    return popup;
}
