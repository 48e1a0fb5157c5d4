/*
 * Runs the table pane's turn timer, sets its cursor from a stored state and keeps a background
 * picture with a copy stretched to the pane. A WM_SIZE goes through OnSizeMessage, which lets the
 * form view remember the size and then rebuilds the copy from it. PaintBackground works from the
 * original picture, not from the stretched copy.
 */
#include "framework/game_table_view.h"

#include "framework/drawing_utilities.h"
#include "platform/classlib/dc.h"

IMPLEMENT_DYNAMIC(CGameTableView, CGameFormView)

BEGIN_MESSAGE_MAP(CGameTableView, CGameFormView)
ON_WM_SETCURSOR()
ON_WM_SIZE()
END_MESSAGE_MAP()

CGameTableView::CGameTableView(UINT templateId)
    : CGameFormView(templateId), m_handCursor(CCursor::System(IDC_HAND)),
      m_arrowCursor(CCursor::System(IDC_ARROW)), m_sizeAllCursor(CCursor::System(IDC_SIZEALL))
{
}

// The cursors are the shared system cursors: they are borrowed, never destroyed.
CGameTableView::~CGameTableView() = default;

UINT_PTR CGameTableView::StartTurnClock()
{
    // The old timer is ended first, so a restart begins a full period. A failed SetTimer stores 0,
    // which IsTurnClockRunning reports as stopped.
    if (m_nTurnClockTimer != 0)
        KillTimer(m_nTurnClockTimer);
    m_nTurnClockTimer = SetTimer(kTurnClockTimerId, kTurnClockPeriodMs);
    return m_nTurnClockTimer;
}

void CGameTableView::StopTurnClock()
{
    if (m_nTurnClockTimer == 0)
        return;
    KillTimer(m_nTurnClockTimer);
    m_nTurnClockTimer = 0;
}

void CGameTableView::PaintBackground(CDC* dc, const RECT* rect)
{
    TileBitmap(dc->GetSafeHdc(), *rect, m_background.GetHandle(), m_backgroundColour);
}

BOOL CGameTableView::BuildBackground()
{
    if (m_background.GetHandle() == nullptr)
        return FALSE;
    // The old copy is dropped first, so a failed creation leaves no copy of an outdated size.
    m_stretched = CBitmap();
    CClientDC screen(m_hWnd);
    // Made from the screen's context because a fresh memory context holds a monochrome bitmap, and
    // a compatible bitmap would be monochrome too.
    if (!m_stretched.CreateCompatibleBitmap(screen.GetSafeHdc(), m_nClientWidth, m_nClientHeight))
        return FALSE;
    const SIZE size = m_background.GetSize();
    CMemDC source(screen.GetSafeHdc());
    CMemDC target(screen.GetSafeHdc());
    source.SelectObject(m_background.GetHandle());
    target.SelectObject(m_stretched.GetHandle());
    ::SetStretchBltMode(target.GetSafeHdc(), COLORONCOLOR);
    ::StretchBlt(target.GetSafeHdc(), 0, 0, m_nClientWidth, m_nClientHeight, source.GetSafeHdc(), 0,
                 0, size.cx, size.cy, SRCCOPY);
    return TRUE;
}

void CGameTableView::SetBackgroundPicture(HBITMAP picture)
{
    // The stretched copy still shows the previous picture until BuildBackground runs again.
    m_background = CBitmap(picture);
}

void CGameTableView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
}

BOOL CGameTableView::OnSetCursor(HWND, UINT, UINT)
{
    switch (m_nCursorState)
    {
    case kCursorArrow:
        ::SetCursor(m_arrowCursor.GetHandle());
        break;
    case kCursorHand:
        ::SetCursor(m_handCursor.GetHandle());
        break;
    case kCursorSizeAll:
        ::SetCursor(m_sizeAllCursor.GetHandle());
        break;
    default:
        break;
    }
    // TRUE ends the handling of the message, so no default cursor replaces this one; an unknown
    // state leaves the cursor as it is.
    return TRUE;
}

BOOL CGameTableView::OnSizeMessage(int cx, int cy)
{
    // Must come first: it stores the width and height that BuildBackground reads.
    if (!OnSizeChanged(cx, cy))
        return FALSE;
    const RECT rect = {0, 0, cx, cy};
    ::InvalidateRect(m_hWnd, &rect, TRUE);
    BuildBackground();
    return TRUE;
}

void CGameTableView::OnSize(UINT, int cx, int cy)
{
    OnSizeMessage(cx, cy);
}
