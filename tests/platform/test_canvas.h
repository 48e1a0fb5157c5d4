#pragma once
// Drawing surfaces and file helpers for the asset tests.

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

inline HBITMAP LoadFile(const std::string& path)
{
    return static_cast<HBITMAP>(
        ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

// A 32-bit top-down canvas in its own memory context.
class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS,
                                      reinterpret_cast<void**>(&m_pixels), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~Canvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }

    void Tile(HBITMAP tile, RECT area)
    {
        SIZE size = BitmapSize(tile);
        if (size.cx == 0)
            return;
        HDC source = ::CreateCompatibleDC(m_dc);
        HGDIOBJ old = ::SelectObject(source, tile);
        for (int y = area.top; y < area.bottom; y += size.cy)
        {
            for (int x = area.left; x < area.right; x += size.cx)
                ::BitBlt(m_dc, x, y, std::min<int>(size.cx, area.right - x),
                         std::min<int>(size.cy, area.bottom - y), source, 0, 0, SRCCOPY);
        }
        ::SelectObject(source, old);
        ::DeleteDC(source);
    }

    // White mask pixels keep the table, black ones take the picture.
    void DrawMasked(int x, int y, HBITMAP picture, HBITMAP mask)
    {
        SIZE size = BitmapSize(picture);
        HDC source = ::CreateCompatibleDC(m_dc);
        HDC maskDc = ::CreateCompatibleDC(m_dc);
        HGDIOBJ oldSource = ::SelectObject(source, picture);
        HGDIOBJ oldMask = ::SelectObject(maskDc, mask);
        ::BitBlt(m_dc, x, y, size.cx, size.cy, source, 0, 0, SRCINVERT);
        ::BitBlt(m_dc, x, y, size.cx, size.cy, maskDc, 0, 0, SRCAND);
        ::BitBlt(m_dc, x, y, size.cx, size.cy, source, 0, 0, SRCINVERT);
        ::SelectObject(maskDc, oldMask);
        ::SelectObject(source, oldSource);
        ::DeleteDC(maskDc);
        ::DeleteDC(source);
    }

    // Every pixel of the key colour leaves the table as it is.
    void DrawKeyed(int x, int y, HBITMAP picture, COLORREF key)
    {
        SIZE size = BitmapSize(picture);
        HDC source = ::CreateCompatibleDC(m_dc);
        HGDIOBJ old = ::SelectObject(source, picture);
        ::TransparentBlt(m_dc, x, y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, key);
        ::SelectObject(source, old);
        ::DeleteDC(source);
    }

    void DrawPlain(int x, int y, HBITMAP picture)
    {
        SIZE size = BitmapSize(picture);
        HDC source = ::CreateCompatibleDC(m_dc);
        HGDIOBJ old = ::SelectObject(source, picture);
        ::BitBlt(m_dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
    }

    bool Save(const std::string& name)
    {
        ::GdiFlush();
        return WritePng(ScreenshotPath(TEST_FIXTURE_DIR, name), m_width, m_height, m_pixels);
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_pixels = nullptr;
};
