#pragma once
// A list header that can draw a sort arrow on one column of its owner-drawn items.

#include "platform/classlib/common_controls.h"

class CSortHeaderCtrl : public CHeaderCtrl
{
public:
    void DrawItem(DRAWITEMSTRUCT* item);

protected:
    int m_sortColumn = -1; // -1 for none
    int m_ascending = 0;

    DECLARE_MESSAGE_MAP(CSortHeaderCtrl)
};
