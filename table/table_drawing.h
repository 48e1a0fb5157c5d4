#pragma once
// Drawing helpers shared by the table's painters.
#include "framework/drawing_utilities.h"
#include "platform/classlib/dc.h"
#include "table/table_rect.h"

#include <windows.h>

// Copies the source part of a bitmap to (x, y), leaving the target where the bitmap has key;
// nothing without a bitmap or for an empty part.
inline void DrawKeyed(CDC& dc, HBITMAP bitmap, const TableRect& source, int x, int y, COLORREF key)
{
    if (bitmap == nullptr || source.IsEmpty())
        return;
    CMemDC picture(dc);
    picture.SelectObject(bitmap);
    TransparentBltFromDC(dc, x, y, source.Width(), source.Height(), picture, source.left,
                         source.top, key);
}
