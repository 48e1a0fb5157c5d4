/*
 * Shows a waiting text over a skinned background and runs the animated bar while the dialog is
 * visible. LoadSkin reads the picture and bar colours from the ini file named by m_skinFile, at
 * start and again on each WM_GAME_SKIN. ShowText and HideText control visibility, and
 * m_nAutoHideTimer is nonzero just while a timed hide is pending. WM_SHOWWINDOW starts and stops
 * the bar, so showing or hiding the window is enough.
 */
#include "framework/wait_dlg.h"

#include "core/path_part.h"
#include "framework/game_app.h"
#include "framework/game_messages.h"
#include "framework/text_utilities.h"
#include "platform/classlib/dc.h"
#include "resources/resource_ids.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CGameWaitDlg, CDialog)
ON_MESSAGE(WM_GAME_SKIN, OnSkin)
ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGameWaitDlg::CGameWaitDlg() : CDialog(IDD_GAME_WAIT) {}

void CGameWaitDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_WAIT_BAR, m_waitBar);
}

BOOL CGameWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_waitBar.Start(kWaitBarPeriodMs);
    std::string path;
    if (CGameApp* app = CGameApp::GetGameApp())
        path = app->GetSkinIniPath();
    // Kept one below kMaxPathChars, the size of the folder buffer that LoadSkin fills from this
    // path.
    m_skinFile = path.substr(0, kMaxPathChars - 1);
    LoadSkin();
    Invalidate();
    return TRUE;
}

void CGameWaitDlg::StopAutoHide()
{
    if (m_nAutoHideTimer != 0)
    {
        KillTimer(m_nAutoHideTimer);
        m_nAutoHideTimer = 0;
    }
}

void CGameWaitDlg::ShowText(const char* text, int seconds)
{
    // A pending auto-hide belongs to the text it was set for.
    StopAutoHide();
    // The static text has no background of its own (see OnCtlColor), so the dialog must repaint,
    // or the new text would lie over the old.
    Invalidate();
    ::SetDlgItemTextA(m_hWnd, IDC_WAIT_TEXT, text != nullptr ? text : "");
    ::SetForegroundWindow(m_hWnd);
    ShowWindow(SW_SHOW);
    // With 0 or less no timer is set and the text stays until HideText; 3 gives 3000 ms.
    if (seconds > 0)
        m_nAutoHideTimer = SetTimer(kAutoHideTimerId, static_cast<UINT>(seconds) * 1000);
}

void CGameWaitDlg::HideText()
{
    StopAutoHide();
    ShowWindow(SW_HIDE);
}

LRESULT CGameWaitDlg::OnSkin(WPARAM wParam, LPARAM)
{
    // The message hands over ownership: the sender allocates the path with new[] and must not use
    // it after sending. A null path reloads the current skin file.
    char* path = reinterpret_cast<char*>(wParam);
    if (path != nullptr)
    {
        m_skinFile.assign(path, strnlen(path, kMaxPathChars));
        delete[] path;
    }
    LoadSkin();
    Invalidate();
    return 0;
}

void CGameWaitDlg::LoadSkin()
{
    const char* file = m_skinFile.c_str();
    char name[259] = {};
    ::GetPrivateProfileStringA("BitmapResource", "CommDlgBK", "", name, sizeof(name), file);
    // Dropped before the new name is examined, so a skin without a picture does not keep the
    // previous skin's.
    m_background.Reset();
    if (name[0] != '\0')
    {
        char folder[kMaxPathChars] = {};
        // The picture name is taken relative to the folder of the ini file.
        GetPathPart(file, PATH_DRIVE | PATH_FOLDER, folder);
        std::string picture = std::string(folder) + name;
        m_background.LoadFromFile(picture.c_str());
    }
    char colour[64] = {};
    ::GetPrivateProfileStringA("CommColors", "WaitBarfg", "", colour, sizeof(colour), file);
    m_barForeground = ParseColorText(colour, kWaitBarDefaultForeground);
    ::GetPrivateProfileStringA("CommColors", "WaitBarbg", "", colour, sizeof(colour), file);
    // The buffer is shared by both keys. A missing key writes the empty default into it, so the
    // background falls back to its own default and not to the foreground just read.
    m_barBackground = ParseColorText(colour, kWaitBarDefaultBackground);
    m_waitBar.SetColors(m_barForeground, m_barBackground);
}

LRESULT CGameWaitDlg::OnShowWindowMessage(WPARAM wParam, LPARAM)
{
    LRESULT result = Default();
    if (wParam != 0)
        m_waitBar.Start(kWaitBarPeriodMs);
    else
        m_waitBar.Stop();
    return result;
}

void CGameWaitDlg::OnTimer(UINT_PTR id)
{
    // KillTimer does not remove a WM_TIMER already in the queue; with the field at 0 such a late
    // message hides nothing.
    if (id == kAutoHideTimerId && m_nAutoHideTimer != 0)
    {
        ShowWindow(SW_HIDE);
        StopAutoHide();
    }
    Default();
}

void CGameWaitDlg::PaintBackground(HDC dc)
{
    RECT client = GetClientRect();
    SIZE size = m_background.GetSize();
    if (m_background.GetHandle() != nullptr && size.cx != 0)
    {
        CMemDC memory(dc);
        // The old bitmap is selected back after the copy, since a bitmap still selected into a DC
        // cannot be deleted by a later Reset.
        HGDIOBJ old = ::SelectObject(memory, m_background.GetHandle());
        ::StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, size.cx, size.cy,
                     SRCCOPY);
        ::SelectObject(memory, old);
    }
    else
    {
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

BOOL CGameWaitDlg::OnEraseBkgnd(HDC dc)
{
    // With a picture the erase paints it directly and returns TRUE, so the default brush does not
    // flash up first.
    if (m_background.GetHandle() == nullptr)
        return static_cast<BOOL>(Default());
    PaintBackground(dc);
    return TRUE;
}

void CGameWaitDlg::OnPaint()
{
    {
        // The inner block ends the paint DC before the bar is drawn on top of the background.
        CPaintDC dc(m_hWnd);
        PaintBackground(dc);
    }
    m_waitBar.Draw();
}

HBRUSH CGameWaitDlg::OnCtlColor(HDC dc, HWND control, UINT type)
{
    if (type == CTLCOLOR_STATIC)
    {
        ::SetBkMode(dc, TRANSPARENT);
        // The null brush leaves the control's area unpainted, so the picture shows through behind
        // the text.
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CWnd::OnCtlColor(dc, control, type);
}

void CGameWaitDlg::OnDestroy()
{
    // Done while the window still exists, because KillTimer needs its handle; the object itself
    // may live on.
    m_background.Reset();
    StopAutoHide();
    Default();
}
