/*
 * Lets the player allow or forbid a looker-on to see the cards, and answers another player's
 * request to leave. OnPlayerMenu prepares the menu entry; its command sends
 * WM_GAME_ALLOW_SEE_CARDS to this same window, whose handler sends the choice over the table
 * connection, updates the id set and adds a chat line. An exit request goes to ShowExitAnswer, and
 * the handler of WM_GAME_EXIT_ANSWER writes the answer to the chat and sends it.
 */
#include "table/player_view.h"

#include "table/see_cards_entry.h"

#include "framework/game_app.h"
#include "table/chat_view.h"
#include "table/exit_answer_dlg.h"
#include "table/game_chat_lines.h"
#include "table/main_app.h"
#include "table/main_frame.h"
#include "table/table_pane.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CPlayerView, CGamePlayerView)

BEGIN_MESSAGE_MAP(CPlayerView, CGamePlayerView)
ON_COMMAND(ID_PLAYER_SEE_CARDS, OnSeeCardsCommand)
ON_MESSAGE(WM_GAME_ALLOW_SEE_CARDS, OnAllowSeeCards)
ON_MESSAGE(WM_GAME_EXIT_ANSWER, OnExitAnswer)
END_MESSAGE_MAP()

CPlayerView::CPlayerView() : CGamePlayerView(IDD_PLAYER_VIEW) {}

CPlayerView::~CPlayerView() = default;

bool CPlayerView::OwnHandHasCards() const
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    return frame != nullptr && OwnHandHoldsCards(frame->GetTableView());
}

void CPlayerView::OnPlayerMenu(COwnerDrawMenu* menu, int row)
{
    CGameApp* app = GetApp();
    if (menu == nullptr || app == nullptr)
        return;
    // Greyed first, so that the returns below leave the entry unusable; only entry.enabled turns
    // it on again.
    const HMENU handle = menu->GetHandle();
    ::EnableMenuItem(handle, ID_PLAYER_SEE_CARDS, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    const int32_t user = m_rows.UserAt(row);
    const SeeCardsEntry entry = DecideSeeCardsEntry(
        app->IsLookerOnUser(user) != FALSE, app->IsLooker() == FALSE, OwnHandHasCards(),
        IsAllowedToSee(user), app->GetChairOf(user) == app->GetChairNo());
    if (!entry.named)
        return;
    char text[128];
    // The text offers the opposite of the present state: a looker-on already allowed gets the
    // forbidding wording.
    std::snprintf(text, sizeof(text), entry.allowed ? "禁止%s看牌" : "允许%s看牌",
                  m_list.GetItemText(row, 0).c_str());
    menu->SetItemText(ID_PLAYER_SEE_CARDS, text, MF_BYCOMMAND);
    if (entry.enabled)
        ::EnableMenuItem(handle, ID_PLAYER_SEE_CARDS, MF_BYCOMMAND | MF_ENABLED);
}

void CPlayerView::OnSeeCardsCommand()
{
    const int32_t user = m_rows.UserAt(m_nMenuRow);
    // The list may have changed since the menu opened; user 0 or an id no longer listed ends the
    // command.
    if (user == 0 || m_rows.Find(user) < 0)
        return;
    SendMessage(WM_GAME_ALLOW_SEE_CARDS, static_cast<WPARAM>(user), IsAllowedToSee(user) ? 0 : 1);
}

LRESULT CPlayerView::OnAllowSeeCards(WPARAM wParam, LPARAM lParam)
{
    CMainApp* app = CMainApp::GetMainApp();
    if (app == nullptr)
        return 0;
    const auto looker = static_cast<int32_t>(wParam);
    const int allow = lParam != 0 ? 1 : 0;
    // Sent before anything is recorded: a result of 0 leaves the set and the chat as they were.
    if (app->GetTableConnection().SendAllowSeeCards(looker, allow) == 0)
        return 0;
    // IsAllowedToSee tests whether the id is present, not its value, so a withdrawal has to erase
    // the entry; storing 0 would still count as allowed.
    if (allow != 0)
        m_ids[looker] = 1;
    else
        m_ids.erase(looker);
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (CChatView* chat = frame != nullptr ? frame->GetGameChatView() : nullptr)
    {
        const int32_t record[] = {app->GetUserId(),  app->GetRoomId(), app->GetTableNo(),
                                  app->GetChairNo(), looker,           allow};
        chat->AddSeeCardsLine(record);
    }
    return 0;
}

void CPlayerView::OnExitRequestNtf(int32_t requester, const char* reason)
{
    char copy[CExitAnswerDlg::kReasonSize] = {};
    // Copies kReasonSize bytes whatever the text's length, so reason must point to that many
    // readable bytes. Null gives an empty reason.
    if (reason != nullptr)
        std::memcpy(copy, reason, sizeof(copy));
    ShowExitAnswer(m_hWnd, requester, copy);
}

LRESULT CPlayerView::OnExitAnswer(WPARAM wParam, LPARAM lParam)
{
    CMainApp* app = CMainApp::GetMainApp();
    if (app == nullptr)
        return 0;
    const auto requester = static_cast<int32_t>(wParam);
    const bool agree = lParam != 0;
    app->AppendChatText(MakeExitAnswerLine(app->GetPlayerName(app->GetUserId()), agree,
                                           app->GetPlayerName(requester))
                            .c_str());
    app->GetTableConnection().SendExitAnswer(requester, agree ? 1 : 0);
    return 0;
}
