#pragma once
// GDI objects: bitmaps, brushes, pens, fonts and regions, each owning its handle.

#include "platform/classlib/handle.h"

#include <windows.h>

template <typename Derived, typename H> class CGdiObject : public CHandle<Derived, H>
{
public:
    using CHandle<Derived, H>::CHandle;
    static void Free(H handle) { ::DeleteObject(handle); }
};

class CBitmap : public CGdiObject<CBitmap, HBITMAP>
{
public:
    using CGdiObject::CGdiObject;
    bool CreateCompatibleBitmap(HDC dc, int width, int height);
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A 32-bit top-down DIB section; bits (optional) receives its pixels.
    bool CreateDibSection(int width, int height, void** bits = nullptr);
    bool LoadBitmap(UINT id, HINSTANCE instance = nullptr);
    bool LoadFromFile(const char* path);
    // Width and height; 0 x 0 without a bitmap.
    SIZE GetSize() const;
};

class CBrush : public CGdiObject<CBrush, HBRUSH>
{
public:
    using CGdiObject::CGdiObject;
    bool CreateSolidBrush(COLORREF colour);
    bool CreatePatternBrush(HBITMAP bitmap);
    static CBrush Stock(int object)
    {
        return Borrow(static_cast<HBRUSH>(::GetStockObject(object)));
    }
};

class CPen : public CGdiObject<CPen, HPEN>
{
public:
    using CGdiObject::CGdiObject;
    bool CreatePen(int style, int width, COLORREF colour);
};

class CFont : public CGdiObject<CFont, HFONT>
{
public:
    using CGdiObject::CGdiObject;
    bool CreateFontIndirect(const LOGFONTA& font);
    // height in pixels (negative: character height), like CreateFont.
    // pointSize in tenths of a point (100: 10 points), at the screen's resolution.
    bool CreatePointFont(int pointSize, const char* face, int weight = FW_NORMAL);
};

class CRgn : public CGdiObject<CRgn, HRGN>
{
public:
    using CGdiObject::CGdiObject;
    bool CreateRectRgn(int left, int top, int right, int bottom);
    bool CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
    int CombineRgn(HRGN a, HRGN b, int mode);
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(m_handle, x, y); }
};
