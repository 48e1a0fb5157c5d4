#pragma once
// Drawing that reaches a target context only when done: a memory context over a rectangle of
// the target, in the target's coordinates, copied to it on destruction. Printing contexts are
// drawn on directly.

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

class COffscreenDC : public CDC
{
public:
    COffscreenDC(HDC target, const RECT& rect);
    ~COffscreenDC() override;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
    HDC m_target;
    RECT m_rect;
    BOOL m_memory = FALSE;
};
