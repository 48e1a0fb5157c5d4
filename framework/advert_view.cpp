/*
 * Hosts a browser control that fills the pane and opens the address brought by
 * WM_GAME_TABLE_ENTERED. OnInitialUpdate creates the browser, so OnSize and the destructor first
 * check that its window exists.
 */
#include "framework/advert_view.h"

#include "framework/game_frame_wnd.h"

IMPLEMENT_DYNCREATE(CAdvertView, CGameFormView)

BEGIN_MESSAGE_MAP(CAdvertView, CGameFormView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
END_MESSAGE_MAP()

CAdvertView::CAdvertView() : CGameFormView(IDD_ADVERT_VIEW) {}

CAdvertView::CAdvertView(UINT templateId) : CGameFormView(templateId) {}

CAdvertView::~CAdvertView()
{
    if (m_browser.GetSafeHwnd() != nullptr)
        m_browser.DestroyWindow();
}

int CAdvertView::OnCreate(CREATESTRUCT*)
{
    // Default passes the message on to the normal handling; -1 makes window creation fail.
    return Default() == -1 ? -1 : 0;
}

void CAdvertView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    m_browser.CreateFromStatic(IDC_ADVERT_PLACEHOLDER, this);
}

void CAdvertView::OnSize(UINT, int cx, int cy)
{
    if (m_browser.GetSafeHwnd() != nullptr)
        ::MoveWindow(m_browser.GetSafeHwnd(), 0, 0, cx, cy, TRUE);
}

LRESULT CAdvertView::OnTableEntered(WPARAM wParam, LPARAM)
{
    // A non-zero wParam must be a text allocated with new[], as this handler takes ownership and
    // frees it.
    if (wParam == 0)
        return 0;
    // The sender's text is copied and freed before the navigation.
    char* sent = reinterpret_cast<char*>(wParam);
    m_strLastUrl = sent;
    delete[] sent;
    m_browser.Navigate(m_strLastUrl.c_str());
    return 0;
}
