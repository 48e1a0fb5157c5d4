/*
 * Supplies the window and the font for measuring menu texts; the caller gets the font wrapped in a
 * CFont.
 */
#include "controls/menu_metrics.h"

#include "platform/classlib/win_thread.h"

HWND MenuMeasureWindow()
{
    CWinThread* thread = CWinThread::GetCurrent();
    return thread != nullptr && thread->m_pMainWnd != nullptr ? thread->m_pMainWnd->GetSafeHwnd()
                                                              : nullptr;
}

CFont MenuFont(LONG weight)
{
    NONCLIENTMETRICSW metrics = {};
    // The call fails unless the structure's size is filled in first.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    if (weight != 0)
        metrics.lfMenuFont.lfWeight = weight;
    return CFont(::CreateFontIndirectW(&metrics.lfMenuFont));
}
