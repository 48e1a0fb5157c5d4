/*
 * Paints a window by letting OnDraw fill an off-screen bitmap of the client size, then copying it
 * to the screen in one blit, so no half-drawn state shows.
 */
#include "platform/classlib/buffered_wnd.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

BEGIN_MESSAGE_MAP(CBufferedWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CBufferedWnd::OnPaint()
{
    RECT client = GetClientRect();
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    // Made before the size test so that BeginPaint and EndPaint validate the update region even
    // for an empty client area; otherwise WM_PAINT would keep coming.
    CPaintDC screen(m_hWnd);
    if (width <= 0 || height <= 0)
        return;
    CBitmap surface;
    if (!surface.CreateCompatibleBitmap(screen, width, height))
        return;
    {
        CMemDC memory(screen);
        memory.SelectObject(surface);
        OnDraw(memory);
        screen.BitBlt(0, 0, width, height, memory, 0, 0, SRCCOPY);
    }
}

BOOL CBufferedWnd::OnEraseBkgnd(HDC)
{
    return TRUE; // OnDraw covers the whole client area
}
