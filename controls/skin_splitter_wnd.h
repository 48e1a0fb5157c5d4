#pragma once
// The main frame's splitter: narrower bars and borders than the class library's, and, once
// the skin is applied, bars tiled with the skin's bitmaps.

#include "platform/classlib/splitter_wnd.h"

class CSkinSplitterWnd : public CSplitterWnd
{
public:
    enum : int
    {
        kStyle3d = 0,     // the class library's look
        kStyleBitmap = 2, // bars tiled with bitmaps
    };

    CSkinSplitterWnd();

    void SetBarStyle(int style) { m_style = style; }
    int GetBarStyle() const { return m_style; }
    // The skin's bitmaps, which stay the skin's: vertical for bars taller than wide,
    // horizontal for bars wider than tall.
    void SetBarBitmaps(HBITMAP vertical, HBITMAP horizontal);

    void RecalcLayout() override;
    void OnDrawSplitter(CDC* dc, SplitType type, const RECT& rect) override;

private:
    void TileBar(CDC& dc, const RECT& rect, HBITMAP bitmap);

    int m_style = kStyle3d;
    COLORREF m_colour;
    HBITMAP m_vertical = nullptr;
    HBITMAP m_horizontal = nullptr;
    HBITMAP m_grip = nullptr;
};
