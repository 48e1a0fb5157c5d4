/*
 * Draws lines, tiles, text measurements and bitmaps with see-through parts, using GDI raster
 * operations. The three transparent copies share one scheme: a monochrome mask is 1 where the
 * target must show through, the picture is made black there, the target is made black everywhere
 * else, and an OR joins the two. TransparentBltFromDC and TransparentBltBitmap build the mask from
 * a key colour, while TransparentBltWithMask is given it.
 */
#include "framework/drawing_utilities.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

#include <cstring>

namespace
{
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Rounds down for negative values too, where C++ division rounds towards zero. For value -5 and
// step 24, q is 0 with a remainder, so it drops to -1 and the result is -24. step must not be 0.
int FloorToMultiple(int value, int step)
{
    int q = value / step;
    if (value % step != 0 && value < 0)
        --q;
    return q * step;
}
} // namespace

void DrawHLine(HDC dc, COLORREF colour, int x1, int x2, int y)
{
    // Declared before the CDC so that it is destroyed after it: GDI does not delete a pen that is
    // still selected.
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 1, colour))
        return;
    CDC target(dc);
    target.SelectObject(pen);
    target.MoveTo(x1, y);
    // LineTo leaves out its end point, so the pixel at x2 is not drawn.
    target.LineTo(x2, y);
}

void TransparentBltFromDC(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, COLORREF key)
{
    if (width <= 0 || height <= 0)
        return;
    CBitmap copyBitmap;
    CBitmap maskBitmap;
    if (!copyBitmap.CreateCompatibleBitmap(target, width, height) ||
        !maskBitmap.CreateBitmap(width, height, 1, 1, nullptr))
        return;
    CMemDC copy(target);
    CMemDC mask(target);
    copy.SelectObject(copyBitmap);
    mask.SelectObject(maskBitmap);
    copy.BitBlt(0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
    // Key pixels become 1 in the mask, all others 0.
    copy.SetBkColor(key);
    // A colour-to-monochrome blit writes 1 where the source has its background colour, which is
    // why the key was set as such.
    mask.BitBlt(0, 0, width, height, copy, 0, 0, SRCCOPY);
    // Black out the key pixels of the copy.
    copy.SetBkColor(kBlack);
    copy.SetTextColor(kWhite);
    copy.BitBlt(0, 0, width, height, mask, 0, 0, SRCAND);
    // Clear the opaque area of the target, then put the copy in.
    CDC out(target);
    out.SetBkColor(kWhite);
    out.SetTextColor(kBlack);
    // A monochrome source is expanded with the target's colours: 0 bits take the text colour and 1
    // bits the background colour. Black text therefore clears the opaque area, and the white
    // background keeps the rest.
    out.BitBlt(x, y, width, height, mask, 0, 0, SRCAND);
    out.BitBlt(x, y, width, height, copy, 0, 0, SRCPAINT);
}

// Works in the caller's bitmap instead of a copy, so the AND below changes it. The two unnamed
// arguments are ignored.
void TransparentBltBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int, int,
                          COLORREF key)
{
    if (bitmap == nullptr || width <= 0 || height <= 0)
        return;
    CBitmap maskBitmap;
    if (!maskBitmap.CreateBitmap(width, height, 1, 1, nullptr))
        return;
    CMemDC image(target);
    CMemDC mask(target);
    image.SelectObject(bitmap);
    mask.SelectObject(maskBitmap);
    image.SetBkColor(key);
    mask.BitBlt(0, 0, width, height, image, 0, 0, SRCCOPY);
    image.SetBkColor(kBlack);
    image.SetTextColor(kWhite);
    image.BitBlt(0, 0, width, height, mask, 0, 0, SRCAND);
    CDC out(target);
    out.SetBkColor(kWhite);
    out.SetTextColor(kBlack);
    out.BitBlt(x, y, width, height, mask, 0, 0, SRCAND);
    out.BitBlt(x, y, width, height, image, 0, 0, SRCPAINT);
}

void TransparentBltWithMask(HDC target, int x, int y, int width, int height, HDC source, HDC mask,
                            int sourceX, int sourceY, COLORREF)
{
    if (width <= 0 || height <= 0)
        return;
    CBitmap copyBitmap;
    if (!copyBitmap.CreateCompatibleBitmap(target, width, height))
        return;
    CMemDC copy(target);
    copy.SelectObject(copyBitmap);
    copy.BitBlt(0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
    // Source pixels under white mask pixels become black.
    copy.SetBkColor(kBlack);
    copy.SetTextColor(kWhite);
    copy.BitBlt(0, 0, width, height, mask, sourceX, sourceY, SRCAND);
    CDC out(target);
    out.SetBkColor(kWhite);
    out.SetTextColor(kBlack);
    // The mask is read at sourceX, sourceY again, whereas the copy starts at its own origin.
    out.BitBlt(x, y, width, height, mask, sourceX, sourceY, SRCAND);
    out.BitBlt(x, y, width, height, copy, 0, 0, SRCPAINT);
}

void TileBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, COLORREF colour)
{
    SIZE size = CBitmap::Borrow(bitmap).GetSize();
    CDC target(dc);
    // This test also keeps a zero step out of FloorToMultiple and out of the loops, which would
    // not advance.
    if (size.cx <= 0 || size.cy <= 0)
    {
        target.FillSolidRect(rect, colour);
        return;
    }
    CMemDC tile(dc);
    tile.SelectObject(bitmap);
    ::IntersectClipRect(target, rect.left, rect.top, rect.right, rect.bottom);
    // Starts at the grid line at or before the edge: with rect.top 30 and tiles 24 high, the first
    // row is at 24 and the clip hides its upper 6 pixels.
    for (int top = FloorToMultiple(rect.top, size.cy); top < rect.bottom; top += size.cy)
    {
        for (int left = FloorToMultiple(rect.left, size.cx); left < rect.right; left += size.cx)
            target.BitBlt(left, top, size.cx, size.cy, tile, 0, 0, SRCCOPY);
    }
}

void GetTextSize(SIZE& size, HDC dc, HFONT font, const char* text)
{
    size = SIZE{0, 0};
    HGDIOBJ previous = ::SelectObject(dc, font);
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    ::SelectObject(dc, previous);
}
