#pragma once
// A dialog bar that paints its own background, a colour or a bitmap placed in one of thirteen
// ways, and initialises its controls once its window exists.

#include "platform/classlib/dialog_bar.h"

// Posted by a bitmap dialog bar to itself when it has been created; wParam and lParam 0.
// A message of this program: the dialog manager owns WM_USER + 1 (DM_SETDEFID).
constexpr UINT WM_GAME_DIALOG_BAR_INIT = WM_APP + 109;

class CBitmapDialogBar : public CDialogBar
{
public:
    CBitmapDialogBar() = default;

    void SetFillColour(COLORREF colour) { m_fillColour = colour; }
    // The bitmap stays the caller's; placement is one of BitmapPlacement's values.
    void SetBitmap(HBITMAP bitmap, int placement);
    HBITMAP GetBitmap() const { return m_bitmap; }
    int GetPlacement() const { return m_placement; }

protected:
    // After the delayed initialisation.
    virtual void OnInitialised() {}
    // After the background has been painted.
    virtual void OnBackgroundDrawn(CDC&) {}

    int OnCreate(CREATESTRUCT* create);
    LRESULT OnDelayedInit(WPARAM, LPARAM);
    BOOL OnEraseBkgnd(HDC dc);

private:
    void DrawBitmap(CDC& dc, const RECT& area);

    COLORREF m_fillColour = RGB(255, 255, 255);
    HBITMAP m_bitmap = nullptr;
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    int m_placement = 0;

    DECLARE_MESSAGE_MAP(CBitmapDialogBar)
};
