/*
 * Creates the table view behind the framework's base pointer and serves outside callers by casting
 * that pointer back down, so they need no table view header.
 */
#include "table/table_pane.h"

#include "framework/game_app.h"
#include "framework/game_skin_config.h"
#include "framework/game_table_view.h"
#include "table/table_view.h"

namespace
{
constexpr COLORREF kDefaultTableColour = 0x4000;
} // namespace

CGameTableView* CreateTablePane()
{
    return new CTableView;
}

void ReloadTablePaneSkin(CGameTableView* pane)
{
    // The cast gives null for a null pane or one of another class, and nothing is reloaded then.
    if (auto* table = dynamic_cast<CTableView*>(pane))
        table->OnSkinChanged();
}

COLORREF GetTableColour()
{
    CGameApp* app = CGameApp::GetGameApp();
    CGameSkinConfig* skin = app != nullptr ? app->GetSkin() : nullptr;
    return skin != nullptr ? skin->GetColor("CommColors", "TableColor", kDefaultTableColour)
                           : kDefaultTableColour;
}

bool OwnHandHoldsCards(const CGameTableView* pane)
{
    const auto* table = dynamic_cast<const CTableView*>(pane);
    return table != nullptr && table->GetCardBoard().CountPresent(CSeatMap::kOwnSeat) > 0;
}
