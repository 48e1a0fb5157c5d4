#pragma once
// Drawing helpers: a horizontal line, transparent copies, tiling and text measuring.

#include <windows.h>

void DrawHLine(HDC dc, COLORREF colour, int x1, int x2, int y);

// Copies the source area to (x, y), leaving the target unchanged where the source has key.
void TransparentBltFromDC(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, COLORREF key);
// The same from the origin of a bitmap, whose key-coloured pixels are turned black on the way.
void TransparentBltBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int, int,
                          COLORREF key);
// Copies the source area through the monochrome mask at the same place of the mask context:
// white mask pixels keep the target, black ones take the source. key is not used.
void TransparentBltWithMask(HDC target, int x, int y, int width, int height, HDC source, HDC mask,
                            int sourceX, int sourceY, COLORREF key);

// Fills rect with copies of the bitmap on a grid anchored at the context's origin; with no
// bitmap, fills it with colour.
void TileBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, COLORREF colour);

// The extent of text in font; the context's font is restored.
void GetTextSize(SIZE& size, HDC dc, HFONT font, const char* text);
