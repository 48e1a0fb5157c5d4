#pragma once
// The table view's side of the card board's repaints: a rectangle composed off-screen from
// the table background and the board's paint plan, then copied to the window at once.
#include "platform/classlib/dc.h"
#include "table/card_board.h"

#include <windows.h>

#include <functional>

class CCardBoardPainter
{
public:
    // The table background of a rectangle, and the items that are not the board's (the seat
    // painter's panels, the information panel).
    using Background = std::function<void(CDC&, const RECT&)>;
    using Other = std::function<void(CDC&, const PaintItem&)>;

    CCardBoardPainter(const CCardBoard& board, Background background, Other other);

    // Into dc, clipped to rect: the background, then every item of the plan in order.
    void Compose(CDC& dc, const TableRect& rect, const PaintPlan& plan) const;
    // The double-buffered repaint of rect on the window: brought up to date, invalidated,
    // painted into a bitmap of the whole client size, the rectangle copied.
    void Repaint(HWND window, const TableRect& rect, const PaintPlan& plan) const;
    // The plan drawn straight onto the window.
    void PaintNow(HWND window, const PaintPlan& plan) const;

private:
    void DrawItems(CDC& dc, const PaintPlan& plan) const;

    const CCardBoard& m_board;
    Background m_background;
    Other m_other;
};
