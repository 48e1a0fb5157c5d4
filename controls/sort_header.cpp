/*
 * Draws a header item in reply to the reflected draw message: face colour, then the text cut to
 * leave margins, then the arrow if this is the sorted column. Margins and arrow are measured in
 * widths of a space, so they grow with the font. The clip region keeps the drawing inside the
 * item.
 */
#include "controls/sort_header.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

BEGIN_MESSAGE_MAP(CSortHeaderCtrl, CHeaderCtrl)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

void CSortHeaderCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC dc(item->hDC);
    const RECT r = item->rcItem;
    ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    dc.FillSolidRect(r, ::GetSysColor(COLOR_BTNFACE));

    char text[256] = {};
    HDITEMA header = {};
    header.mask = HDI_TEXT | HDI_FORMAT;
    header.pszText = text;
    // One less than the buffer, which keeps its last byte as terminator.
    header.cchTextMax = 255;
    GetItem(static_cast<int>(item->itemID), header);
    UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    if (header.fmt & HDF_CENTER)
        format |= DT_CENTER;
    else if (header.fmt & HDF_RIGHT)
        format |= DT_RIGHT;

    const int w = dc.GetTextExtent(" ").cx;
    RECT area = r;
    if (item->itemState & ODS_SELECTED)
    {
        // Only the text shifts in a pressed item; the arrow is placed from r.
        area.top += 2;
        area.left += 1;
        area.right += 1;
    }
    const bool sorted = static_cast<int>(item->itemID) == m_sortColumn;
    area.left += 2 * w;
    // With w = 3 and a right edge of 100, the text ends at 94, or at 76 beside an arrow that spans
    // 85 to 91.
    area.right -= 2 * w + (sorted ? 6 * w : 0);
    if (area.right > area.left)
    {
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(text, area, format);
    }
    if (sorted)
    {
        CPen highlight;
        CPen shadow;
        highlight.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        shadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        const int left = r.right - 5 * w;
        const int right = r.right - 3 * w;
        const int apexX = r.right - 4 * w;
        const int top = r.top + 2 * w;
        const int bottom = r.bottom - 2 * w;
        if (m_ascending)
        {
            dc.SelectObject(highlight);
            dc.MoveTo(apexX, top);
            dc.LineTo(right, bottom);
            dc.LineTo(left, bottom);
            dc.SelectObject(shadow);
            dc.MoveTo(left, bottom);
            dc.LineTo(apexX, top);
        }
        else
        {
            dc.SelectObject(highlight);
            dc.MoveTo(right, top);
            dc.LineTo(apexX, bottom);
            dc.SelectObject(shadow);
            dc.MoveTo(apexX, bottom);
            dc.LineTo(left, top);
            dc.LineTo(right, top);
        }
    }
}
