/*
 * Makes bitmaps, brushes, pens, fonts and regions through GDI and hands each new handle to Attach,
 * which first releases the one the object owned. A failed creation therefore leaves the object
 * empty, with the old handle gone too, and returns false. CombineRgn differs: it makes no handle
 * but writes into the region already held, so one must have been created before.
 */
#include "platform/classlib/gdi.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/win_thread.h"

bool CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height)
{
    Attach(::CreateCompatibleBitmap(dc, width, height));
    return m_handle != nullptr;
}

bool CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    return m_handle != nullptr;
}

bool CBitmap::CreateDibSection(int width, int height, void** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first: pixel (x, y) is the 32-bit value at index y *
    // width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // The pixels belong to the section, so the pointer is good only as long as the bitmap is.
    if (bits != nullptr)
        *bits = m_handle != nullptr ? pixels : nullptr;
    return m_handle != nullptr;
}

bool CBitmap::LoadBitmap(UINT id, HINSTANCE instance)
{
    if (instance == nullptr)
        instance = CWinApp::GetInstanceHandle();
    Attach(::LoadBitmapA(instance, MAKEINTRESOURCEA(id)));
    return m_handle != nullptr;
}

bool CBitmap::LoadFromFile(const char* path)
{
    // Zero for both sizes keeps the picture's own size, and the DIB section keeps the file's
    // colours instead of converting them to the screen's format.
    Attach(static_cast<HBITMAP>(
        ::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    return m_handle != nullptr;
}

SIZE CBitmap::GetSize() const
{
    BITMAP info = {};
    if (m_handle == nullptr || ::GetObjectA(m_handle, sizeof(info), &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

bool CBrush::CreateSolidBrush(COLORREF colour)
{
    Attach(::CreateSolidBrush(colour));
    return m_handle != nullptr;
}

bool CBrush::CreatePatternBrush(HBITMAP bitmap)
{
    Attach(::CreatePatternBrush(bitmap));
    return m_handle != nullptr;
}

bool CPen::CreatePen(int style, int width, COLORREF colour)
{
    Attach(::CreatePen(style, width, colour));
    return m_handle != nullptr;
}

bool CFont::CreateFontIndirect(const LOGFONTA& font)
{
    Attach(::CreateFontIndirectA(&font));
    return m_handle != nullptr;
}

bool CFont::CreatePointFont(int pointSize, const char* face, int weight)
{
    const CClientDC screen(nullptr);
    // Without a screen context 96 pixels per inch are assumed. There, pointSize 100 gives 100 * 96
    // / 720 = 13.3, rounded to 13, so lfHeight becomes -13.
    const int pixelsPerInch = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    LOGFONTA font = {};
    // Tenths of a point to a character height in pixels (negative: without the leading).
    font.lfHeight = -::MulDiv(pointSize < 0 ? -pointSize : pointSize, pixelsPerInch, 720);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    // Cuts a longer name to 31 characters and the terminator.
    lstrcpynA(font.lfFaceName, face != nullptr ? face : "", LF_FACESIZE);
    return CreateFontIndirect(font);
}

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    Attach(::CreateRectRgn(left, top, right, bottom));
    return m_handle != nullptr;
}

bool CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    Attach(::CreateRoundRectRgn(left, top, right, bottom, width, height));
    return m_handle != nullptr;
}

int CRgn::CombineRgn(HRGN a, HRGN b, int mode)
{
    // The result is the kind of region made, or ERROR (0), not a handle.
    return ::CombineRgn(m_handle, a, b, mode);
}
