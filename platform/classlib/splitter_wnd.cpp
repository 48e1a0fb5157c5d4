/*
 * Keeps a grid of child windows apart with bars that the user can drag. CreateStatic must come
 * first, because it makes the row and column entries that CreateView, the setters and the layout
 * index into. Sizes flow one way: ideals and minimums go into RecalcLayout, which writes the
 * current sizes and moves the panes. BarRects then derives the bars from those current sizes for
 * painting, hit testing and dragging. A drag writes a new ideal for the row or column before the
 * bar and runs the layout again.
 */
#include "platform/classlib/splitter_wnd.h"

#include "platform/classlib/dc.h"

#include <algorithm>

namespace
{
// The top and left lines stop one pixel short, so the top right and bottom left corners take the
// bottomRight colour. For a rectangle 0,0,10,4 the top line covers x 0 to 8 and the right line
// fills x 9 over the full height.
void Draw3dRect(CDC& dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    dc.FillSolidRect(RECT{r.left, r.top, r.left + width - 1, r.top + 1}, topLeft);
    dc.FillSolidRect(RECT{r.left, r.top, r.left + 1, r.top + height - 1}, topLeft);
    dc.FillSolidRect(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    dc.FillSolidRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

// Gives each entry but the last its ideal size (none when below its minimum) while room is
// left, and the last one the rest.
template <typename Info> void LayoutLine(std::vector<Info>& infos, int available, int gap)
{
    // A window smaller than its borders gives a negative room, which counts as none. With 300
    // available, a gap of 7, ideals 100, 250 and 50 and no minimums, the sizes become 100, 193 and
    // 0: the second is cut to what is left, and nothing remains for the last.
    int left = std::max(available, 0);
    for (size_t i = 0; i < infos.size(); ++i)
    {
        Info& info = infos[i];
        if (i + 1 == infos.size())
        {
            info.current = left;
            break;
        }
        // An ideal below the minimum collapses the entry to 0 instead of raising it to the
        // minimum: ideal 20 with minimum 30 gives 0. The gap after a collapsed entry is still
        // taken off, so its bar stays visible and can be dragged open again.
        const int wanted = info.ideal < info.minimum ? 0 : info.ideal;
        info.current = std::min(wanted, left);
        left = std::max(left - info.current - gap, 0);
    }
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd()
    : m_cxSplitter(7), m_cySplitter(7), m_cxSplitterGap(7), m_cySplitterGap(7), m_cxBorder(2),
      m_cyBorder(2)
{
}

CSplitterWnd::~CSplitterWnd() = default;

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    // The upper limit keeps pane ids unique: they advance by 16 per row, so a column 16 in row 0
    // would get the id of row 1, column 0.
    if (parent == nullptr || rows < 1 || columns < 1 || rows > kMaxRowsOrColumns ||
        columns > kMaxRowsOrColumns)
        return false;
    // The grid is filled before the window is created, so a message handled during creation
    // already finds its rows and columns.
    m_rows.assign(static_cast<size_t>(rows), CRowColInfo{});
    m_columns.assign(static_cast<size_t>(columns), CRowColInfo{});
    return CreateEx(0, DefaultClassName(), "", style | WS_CHILD | WS_CLIPCHILDREN,
                    parent->GetClientRect(), parent->GetSafeHwnd(), id);
}

bool CSplitterWnd::CreateView(int row, int column, CWnd& pane, SIZE idealSize)
{
    // An occupied cell is refused, since GetPane finds a pane by its id and two children with one
    // id could not be told apart.
    if (m_hWnd == nullptr || row < 0 || row >= GetRowCount() || column < 0 ||
        column >= GetColumnCount() || GetPane(row, column) != nullptr)
        return false;
    // The ideal belongs to the whole column and the whole row, so the view created last in a
    // column or row decides its size.
    m_columns[static_cast<size_t>(column)].ideal = idealSize.cx;
    m_rows[static_cast<size_t>(row)].ideal = idealSize.cy;
    // The pane starts with an empty rectangle; RecalcLayout below gives it its place.
    if (!pane.CreateEx(WS_EX_CLIENTEDGE, DefaultClassName(), "", WS_CHILD | WS_VISIBLE,
                       RECT{0, 0, 0, 0}, m_hWnd, IdFromRowCol(row, column)))
        return false;
    RecalcLayout();
    return true;
}

HWND CSplitterWnd::GetPane(int row, int column) const
{
    // Panes are looked up among the child windows and not kept in a list, so a nested splitter
    // with a fitting id is found as well. An empty cell gives null.
    return ::GetDlgItem(m_hWnd, static_cast<int>(IdFromRowCol(row, column)));
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    // A row out of range is ignored. The current size is carried over, and the new values take
    // effect at the next RecalcLayout, which the caller has to request.
    if (row >= 0 && row < GetRowCount())
        m_rows[static_cast<size_t>(row)] = {minimum, ideal,
                                            m_rows[static_cast<size_t>(row)].current};
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (column >= 0 && column < GetColumnCount())
        m_columns[static_cast<size_t>(column)] = {minimum, ideal,
                                                  m_columns[static_cast<size_t>(column)].current};
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    // Both results are zeroed first, so an index out of range yields 0 and 0 and not stale values.
    current = minimum = 0;
    if (row >= 0 && row < GetRowCount())
    {
        current = m_rows[static_cast<size_t>(row)].current;
        minimum = m_rows[static_cast<size_t>(row)].minimum;
    }
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = minimum = 0;
    if (column >= 0 && column < GetColumnCount())
    {
        current = m_columns[static_cast<size_t>(column)].current;
        minimum = m_columns[static_cast<size_t>(column)].minimum;
    }
}

RECT CSplitterWnd::InsideRect() const
{
    // Negative amounts shrink the rectangle. In a client area narrower than both borders, right
    // ends up less than left, which LayoutLine treats as no room.
    RECT inside = GetClientRect();
    ::InflateRect(&inside, -m_cxBorder, -m_cyBorder);
    return inside;
}

std::vector<RECT> CSplitterWnd::BarRects() const
{
    std::vector<RECT> bars;
    const RECT inside = InsideRect();
    int x = inside.left;
    for (size_t c = 0; c + 1 < m_columns.size(); ++c)
    {
        // With the constructor's sizes and a first column of 100, x goes from 2 to 102, the bar
        // covers 102 to 109, and the next column starts at 109. The bar's width and the gap are
        // separate values, so changing one without the other leaves a strip or an overlap.
        x += m_columns[c].current;
        bars.push_back(RECT{x, inside.top, x + m_cxSplitter, inside.bottom});
        x += m_cxSplitterGap;
    }
    int y = inside.top;
    for (size_t r = 0; r + 1 < m_rows.size(); ++r)
    {
        y += m_rows[r].current;
        bars.push_back(RECT{inside.left, y, inside.right, y + m_cySplitter});
        y += m_cySplitterGap;
    }
    return bars;
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    const RECT inside = InsideRect();
    const int columns = GetColumnCount();
    const int rows = GetRowCount();
    LayoutLine(m_columns, inside.right - inside.left, m_cxSplitterGap);
    LayoutLine(m_rows, inside.bottom - inside.top, m_cySplitterGap);

    // The moves are collected and applied together, so the panes do not shift one by one.
    // DeferWindowPos may return another handle, which has to replace the old one; after a failure
    // it is null, and nothing more may be queued or ended.
    HDWP moves = ::BeginDeferWindowPos(rows * columns);
    int y = inside.top;
    for (int r = 0; r < rows; ++r)
    {
        const int height = m_rows[static_cast<size_t>(r)].current;
        int x = inside.left;
        for (int c = 0; c < columns; ++c)
        {
            const int width = m_columns[static_cast<size_t>(c)].current;
            HWND pane = GetPane(r, c);
            if (pane != nullptr)
            {
                RECT target{x, y, x + width, y + height};
                // A pane with a client edge, or a nested splitter, grows by one pixel on each side
                // and so overlaps the border or bar beside it. A column of 100 starting at x 2
                // gives such a pane the range 1 to 103 instead of 2 to 102.
                const bool framed =
                    (::GetWindowLongPtrA(pane, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 ||
                    dynamic_cast<CSplitterWnd*>(FromHandlePermanent(pane)) != nullptr;
                if (framed)
                    ::InflateRect(&target, 1, 1);
                // GetWindowRect answers in screen coordinates; both corners are mapped to this
                // window's client area, the system target is in. A pane already in place is then
                // left alone.
                RECT now;
                ::GetWindowRect(pane, &now);
                ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&now), 2);
                if (!SameRect(now, target) && moves != nullptr)
                    moves = ::DeferWindowPos(moves, pane, nullptr, target.left, target.top,
                                             target.right - target.left, target.bottom - target.top,
                                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            x += width + m_cxSplitterGap;
        }
        y += height + m_cySplitterGap;
    }
    if (moves != nullptr)
        ::EndDeferWindowPos(moves);
    for (const RECT& bar : BarRects())
        OnDrawSplitter(nullptr, SplitType::Bar, bar);
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, SplitType type, const RECT& rect)
{
    if (dc == nullptr)
    {
        ::InvalidateRect(m_hWnd, &rect, FALSE);
        return;
    }
    // The border has shadow at the top left and highlight at the bottom right, so it looks sunken;
    // bars use the reverse and look raised. The border returns before the fill, which would
    // otherwise paint over the whole client area.
    if (type == SplitType::Border)
    {
        Draw3dRect(*dc, rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    dc->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    Draw3dRect(*dc, rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(m_hWnd);
    OnDrawSplitter(&dc, SplitType::Border, GetClientRect());
    const std::vector<RECT> bars = BarRects();
    for (const RECT& bar : bars)
        OnDrawSplitter(&dc, SplitType::Bar, bar);
    // BarRects puts the column bars first, so this count is where the row bars begin. An empty
    // grid is tested apart because size() - 1 would wrap around. With 3 columns and 2 rows, bars 0
    // and 1 are vertical, bar 2 is horizontal, and the crossings are 0 with 2 and 1 with 2.
    const size_t columnBars = m_columns.empty() ? 0 : m_columns.size() - 1;
    // Crossings are drawn after the bars, to cover the edge lines that the bars leave across each
    // other.
    for (size_t c = 0; c < columnBars; ++c)
        for (size_t r = columnBars; r < bars.size(); ++r)
        {
            RECT crossing;
            if (::IntersectRect(&crossing, &bars[c], &bars[r]))
                OnDrawSplitter(&dc, SplitType::Intersection, crossing);
        }
}

void CSplitterWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}

bool CSplitterWnd::HitBar(POINT point, bool& vertical, int& index) const
{
    const std::vector<RECT> bars = BarRects();
    const int columnBars = std::max(GetColumnCount() - 1, 0);
    for (size_t i = 0; i < bars.size(); ++i)
    {
        if (!::PtInRect(&bars[i], point))
            continue;
        // With 3 columns there are 2 column bars, so bar 3 in the list is row bar 1. Where two
        // bars cross, the column bar wins because it is tested first.
        vertical = static_cast<int>(i) < columnBars;
        index = vertical ? static_cast<int>(i) : static_cast<int>(i) - columnBars;
        return true;
    }
    return false;
}

void CSplitterWnd::OnLButtonDown(UINT, POINT point)
{
    bool vertical = false;
    int index = 0;
    if (!HitBar(point, vertical, index))
        return;
    // Reverses the numbering of HitBar to find the bar's rectangle: a row bar's index is moved
    // past the column bars.
    const RECT bar =
        BarRects()[static_cast<size_t>(vertical ? index : GetColumnCount() - 1 + index)];
    m_tracking = true;
    m_trackVertical = vertical;
    m_trackIndex = index;
    // Remembers how far into the bar the button went down, so the bar keeps that distance to the
    // pointer and does not jump at the first move.
    m_trackOffset = vertical ? point.x - bar.left : point.y - bar.top;
    ::SetCapture(m_hWnd);
}

void CSplitterWnd::OnMouseMove(UINT, POINT point)
{
    if (!m_tracking)
        return;
    const RECT inside = InsideRect();
    if (m_trackVertical)
    {
        // Finds where the column before the bar begins. For bar 1 with a left edge of 2, a first
        // column of 100 and a gap of 7, start is 109; a pointer at x 212 with offset 3 then gives
        // that column an ideal of 100.
        int start = inside.left;
        for (int c = 0; c < m_trackIndex; ++c)
            start += m_columns[static_cast<size_t>(c)].current + m_cxSplitterGap;
        CRowColInfo& info = m_columns[static_cast<size_t>(m_trackIndex)];
        info.ideal = std::max(static_cast<int>(point.x) - m_trackOffset - start, 0);
    }
    else
    {
        int start = inside.top;
        for (int r = 0; r < m_trackIndex; ++r)
            start += m_rows[static_cast<size_t>(r)].current + m_cySplitterGap;
        CRowColInfo& info = m_rows[static_cast<size_t>(m_trackIndex)];
        // Dragging past the start of the row gives 0 and not a negative size. A result below the
        // row's minimum is collapsed to 0 by LayoutLine.
        info.ideal = std::max(static_cast<int>(point.y) - m_trackOffset - start, 0);
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT flags, POINT point)
{
    if (!m_tracking)
        return;
    // The last position is applied while m_tracking is still set, since OnMouseMove does nothing
    // without it.
    OnMouseMove(flags, point);
    m_tracking = false;
    ::ReleaseCapture();
}

LRESULT CSplitterWnd::OnSetCursor(WPARAM, LPARAM lParam)
{
    // WM_SETCURSOR carries a hit-test code but no position, so the pointer is asked for and
    // converted to client coordinates for HitBar.
    POINT point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    bool vertical = false;
    int index = 0;
    if (LOWORD(lParam) == HTCLIENT && (m_tracking || HitBar(point, vertical, index)))
    {
        const bool columns = m_tracking ? m_trackVertical : vertical;
        ::SetCursor(::LoadCursorA(nullptr, columns ? reinterpret_cast<LPCSTR>(IDC_SIZEWE)
                                                   : reinterpret_cast<LPCSTR>(IDC_SIZENS)));
        return TRUE;
    }
    return Default();
}

LRESULT CSplitterWnd::OnCaptureChanged(WPARAM, LPARAM)
{
    // Losing the capture to another window ends the drag too; the sizes reached so far remain.
    // Releasing the capture in OnLButtonUp also leads here, where the flag is already clear.
    m_tracking = false;
    return 0;
}
