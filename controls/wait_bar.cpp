/*
 * Animates a static control by rotating band colours and painting them straight to the window. A
 * tick of the timer rotates m_bands, rebuilds the brushes from it and draws; OnPaint draws the
 * same state without advancing it.
 */
#include "controls/wait_bar.h"

#include "platform/classlib/dc.h"

BEGIN_MESSAGE_MAP(CWaitBar, CStatic)
ON_WM_TIMER()
ON_WM_PAINT()
END_MESSAGE_MAP()

CWaitBar::CWaitBar()
{
    m_bands.SetColors(0, 0xFFFFFF);
    RebuildBrushes();
}

void CWaitBar::SetColors(COLORREF foreground, COLORREF background)
{
    m_bands.SetColors(foreground, background);
    RebuildBrushes();
}

void CWaitBar::RebuildBrushes()
{
    // The brushes mirror m_bands, so this must follow every change of its colours.
    for (int i = 0; i < CWaitBarBands::kBandCount; ++i)
        m_brushes[static_cast<size_t>(i)].CreateSolidBrush(m_bands.Band(i));
}

void CWaitBar::Start(UINT period)
{
    KillTimer(kTimerId);
    SetTimer(kTimerId, period);
}

void CWaitBar::Stop()
{
    KillTimer(kTimerId);
}

void CWaitBar::DrawInto(HDC dc, const RECT& rect) const
{
    CDC target(dc);
    target.FillSolidRect(rect, m_bands.Background());
    int length = m_across ? rect.right - rect.left : rect.bottom - rect.top;
    for (int i = 0; i < CWaitBarBands::kBandCount; ++i)
    {
        RECT band = rect;
        // A length of 100 gives bands of 16 pixels, the last running from 80 to 100.
        int start = CWaitBarBands::BandStart(length, i);
        int end = CWaitBarBands::BandEnd(length, i);
        if (m_across)
        {
            band.left = rect.left + start;
            band.right = rect.left + end;
        }
        else
        {
            band.top = rect.top + start;
            band.bottom = rect.top + end;
        }
        target.FillRect(band, m_brushes[static_cast<size_t>(i)]);
    }
}

void CWaitBar::Draw()
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(m_hWnd);
    DrawInto(dc, GetClientRect());
}

void CWaitBar::OnTimer(UINT_PTR id)
{
    if (id == kTimerId)
    {
        m_bands.Rotate(m_rotateUp != FALSE);
        RebuildBrushes();
        Draw();
    }
    Default();
}

// Draw uses a client DC, which does not validate; without ValidateRect, WM_PAINT would keep
// coming.
void CWaitBar::OnPaint()
{
    ::ValidateRect(m_hWnd, nullptr);
    Draw();
}
