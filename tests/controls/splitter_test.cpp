// The skinned splitter under Wine: its layout, a drag with posted mouse messages and its bars.
#include "tests/support/png_writer.h"

#include "controls/skin_splitter_wnd.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

#include <gtest/gtest.h>

namespace
{
// Dispatches whatever is queued for this thread, for any of its windows, and returns once the
// queue is empty instead of waiting. Mouse messages posted by a test reach the splitter here, in
// the order they were posted.
void PumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

// Maps the window's screen rectangle into the client coordinates of parent. A null source window
// stands for the screen, and the RECT is passed as two points, hence the count of 2.
RECT RectIn(HWND window, HWND parent)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A bitmap whose pixel (x, y) has the colour Tint(x, y).
COLORREF Tint(int x, int y)
{
    // RGB keeps the low byte of each part, so a tint wraps from x = 7 or y = 13 on. The patterns
    // here stop at x = 5 and y = 7.
    return RGB(40 * x, 20 * y, 200);
}

CBitmap Pattern(int width, int height)
{
    CBitmap bitmap;
    void* bits = nullptr;
    EXPECT_TRUE(bitmap.CreateDibSection(width, height, &bits));
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // A COLORREF has red in its low byte and the pixel has blue there, so the parts are
            // packed anew: Tint(1, 2) is RGB(40, 40, 200) and is stored as 0x002828C8.
            const COLORREF c = Tint(x, y);
            pixels[y * width + x] =
                uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        }
    return bitmap;
}

// Draws one part of the splitter on a canvas of grey and reads it back.
class CCanvas
{
public:
    CCanvas(int width, int height) : m_width(width)
    {
        EXPECT_TRUE(m_bitmap.CreateDibSection(width, height, &m_bits));
        m_dc = std::make_unique<CMemDC>();
        m_dc->SelectObject(m_bitmap);
        m_dc->FillSolidRect(RECT{0, 0, width, height}, kGrey);
    }
    CDC& Dc() { return *m_dc; }
    // GDI may hold drawing calls back in a batch, so they are flushed before the bitmap's memory
    // is read directly. The pixel is turned back into a COLORREF to compare with RGB and
    // GetSysColor values.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const uint32_t p = static_cast<const uint32_t*>(m_bits)[y * m_width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Shows where nothing was drawn. It cannot be mistaken for a Tint, whose blue is 200.
    static constexpr COLORREF kGrey = RGB(77, 77, 77);

private:
    CBitmap m_bitmap;
    void* m_bits = nullptr;
    // Declared after m_bitmap and so destroyed before it: a bitmap cannot be deleted while it is
    // selected into a live context.
    std::unique_ptr<CMemDC> m_dc;
    int m_width;
};

// Builds a hidden 640 × 480 frame with a splitter of one row and two columns, the left one 150
// pixels wide. The layout runs at the end of SetUp, once both panes exist. Members are destroyed
// in reverse order, the host last.
class SkinSplitter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, CWnd::DefaultClassName(), "frame", WS_OVERLAPPEDWINDOW,
                                    RECT{0, 0, 640, 480}, nullptr, 0));
        ASSERT_TRUE(m_splitter.CreateStatic(&m_host, 1, 2, WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(m_splitter.CreateView(0, 0, m_left, SIZE{150, 0}));
        ASSERT_TRUE(m_splitter.CreateView(0, 1, m_right, SIZE{0, 0}));
        m_client = m_splitter.GetClientRect();
        m_splitter.RecalcLayout();
    }

    CWnd m_host;
    CSkinSplitterWnd m_splitter;
    CWnd m_left;
    CWnd m_right;
    RECT m_client = {};
};

TEST_F(SkinSplitter, NarrowBarsAndBorders)
{
    int current = 0;
    int minimum = 0;
    m_splitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 150);
    m_splitter.GetColumnInfo(1, current, minimum);
    // 1-pixel borders and one 5-pixel gap.
    EXPECT_EQ(current, m_client.right - 2 - 150 - 5);

    const auto bars = m_splitter.BarRects();
    ASSERT_EQ(bars.size(), 1u);
    // The border takes pixel 0 and the column the next 150, so the bar covers 151 to 156, right
    // edge exclusive, and the right column begins at 156.
    EXPECT_EQ(bars[0].left, 151);
    EXPECT_EQ(bars[0].right - bars[0].left, 5);
    EXPECT_EQ(bars[0].top, 1);
    EXPECT_EQ(bars[0].bottom, m_client.bottom - 1);

    // Panes with a client edge are placed a pixel larger on each side.
    const RECT left = RectIn(m_left, m_splitter);
    // The left column covers 1 to 151 and grows to 0 to 152; the right one starts at 156 and grows
    // back to 155.
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.top, 0);
    EXPECT_EQ(left.right, 152);
    EXPECT_EQ(left.bottom, m_client.bottom);
    const RECT right = RectIn(m_right, m_splitter);
    EXPECT_EQ(right.left, 155);
    EXPECT_EQ(right.right, m_client.right);
}

TEST_F(SkinSplitter, PostedDragMovesTheBar)
{
    // The press lands 2 pixels into the bar, which starts at 151. The release at 193 keeps that
    // offset: 193 - 2 = 191 for the bar, and less the 1-pixel border the column is 190.
    m_splitter.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(153, 100));
    m_splitter.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(173, 110));
    m_splitter.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(193, 120));
    m_splitter.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(193, 120));
    PumpPending();
    int current = 0;
    int minimum = 0;
    m_splitter.GetColumnInfo(0, current, minimum);
    // The bar keeps the grip offset: from 151 to 191.
    EXPECT_EQ(current, 190);
    EXPECT_EQ(m_splitter.BarRects()[0].left, 191);
    EXPECT_EQ(RectIn(m_left, m_splitter).right, 192);
    EXPECT_EQ(RectIn(m_right, m_splitter).left, 195);
    // The button is up, so the splitter must have given the mouse back.
    EXPECT_NE(::GetCapture(), m_splitter.GetSafeHwnd());

    // A click beside the bar moves nothing.
    m_splitter.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 100));
    m_splitter.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(320, 100));
    PumpPending();
    m_splitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 190);
}

TEST_F(SkinSplitter, ThreeDimensionalBarsBeforeTheSkin)
{
    CCanvas canvas(20, 40);
    // The bar is drawn straight onto the canvas, without a paint message. Its right edge is
    // exclusive, so the shadow falls on x = 9.
    m_splitter.OnDrawSplitter(&canvas.Dc(), CSplitterWnd::SplitType::Bar, RECT{5, 0, 10, 40});
    EXPECT_EQ(canvas.At(7, 20), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(5, 20), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(9, 20), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(4, 20), CCanvas::kGrey);

    m_splitter.OnDrawSplitter(&canvas.Dc(), CSplitterWnd::SplitType::Border, RECT{0, 0, 20, 40});
    // Shadow at the top left and highlight at the bottom right make the border look sunken, the
    // reverse of the bar's raised edges.
    EXPECT_EQ(canvas.At(0, 10), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(10, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(19, 10), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(10, 39), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(SkinSplitter, BitmapStyleTilesTheSkinsBitmaps)
{
    m_splitter.SetBarStyle(CSkinSplitterWnd::kStyleBitmap);
    {
        // Without bitmaps only the base drawing; the border is left alone.
        CCanvas canvas(20, 40);
        m_splitter.OnDrawSplitter(&canvas.Dc(), CSplitterWnd::SplitType::Bar, RECT{5, 0, 10, 40});
        EXPECT_EQ(canvas.At(7, 20), ::GetSysColor(COLOR_BTNFACE));
        m_splitter.OnDrawSplitter(&canvas.Dc(), CSplitterWnd::SplitType::Border,
                                  RECT{0, 0, 20, 40});
        EXPECT_EQ(canvas.At(0, 10), CCanvas::kGrey);
    }
    const CBitmap vertical = Pattern(5, 8);
    const CBitmap horizontal = Pattern(6, 5);
    m_splitter.SetBarBitmaps(vertical, horizontal);
    struct Case
    {
        RECT bar;
        int bitmapWidth;
        int bitmapHeight;
    };
    const Case cases[] = {
        {{151, 1, 156, 401}, 5, 8}, // 5 × 400: the vertical bitmap
        {{1, 153, 401, 158}, 6, 5}, // 400 × 5: the horizontal bitmap
        {{7, 9, 12, 14}, 5, 8},     // square: the vertical bitmap
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bar.left);
        CCanvas canvas(410, 410);
        m_splitter.OnDrawSplitter(&canvas.Dc(), CSplitterWnd::SplitType::Bar, c.bar);
        // Tiles are counted from the origin of the canvas, not from the corner of the bar: pixel
        // (151, 1) must show Tint(1, 1), since 151 % 5 is 1. On the bar 400 pixels high a step of
        // 3 still samples all 8 rows of the tile, as 3 and 8 share no factor.
        for (int y = c.bar.top; y < c.bar.bottom; y += 3)
            for (int x = c.bar.left; x < c.bar.right; ++x)
                ASSERT_EQ(canvas.At(x, y), Tint(x % c.bitmapWidth, y % c.bitmapHeight))
                    << x << "," << y;
        EXPECT_EQ(canvas.At(c.bar.right, c.bar.top), CCanvas::kGrey);
    }
    // Other styles draw nothing.
    m_splitter.SetBarStyle(1);
    CCanvas canvas(20, 40);
    m_splitter.OnDrawSplitter(&canvas.Dc(), CSplitterWnd::SplitType::Bar, RECT{5, 0, 10, 40});
    EXPECT_EQ(canvas.At(7, 20), CCanvas::kGrey);
}
TEST(SkinSplitterPicture, NestedSplittersWithTheSkinsBars)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, CWnd::DefaultClassName(), "frame", WS_POPUP | WS_VISIBLE,
                               RECT{0, 0, 360, 240}, nullptr, 0));
    CSkinSplitterWnd outer;
    CSkinSplitterWnd inner;
    CWnd left, top, bottom;
    ASSERT_TRUE(outer.CreateStatic(&frame, 1, 2, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(outer.CreateView(0, 0, left, SIZE{120, 0}));
    // The inner splitter takes the child id of cell (0, 1), which makes it the outer one's second
    // pane in place of a CreateView call.
    ASSERT_TRUE(inner.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE, outer.IdFromRowCol(0, 1)));
    ASSERT_TRUE(inner.CreateView(0, 0, top, SIZE{0, 150}));
    ASSERT_TRUE(inner.CreateView(1, 0, bottom, SIZE{0, 0}));
    const CBitmap vertical = Pattern(5, 8);
    const CBitmap horizontal = Pattern(6, 5);
    for (CSkinSplitterWnd* splitter : {&outer, &inner})
    {
        splitter->SetBarStyle(CSkinSplitterWnd::kStyleBitmap);
        splitter->SetBarBitmaps(vertical, horizontal);
    }
    outer.RecalcLayout();
    // A nested splitter is placed a pixel larger on each side, like a pane with a client edge.
    const RECT nested = RectIn(inner, outer);
    EXPECT_EQ(nested.left, 1 + 120 + 5 - 1);
    EXPECT_EQ(nested.top, 0);

    // RDW_UPDATENOW paints the frame and its children before RedrawWindow returns, so the window
    // is complete when it is copied below.
    frame.Invalidate();
    ::RedrawWindow(frame, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpPending();
    const RECT client = frame.GetClientRect();
    CBitmap picture;
    void* bits = nullptr;
    ASSERT_TRUE(picture.CreateDibSection(client.right, client.bottom, &bits));
    {
        CClientDC screen(frame);
        CMemDC dc(screen);
        dc.SelectObject(picture);
        dc.BitBlt(0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    EXPECT_TRUE(WritePng(ScreenshotPath(TEST_FIXTURE_DIR, "splitter.png"), client.right,
                         client.bottom, static_cast<const uint32_t*>(bits)));
    // Takes the child windows down with the frame while their C++ objects still exist.
    frame.DestroyWindow();
}
} // namespace
