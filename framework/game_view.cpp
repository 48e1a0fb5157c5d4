/*
 * Gives the frame's panes their shared behaviour: remembering the client size, showing, repainting
 * and covering their border. Derived views call OnSizeChanged to learn whether size-dependent
 * bitmaps need rebuilding.
 */
#include "framework/game_view.h"

#include "framework/game_app.h"
#include "platform/skinlib/pelskin.h"

IMPLEMENT_DYNCREATE(CGameDoc, CDocument)
IMPLEMENT_DYNCREATE(CGameView, CView)
IMPLEMENT_DYNAMIC(CGameFormView, CFormView)

BEGIN_MESSAGE_MAP(CGameFormView, CFormView)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CGameFormView::CGameFormView(UINT templateId) : CFormView(templateId) {}

CGameFormView::~CGameFormView()
{
    m_offscreenBitmap = CBitmap();
    m_offscreenDC.reset();
}

void CGameFormView::ShowView(int showCommand)
{
    if (showCommand == SW_HIDE)
        skinppBeforeHide(m_hWnd);
    ::ShowWindow(m_hWnd, showCommand);
}

void CGameFormView::Redraw()
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

CGameApp* CGameFormView::GetApp()
{
    return CGameApp::GetGameApp();
}

BOOL CGameFormView::OnSizeChanged(int cx, int cy)
{
    // An empty size, as a minimized window reports, keeps the last real one.
    if (cx == 0 || cy == 0 || (cx == m_nClientWidth && cy == m_nClientHeight))
        return FALSE;
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    return TRUE;
}

void CGameFormView::OnSize(UINT, int cx, int cy)
{
    OnSizeChanged(cx, cy);
}

BOOL CGameFormView::OnEraseBkgnd(HDC)
{
    // TRUE tells Windows that the background is done, so nothing is cleared before painting.
    return TRUE;
}

void CGameFormView::OnWindowPosChanging(WINDOWPOS* position)
{
    Default();
    // The pane covers its own one-pixel border.
    position->x -= 1;
    // Moving by 1 and growing by 2 widens both sides: y 10 with height 100 becomes 9 with 102, so
    // the bottom goes from 110 to 111.
    position->y -= 1;
    position->cx += 2;
    position->cy += 2;
}
