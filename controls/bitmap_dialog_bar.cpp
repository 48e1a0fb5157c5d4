/*
 * Paints a dialog bar's background and delays the filling of its controls until creation is over.
 * SetBitmap stores the picture with its size, the erase handler composes it off screen, and
 * DrawBitmap copies the pieces that PlaceBitmap computes. Creation posts a message to the bar
 * itself, whose handler updates the controls and then calls the hook for derived classes.
 */
#include "controls/bitmap_dialog_bar.h"

#include "controls/bitmap_layout.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

namespace
{
// Bottom strip left in the button face colour.
constexpr int kBottomStrip = 2;
} // namespace

BEGIN_MESSAGE_MAP(CBitmapDialogBar, CDialogBar)
ON_WM_CREATE()
ON_MESSAGE(WM_GAME_DIALOG_BAR_INIT, OnDelayedInit)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CBitmapDialogBar::SetBitmap(HBITMAP bitmap, int placement)
{
    m_bitmap = bitmap;
    m_placement = placement;
    BITMAP info = {};
    // If the size cannot be read it becomes 0 x 0, for which PlaceBitmap returns no pieces.
    // Nothing is invalidated here, so a window already showing changes at its next erase.
    if (bitmap != nullptr && ::GetObjectA(bitmap, sizeof info, &info) != 0)
    {
        m_bitmapWidth = info.bmWidth;
        m_bitmapHeight = info.bmHeight;
    }
    else
        m_bitmapWidth = m_bitmapHeight = 0;
}

int CBitmapDialogBar::OnCreate(CREATESTRUCT*)
{
    if (Default() == -1)
        return -1;
    // Posted, not sent: the handler runs from the message loop, after this creation handler has
    // returned.
    PostMessage(WM_GAME_DIALOG_BAR_INIT);
    return 0;
}

LRESULT CBitmapDialogBar::OnDelayedInit(WPARAM, LPARAM)
{
    UpdateData(FALSE);
    OnInitialised();
    return 0;
}

BOOL CBitmapDialogBar::OnEraseBkgnd(HDC hdc)
{
    CDC dc(hdc);
    const RECT client = GetClientRect();
    const RECT upper{client.left, client.top, client.right, client.bottom - kBottomStrip};
    if (m_bitmap == nullptr)
        dc.FillSolidRect(upper, m_fillColour);
    else
    {
        const int width = client.right - client.left;
        const int height = client.bottom - client.top;
        // Declared before the memory DC, so it is destroyed after it; GDI does not delete a bitmap
        // that is still selected into a DC.
        CBitmap buffer;
        if (buffer.CreateCompatibleBitmap(hdc, width, height))
        {
            CMemDC memory(hdc);
            memory.SelectObject(buffer);
            // A new compatible bitmap has undefined content, and placements such as a corner leave
            // part of the area uncovered.
            memory.FillSolidRect(client, ::GetBkColor(hdc));
            DrawBitmap(memory, client);
            dc.BitBlt(0, 0, width, height, memory, 0, 0, SRCCOPY);
        }
    }
    // Has to follow the copy above, which covers the whole client area and would overwrite the
    // strip. The picture is placed against the full height, so its lowest two rows there are
    // hidden.
    dc.FillSolidRect(RECT{client.left, client.bottom - kBottomStrip, client.right, client.bottom},
                     ::GetSysColor(COLOR_BTNFACE));
    OnBackgroundDrawn(dc);
    // Tells Windows that the background is done, so it does not erase it again.
    return TRUE;
}

void CBitmapDialogBar::DrawBitmap(CDC& dc, const RECT& area)
{
    CMemDC source(dc.GetSafeHdc());
    source.SelectObject(m_bitmap);
    for (const BitmapBlit& blit : PlaceBitmap({area.left, area.top, area.right, area.bottom},
                                              m_bitmapWidth, m_bitmapHeight, m_placement))
    {
        if (blit.stretch)
            ::StretchBlt(dc, blit.target.left, blit.target.top, blit.target.Width(),
                         blit.target.Height(), source, 0, 0, m_bitmapWidth, m_bitmapHeight,
                         SRCCOPY);
        else
            dc.BitBlt(blit.target.left, blit.target.top, blit.target.Width(), blit.target.Height(),
                      source, blit.sourceX, blit.sourceY, SRCCOPY);
    }
}
