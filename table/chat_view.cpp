/*
 * Turns game events into chat lines. The Add methods take names or table values from the
 * application object, let a Make function format them and pass the text to SendLine, which sends
 * it to the pane's own window. Without an application object no line is added. The second pane has
 * no chat and just paints itself white.
 */
#include "table/chat_view.h"

#include "framework/game_app.h"
#include "table/game_chat_lines.h"
#include "table/main_app.h"

IMPLEMENT_DYNCREATE(CChatView, CGameChatView)
IMPLEMENT_DYNCREATE(CChatView2, CGameFormView)

BEGIN_MESSAGE_MAP(CChatView2, CGameFormView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CChatView::CChatView() : CGameChatView(IDD_CHAT_VIEW) {}

CChatView::~CChatView() = default;

void CChatView::OnInitialUpdate()
{
    CGameChatView::OnInitialUpdate();
    SetFaceButtonIcon(IDI_FACE_BUTTON);
}

void CChatView::SendLine(const std::string& line)
{
    // Sent rather than posted: the message carries a bare pointer into the string, and the callers
    // pass temporaries that are gone once this call returns.
    SendMessage(WM_GAME_CHAT_TEXT, reinterpret_cast<WPARAM>(line.c_str()), 0);
}

void CChatView::AddRoundLine()
{
    // The table state is read through CMainApp; the other lines need no more than CGameApp.
    CMainApp* app = CMainApp::GetMainApp();
    if (app == nullptr)
        return;
    const CTableState& state = app->GetTableState();
    SendLine(MakeRoundLine(state.GetHandCounter(), state.GetBaseScore()));
}

void CChatView::AddStartLine(int32_t userId)
{
    if (CGameApp* app = CGameApp::GetGameApp())
        SendLine(MakeStartLine(app->GetPlayerDisplayName(userId)));
}

void CChatView::AddSeeCardsLine(const int32_t* record)
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr || record == nullptr)
        return;
    SendLine(MakeSeeCardsLine(app->GetPlayerName(record[0]), record[5] != 0,
                              app->GetPlayerName(record[4])));
}

void CChatView::AddDeclarationLine(const int32_t* record)
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr || record == nullptr)
        return;
    SendLine(MakeDeclarationLine(app->GetSeatName(record[3]), record[4]));
}

CChatView2::CChatView2() : CGameFormView(IDD_BLANK_VIEW) {}

CChatView2::~CChatView2() = default;

BOOL CChatView2::OnEraseBkgnd(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // TRUE tells Windows that the background is already erased.
    return TRUE;
}
