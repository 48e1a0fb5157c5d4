/*
 * Puts paint plans on the screen, either composed in memory and copied as one rectangle or drawn
 * directly onto the window. Both ways end in DrawItems, which keeps the plan's order and splits
 * the items between the board and the m_other callback.
 */
#include "table/card_board_painter.h"

#include "platform/classlib/gdi.h"

#include <utility>

// The board is held by reference and has to outlive the painter.
CCardBoardPainter::CCardBoardPainter(const CCardBoard& board, Background background, Other other)
    : m_board(board), m_background(std::move(background)), m_other(std::move(other))
{
}

void CCardBoardPainter::DrawItems(CDC& dc, const PaintPlan& plan) const
{
    for (const PaintItem& item : plan)
    {
        if (item.what == BoardPaint::SeatPanel || item.what == BoardPaint::InfoPanel)
        {
            if (m_other)
                m_other(dc, item);
            continue;
        }
        m_board.DrawPaintItem(dc, item);
    }
}

void CCardBoardPainter::Compose(CDC& dc, const TableRect& rect, const PaintPlan& plan) const
{
    if (rect.IsEmpty())
        return;
    // Saved so that the clipping set next does not outlast this call.
    const int saved = dc.SaveDC();
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    if (m_background)
        m_background(dc, area);
    DrawItems(dc, plan);
    dc.RestoreDC(saved);
}

void CCardBoardPainter::Repaint(HWND window, const TableRect& rect, const PaintPlan& plan) const
{
    if (!window || rect.IsEmpty())
        return;
    ::UpdateWindow(window);
    // Pending painting is flushed first, so the update region that CPaintDC clips to is this
    // rectangle.
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    ::InvalidateRect(window, &area, FALSE);
    RECT client{};
    ::GetClientRect(window, &client);
    CPaintDC screen(window);
    // Declared before the memory DC, so it is destroyed after it. Its full client size lets items
    // draw at window coordinates without an offset.
    CBitmap buffer;
    if (!buffer.CreateCompatibleBitmap(screen, client.right, client.bottom))
        return;
    CMemDC memory(screen);
    memory.SelectObject(buffer);
    Compose(memory, rect, plan);
    screen.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), memory, rect.left, rect.top,
                  SRCCOPY);
}

void CCardBoardPainter::PaintNow(HWND window, const PaintPlan& plan) const
{
    if (!window)
        return;
    CClientDC screen(window);
    DrawItems(screen, plan);
}
