#pragma once
// The table's rectangles to and from the platform's.
#include "table/table_rect.h"

#include <windows.h>

inline RECT ToRect(const TableRect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline TableRect ToTableRect(const RECT& rect)
{
    return TableRect{rect.left, rect.top, rect.right, rect.bottom};
}
