#pragma once
// An endless busy animation on a static control: six coloured bands whose colours rotate by
// one band at every tick of timer 1.

#include "controls/wait_bar_bands.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/gdi.h"

#include <array>

class CWaitBar : public CStatic
{
public:
    CWaitBar();

    // Stores both colours and computes the bands; does not redraw.
    void SetColors(COLORREF foreground, COLORREF background);
    // (Re)starts timer 1 with the period in milliseconds.
    void Start(UINT period);
    void Stop();
    // Paints the bar into its client area at once.
    void Draw();

    BOOL m_across = TRUE;   // bands side by side; FALSE: stacked from top to bottom
    BOOL m_rotateUp = TRUE; // colours move towards the higher band index

    COLORREF GetBandColor(int index) const { return m_bands.Band(index); }
    // Draws the bar into dc over rect.
    void DrawInto(HDC dc, const RECT& rect) const;

private:
    static constexpr UINT_PTR kTimerId = 1;

    void RebuildBrushes();
    void OnTimer(UINT_PTR id);
    void OnPaint();

    CWaitBarBands m_bands;
    std::array<CBrush, CWaitBarBands::kBandCount> m_brushes;

    DECLARE_MESSAGE_MAP(CWaitBar)
};
