/*
 * Shows a strip of cards with their point total, drawn off screen and copied to the window in one
 * step. A resize recomputes the slot positions and invalidates the window; a paint runs OnDraw,
 * which has Compose draw the background, the present slots and the total into a memory context.
 * The table view lends both the background and the card drawing, so without one just the total can
 * appear. The memory context and its bitmap are kept between paints, because the skin library is
 * given that context as the window's background.
 */
#include "table/table_view2.h"

#include "framework/game_frame_wnd.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"
#include "rules/game_logic.h"
#include "table/main_app.h"
#include "table/table_view.h"

#include <string>

IMPLEMENT_DYNCREATE(CTableView2, CGameFormView)

BEGIN_MESSAGE_MAP(CTableView2, CGameFormView)
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace
{
CFont InterfaceFont(int height, int weight)
{
    LOGFONTA font{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfHeight = height;
    font.lfWeight = weight;
    CFont made;
    made.CreateFontIndirect(font);
    return made;
}
} // namespace

CTableView2::CTableView2()
    : CGameFormView(IDD_TABLE_VIEW2), m_normalFont(InterfaceFont(16, FW_NORMAL)),
      m_boldFont(InterfaceFont(20, FW_BOLD))
{
}

CTableView2::~CTableView2()
{
    m_offscreenDC.reset();
}

// A view given to SetTableView wins over the main application's. The result can be null, so
// callers must check it.
CTableView* CTableView2::TableView() const
{
    if (m_pTableView != nullptr)
        return m_pTableView;
    CMainApp* app = CMainApp::GetMainApp();
    return app != nullptr ? app->GetTableView() : nullptr;
}

int CTableView2::SumPoints() const
{
    CGameLogic logic;
    int sum = 0;
    for (const CardSlot& slot : m_slots)
        if (slot.present)
            sum += logic.GetCardPoints(slot.id);
    return sum;
}

void CTableView2::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
}

void CTableView2::OnSize(UINT, int cx, int cy)
{
    if (!OnSizeChanged(cx, cy))
        return;
    const auto points = tableview::PlaceStripSlots(cx);
    for (int k = 0; k < tableview::kStripSlots; ++k)
    {
        m_slots[k].x = points[k].x;
        m_slots[k].y = points[k].y;
    }
    const RECT rect = {0, 0, cx, cy};
    ::InvalidateRect(m_hWnd, &rect, TRUE);
}

LRESULT CTableView2::OnTableEntered(WPARAM, LPARAM)
{
    Redraw();
    return 0;
}

void CTableView2::Compose(CDC& dc)
{
    const RECT client = {0, 0, m_nClientWidth, m_nClientHeight};
    CTableView* table = TableView();
    if (table != nullptr)
        table->DrawBackground(&dc, &client);
    // Slots 12 to 23 lie 32 pixels below slots 0 to 11, so index order draws the lower row over
    // the upper one.
    for (const CardSlot& slot : m_slots)
    {
        if (!slot.present || table == nullptr)
            continue;
        // Drawn from a copy, so that forcing the card face up, unselected and undimmed leaves the
        // owner's slot as it was.
        CardSlot face = slot;
        face.x = 0;
        face.y = 0;
        face.faceUp = 1;
        face.selected = 0;
        face.dimmed = 0;
        table->GetCardBoard().DrawCard(dc, {slot.x, slot.y}, CardKind::Full, face);
    }
    const int total = SumPoints();
    if (total != 0)
    {
        const std::string text = "共分" + std::to_string(total);
        const HGDIOBJ old = dc.SelectObject(m_boldFont.GetHandle());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 0));
        const SIZE extent = dc.GetTextExtent(text);
        dc.TextOut(m_nClientWidth - extent.cx - 4, m_nClientHeight - extent.cy - 2, text);
        dc.SelectObject(old);
    }
}

void CTableView2::OnDraw(CDC& dc)
{
    // The context goes before the bitmap selected into it, since GDI does not delete a bitmap that
    // is still selected.
    m_offscreenDC.reset();
    m_offscreenBitmap = CBitmap();
    if (!m_offscreenBitmap.CreateCompatibleBitmap(dc, m_nClientWidth, m_nClientHeight))
        return;
    m_offscreenDC = std::make_unique<CMemDC>(dc);
    m_offscreenDC->SelectObject(m_offscreenBitmap.GetHandle());
    Compose(*m_offscreenDC);
    dc.BitBlt(0, 0, m_nClientWidth, m_nClientHeight, *m_offscreenDC, 0, 0, SRCCOPY);
    skinppSetBackgroundDC(m_hWnd, *m_offscreenDC);
}
