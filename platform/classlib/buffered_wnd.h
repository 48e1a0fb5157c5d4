#pragma once
// A window that paints only through OnDraw, into a memory context copied to the screen at once.

#include "platform/classlib/wnd.h"

class CDC;

class CBufferedWnd : public CWnd
{
protected:
    virtual void OnDraw(CDC& dc) = 0;

    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);

    DECLARE_MESSAGE_MAP(CBufferedWnd)
};
