#include "table/table_pane.h"

#include "framework/game_app.h"
#include "framework/game_skin_config.h"
#include "framework/game_table_view.h"
#include "resources/resource_ids.h"

namespace
{
constexpr COLORREF kDefaultTableColour = 0x4000;
} // namespace

CGameTableView* CreateTablePane()
{
    return new CGameTableView(IDD_BLANK_VIEW);
}

void ReloadTablePaneSkin(CGameTableView* pane)
{
    if (pane == nullptr)
        return;
    pane->SetBackgroundColour(GetTableColour());
    pane->Redraw();
}

COLORREF GetTableColour()
{
    CGameApp* app = CGameApp::GetGameApp();
    CGameSkinConfig* skin = app != nullptr ? app->GetSkin() : nullptr;
    return skin != nullptr ? skin->GetColor("CommColors", "TableColor", kDefaultTableColour)
                           : kDefaultTableColour;
}

bool OwnHandHoldsCards(const CGameTableView*)
{
    return false;
}
