#pragma once
// A 32-bit top-down drawing surface for the card drawing tests, read back pixel by pixel and
// saved as a picture.
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "tests/support/png_writer.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// 0x00RRGGBB, as the surface holds it, of a COLORREF.
constexpr std::uint32_t Rgb(COLORREF colour)
{
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

class CardCanvas
{
public:
    CardCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        m_bitmap.CreateDibSection(width, height, reinterpret_cast<void**>(&m_pixels));
        m_dc.SelectObject(m_bitmap);
        m_dc.FillSolidRect(RECT{0, 0, width, height}, fill);
    }

    HDC dc() const { return m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t At(int x, int y) const
    {
        ::GdiFlush();
        return m_pixels[y * m_width + x] & 0xFFFFFF;
    }
    void Set(int x, int y, COLORREF colour)
    {
        ::GdiFlush();
        m_pixels[y * m_width + x] = Rgb(colour);
    }
    std::vector<std::uint32_t> Pixels() const
    {
        ::GdiFlush();
        std::vector<std::uint32_t> pixels(m_pixels, m_pixels + m_width * m_height);
        for (std::uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }
    bool Save(const std::string& name) const
    {
        ::GdiFlush();
        return WritePng(ScreenshotPath(TEST_FIXTURE_DIR, name), m_width, m_height, m_pixels);
    }

private:
    int m_width;
    int m_height;
    std::uint32_t* m_pixels = nullptr;
    CBitmap m_bitmap; // outlives the context it is selected into
    CMemDC m_dc;
};
