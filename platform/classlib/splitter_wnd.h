#pragma once
// The static splitter: a fixed grid of panes separated by bars the user drags. Panes are the
// splitter's children with the ids IdFromRowCol gives; CreateView makes one, and a nested
// splitter is created with the splitter as parent and such an id.

#include "platform/classlib/wnd.h"

#include <vector>

class CDC;

class CSplitterWnd : public CWnd
{
public:
    enum class SplitType
    {
        Bar,          // between two rows or two columns
        Intersection, // where a row bar meets a column bar
        Border,       // the outer border
    };

    // Id of the first pane; pane (row, column) has kFirstPaneId + 16 × row + column.
    static constexpr UINT kFirstPaneId = 0xE900;
    static constexpr int kMaxRowsOrColumns = 16;

    CSplitterWnd();
    ~CSplitterWnd() override;

    bool CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = kFirstPaneId);
    // Creates pane as a child window of this library's default class at (row, column), with
    // the given ideal size (width of the column, height of the row).
    bool CreateView(int row, int column, CWnd& pane, SIZE idealSize);

    UINT IdFromRowCol(int row, int column) const
    {
        return kFirstPaneId + static_cast<UINT>(row * 16 + column);
    }
    HWND GetPane(int row, int column) const;
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int column, int ideal, int minimum);
    // The current and minimum sizes after the last layout.
    void GetRowInfo(int row, int& current, int& minimum) const;
    void GetColumnInfo(int column, int& current, int& minimum) const;

    // Sizes the rows and columns within the inside rectangle and moves the panes.
    virtual void RecalcLayout();
    // Draws a bar, a crossing or the border; with a null context its rectangle is only
    // invalidated.
    virtual void OnDrawSplitter(CDC* dc, SplitType type, const RECT& rect);

    // The rectangles of the bars after the last layout, columns' bars first.
    std::vector<RECT> BarRects() const;

protected:
    struct CRowColInfo
    {
        int minimum = 0;
        int ideal = 0;
        int current = 0;
    };

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);

    RECT InsideRect() const;
    // The bar under a client point: a column bar (index ≥ 0, vertical) or a row bar.
    bool HitBar(POINT point, bool& vertical, int& index) const;

    // Sizes of this splitter, in pixels; the constructor sets the class library's look.
    int m_cxSplitter;    // width of a column bar
    int m_cySplitter;    // height of a row bar
    int m_cxSplitterGap; // space between two columns
    int m_cySplitterGap; // space between two rows
    int m_cxBorder;      // border on the left and the right
    int m_cyBorder;      // border at the top and the bottom

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_columns;

private:
    bool m_tracking = false;
    bool m_trackVertical = false;
    int m_trackIndex = 0;
    int m_trackOffset = 0;

    DECLARE_MESSAGE_MAP(CSplitterWnd)
};
