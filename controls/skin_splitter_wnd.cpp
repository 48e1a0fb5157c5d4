/*
 * Draws splitter parts according to m_style: a sunken border in the 3-D style, tiled bitmaps over
 * the bars in the bitmap style, and nothing in other styles. Whatever it does not handle itself
 * goes to CSplitterWnd.
 */
#include "controls/skin_splitter_wnd.h"

#include "controls/bitmap_layout.h"
#include "platform/classlib/dc.h"

CSkinSplitterWnd::CSkinSplitterWnd() : m_colour(::GetSysColor(COLOR_BTNSHADOW))
{
    m_cxSplitter = m_cySplitter = 5;
    m_cxSplitterGap = m_cySplitterGap = 5;
    m_cxBorder = m_cyBorder = 1;
}

void CSkinSplitterWnd::SetBarBitmaps(HBITMAP vertical, HBITMAP horizontal)
{
    // The handles are used at paint time, so they must stay valid while the splitter can be drawn.
    m_vertical = vertical;
    m_horizontal = horizontal;
}

void CSkinSplitterWnd::RecalcLayout()
{
    CSplitterWnd::RecalcLayout();
}

void CSkinSplitterWnd::OnDrawSplitter(CDC* dc, SplitType type, const RECT& rect)
{
    // Without a context there is nothing to draw on here, so the base class gets the call
    // unchanged.
    if (dc == nullptr)
    {
        CSplitterWnd::OnDrawSplitter(dc, type, rect);
        return;
    }
    if (m_style == kStyle3d)
    {
        if (type != SplitType::Border)
        {
            CSplitterWnd::OnDrawSplitter(dc, type, rect);
            return;
        }
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        dc->FillSolidRect(RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, shadow);
        dc->FillSolidRect(RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, shadow);
        // The highlight edges run the full length and take the two corners that the shadow edges
        // stop short of.
        dc->FillSolidRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, highlight);
        dc->FillSolidRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, highlight);
        return;
    }
    if (m_style != kStyleBitmap || type == SplitType::Border)
        return;
    // The base drawing comes first and remains visible when the bar has no bitmap.
    CSplitterWnd::OnDrawSplitter(dc, type, rect);
    if (type == SplitType::Bar)
    {
        // Shape picks the bitmap; a square bar counts as vertical.
        const bool wider = rect.right - rect.left > rect.bottom - rect.top;
        TileBar(*dc, rect, wider ? m_horizontal : m_vertical);
    }
}

void CSkinSplitterWnd::TileBar(CDC& dc, const RECT& rect, HBITMAP bitmap)
{
    if (bitmap == nullptr)
        return;
    BITMAP info = {};
    if (::GetObjectA(bitmap, sizeof info, &info) == 0)
        return;
    CMemDC source(dc.GetSafeHdc());
    source.SelectObject(bitmap);
    // Covers the bar with unscaled copies of the bitmap, each blit taking its source offset from
    // TileBlits.
    for (const BitmapBlit& blit :
         TileBlits({rect.left, rect.top, rect.right, rect.bottom}, info.bmWidth, info.bmHeight))
        dc.BitBlt(blit.target.left, blit.target.top, blit.target.Width(), blit.target.Height(),
                  source, blit.sourceX, blit.sourceY, SRCCOPY);
}
