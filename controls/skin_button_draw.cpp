/*
 * Paints the button from the outside in: focus or default frame, background, border, icon, caption
 * and focus rectangle. DrawItem first stores the pressed, focused and disabled flags, because
 * OnDrawBackground reads members rather than arguments; the hover flag comes from the mouse
 * handlers. The virtual steps can be replaced one by one in a derived class.
 */
#include "controls/skin_button.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

namespace
{
// Draws two joined segments, a to b to c. LineTo leaves out its end point, so callers pass a c one
// pixel beyond the last one wanted.
void Line(HDC dc, COLORREF colour, POINT a, POINT b, POINT c)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, colour);
    CDC target(dc);
    target.SelectObject(pen);
    target.MoveTo(a.x, a.y);
    target.LineTo(b.x, b.y);
    target.LineTo(c.x, c.y);
}

void Frame(HDC dc, const RECT& r, COLORREF colour)
{
    CBrush brush;
    brush.CreateSolidBrush(colour);
    ::FrameRect(dc, &r, brush);
}
} // namespace

void CSkinButton::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC dc(item->hDC);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // A checked check box is painted as pressed even when the mouse is up.
    m_pressed = selected || (m_checkBox && m_checkState) ? 1 : 0;
    m_focused = (item->itemState & ODS_FOCUS) ? 1 : 0;
    m_disabled = (item->itemState & ODS_DISABLED) ? 1 : 0;

    RECT r = item->rcItem;
    dc.SetBkMode(TRANSPARENT);
    // The black frame takes the outermost pixel, and r shrinks so that background and 3-D border
    // stay inside it.
    if (!m_flat && (m_focused || m_default))
    {
        Frame(dc, r, RGB(0, 0, 0));
        ::InflateRect(&r, -1, -1);
    }
    OnDrawBackground(dc, &r);
    if (!m_flat)
        DrawBorder3D(dc, r, m_pressed != 0);
    else if (m_pressed || m_hover)
        OnDrawBorder(dc, &r);

    // Starts from the full item area. DrawIcon moves its left edge past the icon, so the icon must
    // come before the caption.
    RECT captionRect = item->rcItem;
    const std::string caption = GetWindowText();
    if (m_icons[0].icon != nullptr)
        DrawIcon(dc, caption.empty() ? FALSE : TRUE, &item->rcItem, &captionRect, m_pressed,
                 m_disabled);
    if (!caption.empty())
        DrawCaption(dc, caption.c_str(), &captionRect, m_pressed, m_disabled);
    if (!m_flat && m_focused)
    {
        RECT focus = r;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
}

void CSkinButton::OnDrawBackground(HDC dc, RECT* rect)
{
    COLORREF colour = m_colors[kBackNormal];
    // Hovered or pressed wins over focused, so a focused button still reacts to the pointer.
    if (m_hover || m_pressed)
        colour = m_colors[kBackHover];
    else if (m_focused)
        colour = m_colors[kBackFocused];
    CDC(dc).FillSolidRect(*rect, colour);
}

int CSkinButton::OnDrawBorder(HDC, RECT*)
{
    return 0;
}

void CSkinButton::DrawBorder3D(HDC dc, const RECT& r, bool pressed)
{
    if (pressed)
    {
        Frame(dc, r, ::GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    Line(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT), {r.left, r.bottom - 1}, {r.left, r.top},
         {r.right, r.top});
    Line(dc, ::GetSysColor(COLOR_3DLIGHT), {r.left + 1, r.bottom - 1}, {r.left + 1, r.top + 1},
         {r.right, r.top + 1});
    // The dark edges come after the light ones and take over the corners they share. With r = (0,
    // 0, 100, 30) this runs along row 29 and up column 99, ending at row 0.
    Line(dc, ::GetSysColor(COLOR_3DDKSHADOW), {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1},
         {r.right - 1, r.top - 1});
    Line(dc, ::GetSysColor(COLOR_BTNSHADOW), {r.left + 1, r.bottom - 2},
         {r.right - 2, r.bottom - 2}, {r.right - 2, r.top});
}

void CSkinButton::DrawIcon(HDC dc, BOOL hasCaption, RECT* itemRect, RECT* captionRect, BOOL pressed,
                           BOOL disabled)
{
    // The second icon is the resting one. The first appears when pressed, when hovered on a plain
    // button, or when there is no second.
    const bool useFirst = pressed || (!m_checkBox && m_hover) || m_icons[1].icon == nullptr;
    const IconRecord& icon = useFirst ? m_icons[0] : m_icons[1];
    const int width = itemRect->right - itemRect->left;
    const int height = itemRect->bottom - itemRect->top;
    int x = itemRect->left + (width - icon.cx) / 2;
    if (hasCaption)
    {
        x = itemRect->left + m_marginX;
        // With margin 3 and a 16-pixel icon, the icon covers columns 3 to 18 and the caption area
        // starts at 19.
        captionRect->left += icon.cx + m_marginX;
    }
    int y = itemRect->top + (height - icon.cy) / 2;
    // Check boxes do not shift, since their pressed look can last.
    if (pressed && !m_checkBox)
    {
        x += m_pressedX;
        y += m_pressedY;
    }
    ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.icon), 0, x, y, icon.cx,
                 icon.cy, DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
}

void CSkinButton::DrawCaption(HDC hdc, const char* caption, RECT* captionRect, BOOL pressed,
                              BOOL disabled)
{
    CDC dc(hdc);
    RECT area = *captionRect;
    if (pressed && !m_checkBox)
        ::OffsetRect(&area, m_pressedX, m_pressedY);
    RECT text = area;
    // Measures the wrapped text first, because DrawText centres vertically only for single lines.
    // A 60 by 16 text in a 100 by 30 area then moves by 20 and 7.
    dc.DrawText(caption, text, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    ::OffsetRect(&text, ((area.right - area.left) - (text.right - text.left)) / 2,
                 ((area.bottom - area.top) - (text.bottom - text.top)) / 2);
    dc.SetBkMode(TRANSPARENT);
    if (disabled)
    {
        // The light copy one pixel down and right, overlaid by the shadow-coloured text, gives the
        // engraved look of disabled captions.
        RECT raised = text;
        ::OffsetRect(&raised, 1, 1);
        dc.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.DrawText(caption, raised, DT_WORDBREAK | DT_CENTER);
        dc.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        dc.DrawText(caption, text, DT_WORDBREAK | DT_CENTER);
        return;
    }
    const bool lit = m_hover || pressed;
    dc.SetTextColor(m_colors[lit ? kTextHover : kTextNormal]);
    dc.SetBkColor(m_colors[lit ? kBackHover : kBackNormal]);
    dc.DrawText(caption, text, DT_WORDBREAK | DT_CENTER);
}
