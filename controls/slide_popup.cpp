/*
 * Runs a popup's life on two timers that hand over to each other. Show creates the window and
 * starts the slide timer; at its ticks OnTimer asks the motion for a step and turns the answer
 * into moves, hooks and timer changes. Once risen, the popup waits on the display timer, then
 * falls, and its destruction deletes the object. Size and colours are read in Show, so they must
 * be set before it.
 */
#include "controls/slide_popup.h"

#include "platform/classlib/dc.h"

int g_openPopupCount = 0;
CSlideOnceFlags CSlidePopup::s_onceFlags;

BEGIN_MESSAGE_MAP(CSlidePopup, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_TIMER()
END_MESSAGE_MAP()

CSlidePopup::CSlidePopup(HWND owner) : m_owner(owner)
{
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_workArea, 0);
    // Fixed here from the popups open now: a work area right of 1920 with two open gives 1920 -
    // 210 - 20 = 1690.
    m_left = CSlideMotion::LeftPosition(m_workArea.right, g_openPopupCount);
}

CSlidePopup::~CSlidePopup() = default;

void CSlidePopup::SetSize(int cx, int cy)
{
    m_width = cx;
    m_height = cy;
}

void CSlidePopup::SetDisplaySeconds(int seconds)
{
    m_displayTime = seconds * 1000;
}

BOOL CSlidePopup::Show(UINT templateId, HWND foreground, CWnd*)
{
    m_motion.Start(m_left, m_width, m_height, m_workArea.bottom);
    m_gradient.m_direction = 2;
    m_gradient.SetColors(3, m_topColor, m_topColor, m_bottomColor);
    // No owner window: the popup stands on the desktop.
    if (!Create(templateId, nullptr))
    {
        delete this;
        return FALSE;
    }
    if (foreground != nullptr && ::IsWindow(foreground))
        ::SetForegroundWindow(foreground);
    SetTimer(kSlideTimer, kSlidePeriod);
    ++g_openPopupCount;
    // Lets PostNcDestroy lower the count only for a popup that raised it.
    m_counted = true;
    return TRUE;
}

void CSlidePopup::StartHide()
{
    // A display timer left running would restart the slide timer in mid-fall.
    KillTimer(kDisplayTimer);
    SetTimer(kSlideTimer, kSlidePeriod);
    m_motion.StartFalling();
}

BOOL CSlidePopup::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CSlidePopup::PostNcDestroy()
{
    if (m_counted)
        --g_openPopupCount;
    delete this;
}

BOOL CSlidePopup::PostToOwner(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (m_owner == nullptr || !::IsWindow(m_owner))
        return FALSE;
    return ::PostMessageA(m_owner, message, wParam, lParam);
}

void CSlidePopup::PaintBackground(HDC dc)
{
    // Client coordinates, covering just the part risen so far.
    RECT area = {0, 0, m_motion.Right() - m_motion.Left(), m_motion.VisibleHeight()};
    m_gradient.Draw(dc, area, 0, -1, 0);
}

void CSlidePopup::OnPaint()
{
    CPaintDC dc(m_hWnd);
    PaintBackground(dc);
}

BOOL CSlidePopup::OnEraseBkgnd(HDC dc)
{
    PaintBackground(dc);
    return TRUE;
}

HBRUSH CSlidePopup::OnCtlColor(HDC dc, HWND control, UINT ctlColorType)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColorType);
    if (ctlColorType == CTLCOLOR_STATIC)
    {
        ::SetBkMode(dc, TRANSPARENT);
        // The null brush leaves the gradient visible behind static text.
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return brush;
}

void CSlidePopup::MoveToMotion()
{
    ::MoveWindow(m_hWnd, m_motion.Left(), m_motion.Top(), m_motion.Right() - m_motion.Left(),
                 m_motion.VisibleHeight(), TRUE);
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
}

void CSlidePopup::OnTimer(UINT_PTR id)
{
    if (id == kDisplayTimer)
    {
        KillTimer(kDisplayTimer);
        SetTimer(kSlideTimer, kSlidePeriod);
        m_motion.StartFalling();
        return;
    }
    if (id != kSlideTimer)
        return;
    SlideStepResult step = m_motion.Step(s_onceFlags);
    if (step.destroy)
    {
        KillTimer(kSlideTimer);
        DestroyWindow(); // deletes this
        // The object is gone by now, so no member may be touched.
        return;
    }
    if (step.fullyShown)
    {
        MoveToMotion();
        KillTimer(kSlideTimer);
        SetTimer(kDisplayTimer, static_cast<UINT>(m_displayTime));
        OnFullyShown();
        return;
    }
    // These hooks run before the move, so the window still has the previous step's rectangle;
    // OnFullyShown runs after it.
    if (step.halfShown)
        OnHalfShown();
    if (step.twoThirdsHidden)
        OnTwoThirdsHidden();
    if (step.halfHidden)
        OnHalfHidden();
    if (step.move)
        MoveToMotion();
}
