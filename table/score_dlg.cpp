/*
 * Shows each seat's name, last-hand score and total in a pop-up with a patterned background. The
 * constructor makes the brush and the font; after Create, Fill writes the rows both to the list,
 * which it hides, and to three groups of static controls. PlaceAtButton positions the window from
 * a button's screen rectangle, and Show and Hide animate it.
 */
#include "table/score_dlg.h"

#include "framework/game_app.h"
#include "resources/resource_ids.h"
#include "table/table_rect_win.h"

BEGIN_MESSAGE_MAP(CScoreDlg, CDialog)
ON_NOTIFY(NM_CLICK, IDC_SCORE_LIST, OnListClick)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace
{
using AnimateWindowProc = BOOL(WINAPI*)(HWND, DWORD, DWORD);

// The platform's AnimateWindow, looked up by name at each use in the loaded user32; false
// when it cannot be.
bool AnimateByName(HWND window, DWORD milliseconds, DWORD flags)
{
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    if (user32 == nullptr)
        return false;
    auto animate = reinterpret_cast<AnimateWindowProc>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "AnimateWindow")));
    if (animate != nullptr)
        animate(window, milliseconds, flags);
    // True tells only that the function was found; the result of the animation itself is not
    // looked at.
    return animate != nullptr;
}

void SetItemText(HWND dialog, int id, const std::string& text)
{
    ::SetDlgItemTextA(dialog, id, text.c_str());
}
} // namespace

CScoreDlg::CScoreDlg(CWnd* parent) : CDialog(IDD_SCORE_DIALOG, parent)
{
    // Without the bitmap the brush stays null, and OnCtlColor then leaves the statics to the base
    // class.
    if (m_pattern.LoadBitmap(IDB_SCORE_BACKGROUND))
        m_brush.CreatePatternBrush(m_pattern.GetHandle());
    m_font.CreatePointFont(100, "宋体");
}

bool CScoreDlg::Create()
{
    return CDialog::Create(IDD_SCORE_DIALOG, m_parent);
}

void CScoreDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_SCORE_LIST, m_list);
}

std::string CScoreDlg::GetSeatName(int chair) const
{
    const CGameApp* app = CGameApp::GetGameApp();
    return app != nullptr ? app->GetSeatName(chair) : std::string();
}

// Needs the created window, as it works on its controls. Columns and rows are inserted, not
// replaced, so it fits one call per created dialog.
void CScoreDlg::Fill(const ScoreValues& values)
{
    const std::vector<ScoreRow> rows =
        MakeScoreRows(values, [this](int chair) { return GetSeatName(chair); });

    m_list.SetExtendedStyle((m_list.GetExtendedStyle() | LVS_EX_GRIDLINES) & ~LVS_EX_CHECKBOXES);
    m_list.InsertColumn(0, "ID", LVCFMT_CENTER, kScoreColumnWidth, 0);
    m_list.InsertColumn(1, "上局得分", LVCFMT_CENTER, kScoreColumnWidth, 1);
    m_list.InsertColumn(2, "总分", LVCFMT_CENTER, kScoreColumnWidth, 2);
    for (int chair = 0; chair < static_cast<int>(rows.size()); ++chair)
    {
        const int item = m_list.InsertItem(chair, rows[chair].name.c_str());
        m_list.SetItemText(item, 1, rows[chair].lastHand.c_str());
        m_list.SetItemText(item, 2, rows[chair].total.c_str());
    }
    m_list.ShowWindow(SW_HIDE);

    // WM_SETFONT hands over only the handle, so the font is a member and has to live as long as
    // the controls use it.
    const HFONT font = m_font.GetHandle();
    for (int chair = 0; chair < static_cast<int>(rows.size()); ++chair)
    {
        // The ids in each group are consecutive, one per chair: chair 2 uses the group's first id
        // plus 2. The template needs as many in each group as there are rows.
        for (int id : {IDC_SCORE_NAME_FIRST, IDC_SCORE_LAST_FIRST, IDC_SCORE_TOTAL_FIRST})
            ::SendDlgItemMessageA(m_hWnd, id + chair, WM_SETFONT, reinterpret_cast<WPARAM>(font),
                                  FALSE);
        SetItemText(m_hWnd, IDC_SCORE_NAME_FIRST + chair, rows[chair].name);
        SetItemText(m_hWnd, IDC_SCORE_LAST_FIRST + chair, rows[chair].lastHand);
        SetItemText(m_hWnd, IDC_SCORE_TOTAL_FIRST + chair, rows[chair].total);
    }
}

void CScoreDlg::Show()
{
    m_bHidden = 0;
    AnimateByName(m_hWnd, kScoreAnimationMs, AW_SLIDE | AW_VER_POSITIVE);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CScoreDlg::Hide()
{
    // AW_HIDE makes the call hide the window; without it AnimateWindow would show it. m_bHidden is
    // left to the caller, as in OnListClick.
    AnimateByName(m_hWnd, kScoreAnimationMs, AW_BLEND | AW_HIDE);
}

void CScoreDlg::PlaceAtButton(const RECT& buttonOnScreen)
{
    const TableRect placed = PlaceScoreDialog(ToTableRect(buttonOnScreen));
    MoveWindow(placed.left, placed.top, placed.Width(), placed.Height(), FALSE);
    // Read after the move, so that the background control covers the new client area.
    const RECT client = GetClientRect();
    ::MoveWindow(GetDlgItem(IDC_SCORE_BACKGROUND), 0, 0, client.right, client.bottom, FALSE);
}

void CScoreDlg::OnListClick(NMHDR*, LRESULT* result)
{
    m_bHidden = 1;
    Hide();
    *result = 0;
}

// Gives the statics the pattern brush, shifted to match their place: a static at (40, 25) in the
// dialog gets the brush origin (-40, -25), so its pattern counts from the dialog's corner. The
// brush stays the dialog's own and must outlive the painting.
HBRUSH CScoreDlg::OnCtlColor(HDC dc, HWND control, UINT type)
{
    if (type != CTLCOLOR_STATIC || m_brush.GetHandle() == nullptr)
        return CDialog::OnCtlColor(dc, control, type);
    ::SetTextColor(dc, kScoreTextColour);
    ::SetBkMode(dc, TRANSPARENT);
    // The pattern runs on across the statics as over one surface.
    POINT origin{0, 0};
    ::MapWindowPoints(control, m_hWnd, &origin, 1);
    ::SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    return m_brush.GetHandle();
}
