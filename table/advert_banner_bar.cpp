/*
 * Answers the table-entered message by building the advert address from the room's host field and
 * the game id; without an app object it skips that and still returns 0.
 */
#include "table/advert_banner_bar.h"

#include "framework/game_app.h"
#include "framework/game_frame_wnd.h"
#include "table/banner_address.h"

BEGIN_MESSAGE_MAP(CAdvertBannerBar, CBitmapDialogBar)
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
END_MESSAGE_MAP()

LRESULT CAdvertBannerBar::OnTableEntered(WPARAM, LPARAM)
{
    if (CGameApp* app = CGameApp::GetGameApp())
    {
        const char* host = app->Session().Room().advertHost;
        const std::string address =
            MakeBannerUrl(host, sizeof app->Session().Room().advertHost, app->GetGameId());
        static_cast<void>(address);
    }
    return 0;
}
