#pragma once
// Stretched copies that leave every pixel of a key colour transparent.
#include <windows.h>

// Draws the source rectangle (sx, sy, sw, sh) into (x, y, w, h) of dc, stretched when the
// sizes differ, leaving the target unchanged wherever the copy has the key colour. The
// destination's text and background colours are kept. Always true.
bool StretchTransparentBlt(HDC dc, int x, int y, int w, int h, HDC source, int sx, int sy, int sw,
                           int sh, COLORREF key);
// The same from a bitmap, selected into a temporary compatible context.
bool StretchTransparentBltBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy,
                                 int sw, int sh, COLORREF key);
