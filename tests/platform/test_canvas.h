#pragma once
// Drawing surfaces and file helpers for the asset tests.

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "tests/platform/bitmap_probe.h"
#include "tests/support/png_writer.h"

#include <windows.h>

#include <algorithm>
#include <string>

// A path of the installation tree, from a relative path with forward slashes.
inline std::string InstallPath(std::string relative)
{
    std::string path = std::string(ASSET_INSTALL_DIR) + "/" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

inline CBitmap LoadFile(const std::string& path)
{
    CBitmap bitmap;
    bitmap.LoadFromFile(path.c_str());
    return bitmap;
}

// A 32-bit top-down canvas in its own memory context.
class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        m_bitmap.CreateDibSection(width, height, reinterpret_cast<void**>(&m_pixels));
        m_dc.SelectObject(m_bitmap);
    }

    HDC dc() const { return m_dc; }

    void Tile(HBITMAP tile, RECT area)
    {
        SIZE size = BitmapSize(tile);
        if (size.cx == 0)
            return;
        CMemDC source(m_dc.GetSafeHdc());
        source.SelectObject(tile);
        for (int y = area.top; y < area.bottom; y += size.cy)
        {
            for (int x = area.left; x < area.right; x += size.cx)
                m_dc.BitBlt(x, y, std::min<int>(size.cx, area.right - x),
                            std::min<int>(size.cy, area.bottom - y), source, 0, 0, SRCCOPY);
        }
    }

    // White mask pixels keep the table, black ones take the picture.
    void DrawMasked(int x, int y, HBITMAP picture, HBITMAP mask)
    {
        SIZE size = BitmapSize(picture);
        CMemDC source(m_dc.GetSafeHdc());
        CMemDC maskDc(m_dc.GetSafeHdc());
        source.SelectObject(picture);
        maskDc.SelectObject(mask);
        m_dc.BitBlt(x, y, size.cx, size.cy, source, 0, 0, SRCINVERT);
        m_dc.BitBlt(x, y, size.cx, size.cy, maskDc, 0, 0, SRCAND);
        m_dc.BitBlt(x, y, size.cx, size.cy, source, 0, 0, SRCINVERT);
    }

    // Every pixel of the key colour leaves the table as it is.
    void DrawKeyed(int x, int y, HBITMAP picture, COLORREF key)
    {
        SIZE size = BitmapSize(picture);
        CMemDC source(m_dc.GetSafeHdc());
        source.SelectObject(picture);
        ::TransparentBlt(m_dc, x, y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, key);
    }

    void DrawPlain(int x, int y, HBITMAP picture)
    {
        SIZE size = BitmapSize(picture);
        CMemDC source(m_dc.GetSafeHdc());
        source.SelectObject(picture);
        m_dc.BitBlt(x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    }

    bool Save(const std::string& name)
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
