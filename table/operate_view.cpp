/*
 * Shows the command buttons over a tiled skin bitmap and passes each click on to the main frame as
 * a WM_COMMAND with the button's own id. LoadSkin only stores the bitmaps and the button size;
 * LayoutButtons, run from OnSize, and the erase handler use them later. After a skin change the
 * caller therefore has to run LoadSkin first and then bring about a new layout and a repaint.
 */
#include "table/operate_view.h"

#include "framework/drawing_utilities.h"
#include "framework/game_app.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_skin_config.h"
#include "platform/classlib/dc.h"
#include "platform/skinlib/pelskin.h"
#include "table/main_frame.h"
#include "table/pane_layout.h"
#include "table/table_pane.h"

IMPLEMENT_DYNCREATE(COperateView, CGameFormView)

BEGIN_MESSAGE_MAP(COperateView, CGameFormView)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
ON_CONTROL_RANGE(BN_CLICKED, IDC_OPERATE_RULES, IDC_OPERATE_CLOSE, OnOperateCommand)
END_MESSAGE_MAP()

COperateView::COperateView() : CGameFormView(IDD_OPERATE_VIEW) {}

COperateView::~COperateView() = default;

void COperateView::DoDataExchange(CDataExchange& dx)
{
    CGameFormView::DoDataExchange(dx);
    const int ids[] = {IDC_OPERATE_RULES, IDC_OPERATE_SETTINGS, IDC_OPERATE_SPARE,
                       IDC_OPERATE_CLOSE};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        DDX_Control(dx, ids[i], m_buttons[i]);
}

void COperateView::LoadSkin()
{
    m_background = skinppGetBitmapRes("OperateBK");
    m_corner = skinppGetBitmapRes("CornerRightTop");
    CGameApp* app = CGameApp::GetGameApp();
    CGameSkinConfig* skin = app != nullptr ? app->GetSkin() : nullptr;
    // Without an application or a skin the size is 0 by 0, and a layout made then gives buttons of
    // no extent.
    m_nButtonWidth = skin != nullptr ? skin->GetButtonWidth() : 0;
    m_nButtonHeight = skin != nullptr ? skin->GetButtonHeight() : 0;
}

void COperateView::OnSize(UINT type, int cx, int cy)
{
    CGameFormView::OnSize(type, cx, cy);
    RECT area{0, 0, cx, cy};
    ::InvalidateRect(m_hWnd, &area, TRUE);
    // WM_SIZE can arrive before DoDataExchange has attached the buttons. They are attached in
    // index order, so the last one's handle stands for the rest.
    if (cx != 0 && m_buttons[3].GetSafeHwnd() != nullptr)
        LayoutButtons(cx, cy);
}

void COperateView::LayoutButtons(int cx, int cy)
{
    const auto places = LayoutOperateButtons(cx, cy, m_nButtonWidth, m_nButtonHeight);
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (m_buttons[i].GetSafeHwnd() == nullptr)
            continue;
        const TableRect& place = places[i];
        m_buttons[i].MoveWindow(place.left, place.top, place.Width(), place.Height());
    }
}

BOOL COperateView::OnEraseBkgnd(HDC dc)
{
    CWinApp* app = CWinApp::GetApp();
    if (app == nullptr || app->m_pMainWnd == nullptr)
        return TRUE;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    TileBitmap(dc, client, m_background, GetTableColour());
    DrawCorner(dc);
    return TRUE;
}

void COperateView::DrawCorner(HDC dc)
{
    BITMAP info{};
    if (m_corner == nullptr || ::GetObjectA(m_corner, sizeof(info), &info) == 0 ||
        info.bmWidth <= 0)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    CMemDC source(dc);
    source.SelectObject(m_corner);
    // The picture starts 5 pixels left of the right edge, at x 195 in a client area 200 wide, and
    // the window clips what runs over. Pixels of kCornerKeyColour are not drawn.
    TransparentBltFromDC(dc, client.right - 5, 0, info.bmWidth, info.bmHeight, source.GetSafeHdc(),
                         0, 0, kCornerKeyColour);
}

void COperateView::OnOperateCommand(UINT id)
{
    // The main frame's handlers of the same numbers.
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->SendMessage(WM_COMMAND, id, 0);
}
