/*
 * Reads the placeholders of a hidden dialog into a CSeatLayout and moves them when the table
 * view's size changes. OnInitDialog fills the layout and the list of window handles side by side,
 * and the key lookups and Relayout then go from a layout index to a window. Current rectangles are
 * asked of the windows, home rectangles of the layout, so the two differ once a placeholder has
 * moved.
 */
#include "table/layout_template_dlg.h"

#include "table/table_rect_win.h"

#include <string>

CLayoutTemplateDlg::CLayoutTemplateDlg() = default;

CLayoutTemplateDlg::~CLayoutTemplateDlg()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CLayoutTemplateDlg::CreateForScreen(CWnd* parent)
{
    return Create(static_cast<UINT>(LayoutTemplateId(::GetSystemMetrics(SM_CXSCREEN))), parent);
}

BOOL CLayoutTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const RECT own = GetWindowRect();
    m_layout.Clear();
    m_controls.clear();
    // This is the window's outer size, frame included, not its client area.
    m_layout.SetTemplateSize(own.right - own.left, own.bottom - own.top);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        RECT rect = {};
        CurrentRect(child, rect);
        // The caption is the key; one longer than 63 characters is cut and would no longer match
        // its full name.
        char caption[64] = {};
        ::GetWindowTextA(child, caption, sizeof(caption));
        // Add and push_back must stay paired and in this order of children, since an index from
        // the layout is used directly in m_controls.
        m_layout.Add(caption, ToTableRect(rect));
        m_controls.push_back(child);
    }
    return TRUE;
}

bool CLayoutTemplateDlg::CurrentRect(HWND control, RECT& rect) const
{
    // A RECT is passed as two POINTs, top left and bottom right, which turns screen coordinates
    // into the dialog's own.
    if (!::GetWindowRect(control, &rect))
        return false;
    ::MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

HWND CLayoutTemplateDlg::FindControl(const char* key) const
{
    const int index = m_layout.Find(key);
    return index < 0 ? nullptr : m_controls[static_cast<size_t>(index)];
}

void CLayoutTemplateDlg::GetControlRect(const char* key, RECT& rect) const
{
    HWND control = FindControl(key);
    RECT current = {};
    if (control != nullptr && CurrentRect(control, current))
        rect = current;
}

void CLayoutTemplateDlg::GetHomeRect(const char* key, RECT& rect) const
{
    if (const LayoutAnchor* anchor = m_layout.GetAnchor(key))
        rect = ToRect(anchor->home);
}

void CLayoutTemplateDlg::RecaptureRect(const char* key)
{
    HWND control = FindControl(key);
    RECT current = {};
    // Only the layout's record changes here; the window itself stays where it is.
    if (control != nullptr && CurrentRect(control, current))
        m_layout.SetHome(key, ToTableRect(current));
}

void CLayoutTemplateDlg::SetScaleY(const char* key, bool flag)
{
    m_layout.SetScaleY(key, flag);
}

void CLayoutTemplateDlg::SetAlignRight(const char* key, bool flag)
{
    m_layout.SetAlignRight(key, flag);
}

void CLayoutTemplateDlg::SetAlignBottom(const char* key, bool flag)
{
    m_layout.SetAlignBottom(key, flag);
}

void CLayoutTemplateDlg::SetCentreX(const char* key, bool flag)
{
    m_layout.SetCentreX(key, flag);
}

void CLayoutTemplateDlg::SetCentreY(const char* key, bool flag)
{
    m_layout.SetCentreY(key, flag);
}

void CLayoutTemplateDlg::Relayout(const RECT& client)
{
    // Only the client's width and height count, not its origin; each move names its window by
    // layout index.
    for (const LayoutMove& move :
         m_layout.Relayout(client.right - client.left, client.bottom - client.top))
    {
        ::MoveWindow(m_controls[static_cast<size_t>(move.index)], move.rect.left, move.rect.top,
                     move.rect.Width(), move.rect.Height(), TRUE);
    }
}
