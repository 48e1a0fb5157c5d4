/*
 * Copies a picture with one colour left out, scaling it first when the sizes differ. The bitmap
 * form puts its bitmap into a memory context and hands over to the context form. Null handles and
 * empty targets draw nothing.
 */
#include "table/transparent_blt.h"

#include "framework/drawing_utilities.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

bool StretchTransparentBlt(HDC dc, int x, int y, int w, int h, HDC source, int sx, int sy, int sw,
                           int sh, COLORREF key)
{
    if (dc == nullptr || source == nullptr || w <= 0 || h <= 0)
        return true;
    if (w == sw && h == sh)
    {
        TransparentBltFromDC(dc, x, y, w, h, source, sx, sy, key);
        return true;
    }
    CBitmap stretchedBitmap;
    if (!stretchedBitmap.CreateCompatibleBitmap(dc, w, h))
        return true;
    // Declared after the bitmap, so it is destroyed first and the bitmap is no longer in use when
    // it goes.
    CMemDC stretched(dc);
    stretched.SelectObject(stretchedBitmap);
    // Whole pixels only, so that the key colour survives the stretch exactly.
    ::SetStretchBltMode(stretched, COLORONCOLOR);
    ::StretchBlt(stretched, 0, 0, w, h, source, sx, sy, sw, sh, SRCCOPY);
    TransparentBltFromDC(dc, x, y, w, h, stretched, 0, 0, key);
    return true;
}

bool StretchTransparentBltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy,
                                 int sw, int sh, COLORREF key)
{
    if (dc == nullptr || bitmap == nullptr)
        return true;
    CMemDC source(dc);
    source.SelectObject(bitmap);
    return StretchTransparentBlt(dc, x, y, w, h, source, sx, sy, sw, sh, key);
}
