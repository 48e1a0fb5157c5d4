#pragma once
// Windows, drawing surfaces and a message loop for the tests of the skinned controls.

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/wnd.h"
#include "tests/platform/message_pump.h"

#include <cstdint>
#include <functional>
#include <vector>

// Runs messages the way the application's loop does: each passes the objects' pre-translation
// from its window up before it is dispatched.
template <typename Done> void PumpThroughObjects(Done done)
{
    PumpMessagesUntil(done,
                      [](MSG* msg)
                      {
                          if (CWnd::WalkPreTranslateTree(nullptr, msg))
                              return true;
                          ::TranslateMessage(msg);
                          return false;
                      });
}

// Dispatches what is queued now.
inline void PumpPending()
{
    int rounds = 0;
    PumpThroughObjects([&rounds] { return ++rounds > 3; });
}

// A 32-bit DIB section with a memory context, for pixels drawn by the controls.
class CCanvas
{
public:
    CCanvas(int width, int height) : m_width(width), m_height(height)
    {
        void* bits = nullptr;
        m_bitmap.CreateDibSection(width, height, &bits);
        m_pixels = static_cast<std::uint32_t*>(bits);
        m_dc.SelectObject(m_bitmap);
    }
    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::uint32_t* Pixels() const { return m_pixels; }
    // As a COLORREF (0x00BBGGRR).
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        std::uint32_t p = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) +
                                   static_cast<size_t>(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Fill(COLORREF colour)
    {
        RECT all = {0, 0, m_width, m_height};
        m_dc.FillSolidRect(all, colour);
    }
    // Whether any pixel of the rectangle has the colour.
    bool AnyPixel(const RECT& r, COLORREF colour) const
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Pixel(x, y) == colour)
                    return true;
        return false;
    }

private:
    int m_width;
    int m_height;
    CBitmap m_bitmap;
    std::uint32_t* m_pixels = nullptr;
    CMemDC m_dc;
};

enum class Shown
{
    No,
    Yes
};

// A top-level window for the controls under test. A shown one sits away from the other tests'
// windows and above them, so that the pointer's window is the control under it; shown windows
// take Wine a while to go, so tests share them where they can.
inline bool CreateHostWindow(CWnd& host, Shown shown = Shown::No, int width = 420, int height = 300)
{
    RECT rect = {820, 560, 820 + width, 560 + height};
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | (shown == Shown::Yes ? WS_VISIBLE : 0);
    if (!host.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, "host", style, rect, nullptr, 0))
        return false;
    host.UpdateWindow();
    return true;
}

// The DRAWITEMSTRUCT of a control drawn into a canvas.
inline DRAWITEMSTRUCT DrawItemFor(HWND control, HDC dc, const RECT& rect, UINT state,
                                  UINT type = ODT_BUTTON)
{
    DRAWITEMSTRUCT item = {};
    item.CtlType = type;
    item.CtlID = static_cast<UINT>(::GetDlgCtrlID(control));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = control;
    item.hDC = dc;
    item.rcItem = rect;
    return item;
}

// A 16 x 16 opaque icon with the colour of each pixel; its hot spot is its centre, so the
// controls take it as 16 x 16.
inline HICON MakeTestIcon(const std::function<COLORREF(int x, int y)>& colourAt)
{
    std::vector<DWORD> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            COLORREF c = colourAt(x, y);
            pixels[static_cast<size_t>(y * 16 + x)] =
                0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    std::vector<BYTE> opaque(16 * 2, 0);
    CBitmap bits;
    CBitmap mask;
    bits.CreateBitmap(16, 16, 1, 32, pixels.data());
    mask.CreateBitmap(16, 16, 1, 1, opaque.data());
    ICONINFO info = {TRUE, 8, 8, mask, bits};
    return ::CreateIconIndirect(&info);
}
