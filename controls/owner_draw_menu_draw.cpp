/*
 * Sizes and paints the items of owner-drawn menus. The measuring step takes an item's size from
 * its record's text and the icon size; the drawing step then picks the flat or the classic
 * renderer from the device and the style switches. Both renderers read the record through itemData
 * and share the helpers for box geometry, text and grayed images. Fonts and colours are asked from
 * the system on each call, so a changed setting shows at the next paint.
 */
#include "controls/colour_math.h"
#include "controls/offscreen_dc.h"
#include "controls/owner_draw_menu.h"
#include "platform/classlib/win_thread.h"

#include <algorithm>
#include <optional>

namespace
{
HWND MainWindow()
{
    CWinThread* thread = CWinThread::GetCurrent();
    return thread != nullptr && thread->m_pMainWnd != nullptr ? thread->m_pMainWnd->GetSafeHwnd()
                                                              : nullptr;
}

// The system's menu font, in the given weight (0: as the system has it).
CFont MenuFont(LONG weight)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    if (weight != 0)
        metrics.lfMenuFont.lfWeight = weight;
    CFont font;
    font.CreateFontIndirect(metrics.lfMenuFont);
    return font;
}

// On the old shell this is the menu colour itself, so DrawItem finds the two equal and
// g_menuFlatStyleOther decides the look; on the new shell it depends on the colour scheme.
COLORREF ImageColumnColor()
{
    return ::GetSysColor(COwnerDrawMenu::IsNewShell() ? COLOR_BTNFACE : COLOR_MENU);
}

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    CDC(dc).FillSolidRect(r, colour);
}

void Frame(HDC dc, const RECT& r, COLORREF colour)
{
    CBrush brush;
    brush.CreateSolidBrush(colour);
    ::FrameRect(dc, &r, brush);
}

// A 3-D edge: light on the top and left, dark on the bottom and right.
void Edge3D(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    CDC target(dc);
    target.FillSolidRect(RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    target.FillSolidRect(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    target.FillSolidRect(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    target.FillSolidRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

// Draws seven upright strokes side by side, falling for three columns and then rising to the
// right. LineTo leaves out its end point, so each stroke is 3 pixels high and the mark fills a 7
// by 7 square.
void CheckMark(HDC dc, int x, int y, COLORREF colour)
{
    static const int kStarts[7] = {2, 3, 4, 3, 2, 1, 0};
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, colour);
    CDC target(dc);
    target.SelectObject(pen);
    for (int i = 0; i < 7; ++i)
    {
        target.MoveTo(x + i, y + kStarts[i]);
        target.LineTo(x + i, y + kStarts[i] + 3);
    }
}

void RadioDot(HDC dc, int x, int y, COLORREF colour)
{
    CPen pen;
    CBrush brush;
    pen.CreatePen(PS_SOLID, 1, colour);
    brush.CreateSolidBrush(colour);
    CDC target(dc);
    target.SelectObject(pen);
    target.SelectObject(brush);
    ::Ellipse(target, x, y, x + 6, y + 6);
}

// Makes the renderers draw a dot in place of the tick, for radio items and for items with a
// checked bitmap, which is not drawn itself. For a menu, hwndItem holds the menu handle. A failed
// query gives the tick.
bool HasOwnCheckBitmap(const DRAWITEMSTRUCT* item)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS | MIIM_FTYPE;
    if (!::GetMenuItemInfoW(reinterpret_cast<HMENU>(item->hwndItem), item->itemID, FALSE, &info))
        return false;
    return info.hbmpChecked != nullptr || (info.fType & MFT_RADIOCHECK) != 0;
}

// The image places of an item: o is the vertical offset of the image box, small the box
// inside it.
struct ItemBoxes
{
    int o;
    RECT small;
    RECT box;
};

// Centres the outer box, the icon plus 2 pixels on each side, in the item's height. With 16 by 15
// icons and a row 23 high, o is (23 - 15 - 4) / 2 = 2, box is 20 by 19 and small is 18 by 17. In a
// row too low for the box, o stays 0 instead of going negative.
ItemBoxes BoxesOf(const RECT& r, int cx, int cy)
{
    const int o = std::max(0, static_cast<int>(((r.bottom - r.top) - cy - 4) / 2));
    return ItemBoxes{o,
                     {r.left + 1, r.top + o + 1, r.left + cx + 3, r.top + o + cy + 3},
                     {r.left, r.top + o, r.left + cx + 4, r.top + o + cy + 4}};
}

// Label and accelerator text of an item.
void DrawItemText(HDC dc, const std::wstring& text, RECT r, int cx, COLORREF colour, HFONT font)
{
    CDC target(dc);
    target.SelectObject(font);
    target.SetBkMode(TRANSPARENT);
    target.SetTextColor(colour);
    RECT area = {r.left + cx + 9, r.top - 1, r.right, r.bottom - 1};
    // The label ends at the first tab and the accelerator starts after the last one, so text
    // between two tabs is not shown. Without a tab, substr up to npos takes the whole text as the
    // label.
    size_t tab = text.find(L'\t');
    std::wstring label = text.substr(0, tab);
    if (tab != std::wstring::npos)
    {
        std::wstring accelerator = text.substr(text.rfind(L'\t') + 1);
        ::DrawTextW(target, accelerator.c_str(), static_cast<int>(accelerator.size()), &area,
                    DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        area.right -= cx;
    }
    ::DrawTextW(target, label.c_str(), static_cast<int>(label.size()), &area,
                DT_SINGLELINE | DT_VCENTER);
}
} // namespace

void COwnerDrawMenu::MeasureItem(MEASUREITEMSTRUCT* item)
{
    const MenuItemData* record = reinterpret_cast<const MenuItemData*>(item->itemData);
    if (record == nullptr)
        return;
    if (record->flags & MF_SEPARATOR)
    {
        item->itemWidth = 0;
        item->itemHeight = static_cast<UINT>(::GetSystemMetrics(SM_CYMENU) / 2);
        return;
    }
    // Without a main window this is null, and GetDC then gives a DC for the whole screen, so
    // measuring still works.
    HWND window = MainWindow();
    HDC screen = ::GetDC(window);
    {
        // The bold item is measured in the weight it is drawn in.
        const bool bold = m_boldItem != 0 && item->itemID == m_boldItem;
        CFont font = IsNewShell() || bold ? MenuFont(bold ? FW_BOLD : 0) : CFont();
        // The wrapper and the font go out of scope at the end of this block, before ReleaseDC
        // hands the DC back.
        CDC dc(screen);
        if (font.GetHandle() != nullptr)
            dc.SelectObject(font);
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(dc, record->text.c_str(), static_cast<int>(record->text.size()),
                                &size);
        // A text 80 pixels wide with 16-pixel icons gives 80 + 32 + 1 = 113. The height leaves
        // room for the outer image box: with 15-pixel icons a system menu height of 18 becomes 19.
        item->itemWidth = static_cast<UINT>(size.cx + 2 * m_iconWidth + 1);
        item->itemHeight =
            static_cast<UINT>(std::max(::GetSystemMetrics(SM_CYMENU), m_iconHeight + 4));
    }
    ::ReleaseDC(window, screen);
}

void COwnerDrawMenu::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || item->itemData == 0)
        return;
    // Palette devices get the classic look whatever the switches say; elsewhere the switch must be
    // exactly 1 for the flat one.
    const bool palette = (::GetDeviceCaps(item->hDC, RASTERCAPS) & RC_PALETTE) != 0;
    const bool differ = ImageColumnColor() != ::GetSysColor(COLOR_MENU);
    const int flat = differ ? g_menuFlatStyle : g_menuFlatStyleOther;
    if (!palette && flat == 1)
        DrawItemFlat(item);
    else
        DrawItemClassic(item);
}

// Paints in layers, each over the one before: background or selection bar, then image or check
// mark, then text. An item with an image shows its checked state by the fill and edge around the
// image, not by a mark, and not at all when grayed.
void COwnerDrawMenu::DrawItemClassic(DRAWITEMSTRUCT* item)
{
    const MenuItemData& record = *reinterpret_cast<const MenuItemData*>(item->itemData);
    HDC dc = item->hDC;
    const RECT r = item->rcItem;
    const int cx = m_iconWidth;
    const int cy = m_iconHeight;
    const COLORREF bg = ImageColumnColor();
    const BOOL newShell = IsNewShell();
    if (record.flags & MF_SEPARATOR)
    {
        Fill(dc, r, bg);
        RECT edge = {r.left, r.top + (r.bottom - r.top) / 2, r.right, r.bottom};
        ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
        return;
    }
    const ItemBoxes boxes = BoxesOf(r, cx, cy);
    const int o = boxes.o;
    const int t = o + 2;
    const RECT& small = boxes.small;
    const RECT& box = boxes.box;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool checked = (item->itemState & ODS_CHECKED) != 0;
    const bool grayed = (item->itemState & ODS_GRAYED) != 0;
    const bool image = record.imageSource != -1 && record.images.GetHandle() != nullptr;

    COLORREF textColour = ::GetSysColor(COLOR_MENUTEXT);
    if (!selected)
    {
        Fill(dc, r, bg);
        Frame(dc, r, bg);
    }
    else
    {
        RECT bar = r;
        // The bar starts just past the outer image box, at left + 21 for 16-pixel icons, which
        // keeps the highlight colour from behind the image or mark. Other items are highlighted
        // over their full width.
        if (image || checked)
            bar.left = r.left + cx + 5;
        Fill(dc, bar, ::GetSysColor(COLOR_HIGHLIGHT));
        textColour = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (image)
    {
        Frame(dc, small, bg);
        if (grayed)
        {
            Frame(dc, box, bg);
            DrawDitheredImage(dc, record, r.left + 2, r.top + t, bg);
        }
        else
        {
            if (selected)
            {
                Fill(dc, small, bg);
                // Light on the top left looks raised and shadow there looks pressed in, so a
                // selected item rises unless it is checked.
                if (newShell)
                    Edge3D(dc, box, checked ? shadow : light, checked ? light : shadow);
            }
            else if (checked)
            {
                Fill(dc, small, ::GetSysColor(COLOR_3DLIGHT));
                if (newShell)
                    Edge3D(dc, box, shadow, light);
            }
            else
            {
                Fill(dc, small, bg);
                Frame(dc, box, bg);
            }
            ImageList_Draw(record.images, record.imageIndex, dc, r.left + 2, r.top + t,
                           ILD_TRANSPARENT);
        }
    }
    else if (checked)
    {
        RECT c = {r.left + 1, r.top + t, r.left + cx + 1, r.top + o + cy + 2};
        Fill(dc, c,
             selected || !newShell ? ::GetSysColor(COLOR_MENU) : ::GetSysColor(COLOR_3DLIGHT));
        if (newShell)
            ::DrawEdge(dc, &c, BDR_SUNKENOUTER, BF_RECT);
        if (HasOwnCheckBitmap(item))
            RadioDot(dc, c.left + 5, c.top + 4, ::GetSysColor(COLOR_MENUTEXT));
        else
            CheckMark(dc, c.left + 4, c.top + 4, ::GetSysColor(COLOR_MENUTEXT));
    }
    CFont font = MenuFont(m_boldItem != 0 && item->itemID == m_boldItem ? FW_BOLD : 0);
    if (grayed && selected)
    {
        DrawItemText(dc, record.text, r, cx, bg, font);
    }
    else if (grayed)
    {
        // The light copy, one pixel lower and to the right, goes first so that the gray text lies
        // over it; the reverse order would cover parts of the gray strokes.
        RECT raised = r;
        ::OffsetRect(&raised, 1, 1);
        DrawItemText(dc, record.text, raised, cx, light, font);
        DrawItemText(dc, record.text, r, cx, m_disabledTextColor, font);
    }
    else
    {
        DrawItemText(dc, record.text, r, cx, textColour, font);
    }
}

// Unlike the classic look, a selected row is filled and framed across its full width, image column
// included, and grayed text is drawn once in a single colour. The column k is cx + 5 wide and as
// high as the row.
void COwnerDrawMenu::DrawItemFlat(DRAWITEMSTRUCT* item)
{
    const MenuItemData& record = *reinterpret_cast<const MenuItemData*>(item->itemData);
    const RECT r = item->rcItem;
    const int cx = m_iconWidth;
    const int cy = m_iconHeight;
    COLORREF column = ImageColumnColor();
    COLORREF menu = ::GetSysColor(COLOR_MENU);
    const bool differ = column != menu;
    if (!differ)
    {
        // With equal system colours the two areas would merge, so the column takes a lightened
        // shade and the rest of the item turns white.
        column = LightenColor(column, 0.35);
        menu = 0xFFFFFF;
    }
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF selection = LightenColor(highlight, differ ? 0.7 : 0.85);
    const bool grayed = (item->itemState & ODS_GRAYED) != 0;
    // A grayed item never counts as selected here, so it gets no selection fill; the classic look
    // does highlight it.
    const bool selected = (item->itemState & ODS_SELECTED) != 0 && !grayed;
    const bool checked = (item->itemState & ODS_CHECKED) != 0;
    const bool image = record.imageSource != -1 && record.images.GetHandle() != nullptr;
    const RECT k = {r.left, r.top, r.left + cx + 5, r.bottom};

    if (record.flags & MF_SEPARATOR)
    {
        HDC dc = item->hDC;
        Fill(dc, r, menu);
        Fill(dc, k, column);
        Frame(dc, k, column);
        RECT edge = {k.right + 4, r.top + (r.bottom - r.top) / 2, r.right, r.bottom};
        ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
        return;
    }
    // Grayed items are drawn off screen.
    std::optional<COffscreenDC> offscreen;
    if (grayed)
        offscreen.emplace(item->hDC, r);
    // The optional lives until the method returns, so this handle stays valid through the last
    // text call. Separators have already returned and need no off-screen DC.
    HDC dc = grayed ? offscreen->GetSafeHdc() : item->hDC;
    const ItemBoxes boxes = BoxesOf(r, cx, cy);
    const int o = boxes.o;
    const int t = o + 2;
    const RECT& small = boxes.small;
    const RECT& box = boxes.box;
    if (!selected)
    {
        Fill(dc, r, menu);
        Frame(dc, r, menu);
        Fill(dc, k, column);
        Frame(dc, k, column);
    }
    else
    {
        Fill(dc, r, selection);
        Frame(dc, r, highlight);
    }
    const COLORREF checkFill = LightenColor(highlight, 0.85);
    if (image)
    {
        Frame(dc, small, column);
        if (grayed)
        {
            Frame(dc, box, column);
            DrawDitheredImage(dc, record, r.left + 2, r.top + t, column);
        }
        else
        {
            if (selected)
            {
                Fill(dc, small, selection);
                if (IsNewShell() && checked)
                    Frame(dc, RECT{r.left, r.top, r.left + cx + 4, r.bottom}, highlight);
            }
            else if (checked)
            {
                RECT c = {r.left + 1, r.top, r.left + cx + 4, r.bottom - (differ ? 1 : 0)};
                Fill(dc, c, checkFill);
                Frame(dc, c, highlight);
            }
            else
            {
                Fill(dc, small, column);
                Frame(dc, box, column);
            }
            ImageList_Draw(record.images, record.imageIndex, dc, r.left + 3, r.top + t,
                           ILD_TRANSPARENT);
        }
    }
    else if (checked)
    {
        RECT c = {r.left + 2, r.top + t, r.left + cx + 2, r.top + o + cy + 2 + (differ ? 1 : 0)};
        Fill(dc, c, checkFill);
        Frame(dc, c, highlight);
        if (HasOwnCheckBitmap(item))
            RadioDot(dc, c.left + 5, c.top + 4, ::GetSysColor(COLOR_MENUTEXT));
        else
            CheckMark(dc, c.left + 5, c.top + 4, ::GetSysColor(COLOR_MENUTEXT));
    }
    COLORREF textColour = ::GetSysColor(COLOR_MENUTEXT);
    if (grayed)
        textColour = differ ? m_disabledTextColor : LightenColor(m_disabledTextColor, 0.55);
    CFont font = MenuFont(m_boldItem != 0 && item->itemID == m_boldItem ? FW_BOLD : 0);
    DrawItemText(dc, record.text, r, cx, textColour, font);
}

void COwnerDrawMenu::DrawIconOnBackground(HDC dc, const MenuItemData& record)
{
    CBrush brush;
    brush.CreateSolidBrush(::GetSysColor(COLOR_MENU));
    RECT all = {0, 0, m_iconWidth, m_iconHeight};
    ::FillRect(dc, &all, brush);
    // ImageList_GetIcon creates an icon that the caller owns, hence the DestroyIcon below. If it
    // fails, the bitmap keeps the plain background.
    HICON icon = ImageList_GetIcon(record.images, record.imageIndex, ILD_TRANSPARENT);
    if (icon != nullptr)
    {
        ::DrawIconEx(dc, 0, 0, icon, m_iconWidth, m_iconHeight, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(icon);
    }
}

// Works in three memory DCs of icon size: the icon in colour, a one-bit mask sorted from its
// pixels, and a canvas where brushes are applied through the mask. The target gets the canvas
// twice, first shifted by one pixel, then at x, y. If a bitmap cannot be created, nothing is
// drawn.
void COwnerDrawMenu::DrawDitheredImage(HDC target, const MenuItemData& record, int x, int y,
                                       COLORREF background)
{
    const int cx = m_iconWidth;
    const int cy = m_iconHeight;
    CBitmap rendering;
    CBitmap mask;
    CBitmap work;
    CBrush light;
    light.CreateSolidBrush(::GetSysColor(COLOR_BTNHIGHLIGHT));
    CBrush shade;
    shade.CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    if (!rendering.CreateCompatibleBitmap(target, cx, cy) ||
        !mask.CreateBitmap(cx, cy, 1, 1, nullptr) || !work.CreateCompatibleBitmap(target, cx, cy))
        return;
    // Declared after the bitmaps and brushes, so these wrappers are destroyed first; GDI does not
    // delete a bitmap that is still selected into a DC.
    CMemDC image(target);
    CMemDC monochrome(target);
    CMemDC canvas(target);
    image.SelectObject(rendering);
    monochrome.SelectObject(mask);
    canvas.SelectObject(work);
    DrawIconOnBackground(image, record);

    // Face and highlight pixels are background (white), everything else shape (black).
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int py = 0; py < cy; ++py)
    {
        for (int px = 0; px < cx; ++px)
        {
            COLORREF p = image.GetPixel(px, py);
            bool back = p == face || p == highlight;
            monochrome.SetPixel(px, py, back ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    }
    constexpr DWORD kPaintWhereMaskBlack = 0x00E20746;
    const RECT all = {0, 0, cx, cy};
    canvas.FillSolidRect(all, background);
    // When a one-bit source is blitted to a colour DC, GDI turns its set bits into the background
    // colour and its clear bits into the text colour. Pure white and black let the raster
    // operation treat the mask as all ones or all zeros.
    canvas.SetBkColor(RGB(255, 255, 255));
    canvas.SetTextColor(RGB(0, 0, 0));
    canvas.SelectObject(light);
    canvas.BitBlt(0, 0, cx, cy, monochrome, 0, 0, kPaintWhereMaskBlack);
    ::BitBlt(target, x + 1, y + 1, cx, cy, canvas, 0, 0, SRCCOPY);
    // The second copy to the target is opaque and covers the first except for its last column and
    // row, so the shifted highlight is drawn again inside the canvas. The shade pass then replaces
    // the first, unshifted highlight, as it uses the mask at the same place.
    canvas.BitBlt(1, 1, cx - 1, cy - 1, monochrome, 0, 0, kPaintWhereMaskBlack);
    canvas.SelectObject(shade);
    canvas.BitBlt(0, 0, cx, cy, monochrome, 0, 0, kPaintWhereMaskBlack);
    ::BitBlt(target, x, y, cx, cy, canvas, 0, 0, SRCCOPY);
}
