/*
 * Builds the main window out of nested splitters and handles its commands, its messages and the
 * question whether the player may leave. OnCreateClient puts the table pane on the left and a
 * column of operate, advert, player and chat panes on the right, and keeps pointers to them. The
 * message handlers use those pointers to tell the panes that a table was entered and to place the
 * player details. ConfirmExit decides between the exit request dialog, a refusal and a plain
 * question.
 */
#include "table/main_frame.h"

#include "editions/edition.h"
#include "framework/advert_view.h"
#include "framework/game_message_dlg.h"
#include "framework/game_messages.h"
#include "framework/game_paths.h"
#include "framework/game_table_view.h"
#include "framework/system_utilities.h"
#include "framework/wait_cursor.h"
#include "platform/skinlib/pelskin.h"
#include "table/chat_view.h"
#include "table/exit_request_rules.h"
#include "table/main_app.h"
#include "table/operate_view.h"
#include "table/pane_layout.h"
#include "table/player_info_dlg.h"
#include "table/player_view.h"
#include "table/request_exit_dlg.h"
#include "table/settings_dlg.h"
#include "table/table_pane.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int kDetailsGap = 5;
constexpr int kLeaveMessageSeconds = 5;
constexpr int kQuestionIcon = 33;

// Makes a pane of the splitter at (row, column); null (the object gone) when it cannot be.
template <typename TPane>
TPane* MakePane(TPane* pane, CSplitterWnd& splitter, int row, int column, CCreateContext* context)
{
    // The caller passes a fresh object; when creation fails it is deleted here, so a null result
    // leaves nothing for the caller to free.
    if (!pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, &splitter,
                      splitter.IdFromRowCol(row, column), context))
    {
        delete pane;
        return nullptr;
    }
    return pane;
}
} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CGameFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CGameFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_OPERATE_RULES, OnRules)
ON_COMMAND(ID_OPERATE_SETTINGS, OnSettings)
ON_COMMAND(ID_OPERATE_SPARE, OnSpare)
ON_COMMAND(ID_OPERATE_CLOSE, OnCloseCommand)
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
ON_MESSAGE(WM_GAME_PLAYER_DETAILS, OnPlayerDetails)
ON_MESSAGE(WM_GAME_LEAVE, OnLeave)
ON_MESSAGE(WM_GAME_LEAVE_OTHER, OnLeave)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

CMainFrame* CMainFrame::GetMainFrame()
{
    CWinApp* app = CWinApp::GetApp();
    return app != nullptr ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

CGameChatView* CMainFrame::GetChatView()
{
    return m_pChatView;
}

CGamePlayerView* CMainFrame::GetPlayerView()
{
    return m_pPlayerView;
}

CTableSkin* CMainFrame::GetTableSkin() const
{
    CMainApp* app = CMainApp::GetMainApp();
    // Null when the running application is not a CMainApp; the two getters below follow the same
    // rule.
    return app != nullptr ? &app->GetTableSkin() : nullptr;
}

CGameNotifyDispatcher* CMainFrame::GetTableNotify() const
{
    CMainApp* app = CMainApp::GetMainApp();
    return app != nullptr ? app->GetNotify() : nullptr;
}

CTableConnection* CMainFrame::GetTableConnection() const
{
    CMainApp* app = CMainApp::GetMainApp();
    return app != nullptr ? &app->GetTableConnection() : nullptr;
}

SIZE CMainFrame::GetScreenSize() const
{
    return SIZE{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    // Returning -1 makes Windows give up creating the frame.
    if (CGameFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_dialogBar.Create(this, IDD_DIALOG_BAR, WS_VISIBLE, kDialogBarId))
        return -1;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return 0;
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    CGameApp* app = CGameApp::GetGameApp();
    const SIZE screen = GetScreenSize();
    const FramePaneSizes sizes = ComputeFramePaneSizes(
        screen.cx, screen.cy, app != nullptr && app->IsSmallScreen(), edition::kChairs);
    // One row and two columns: the table pane goes into column 0 and the whole right splitter into
    // column 1.
    if (!m_outerSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, kPaneFirstId))
        return FALSE;
    m_pTableView = MakePane(CreateTablePane(), m_outerSplitter, 0, 0, context);
    if (m_pTableView == nullptr)
        return FALSE;
    m_outerSplitter.SetColumnInfo(0, sizes.tableWidth, 0);
    // The right splitter is a child of the outer one and takes the control id of its cell (0, 1),
    // which is how the outer splitter finds it as that pane.
    if (!m_rightSplitter.CreateStatic(&m_outerSplitter, 4, 1, WS_CHILD | WS_VISIBLE,
                                      m_outerSplitter.IdFromRowCol(0, 1)))
        return FALSE;
    m_pOperateView = MakePane(new COperateView, m_rightSplitter, 0, 0, context);
    m_pAdvertView = MakePane(new CAdvertView, m_rightSplitter, 1, 0, context);
    m_pPlayerView = MakePane(new CPlayerView, m_rightSplitter, 2, 0, context);
    if (m_pOperateView == nullptr || m_pAdvertView == nullptr || m_pPlayerView == nullptr)
        return FALSE;
    m_pChatView = MakePane(new CChatView, m_rightSplitter, 3, 0, context);
    // CChatView2 stands in when the normal chat pane cannot be created. m_pChatView then stays
    // null, so GetChatView returns null and CMainApp::OnChatText drops its lines. Only the failure
    // of both stops the frame.
    if (m_pChatView == nullptr &&
        MakePane(new CChatView2, m_rightSplitter, 3, 0, context) == nullptr)
        return FALSE;
    // Only three rows get a height; none is set for the chat row.
    m_rightSplitter.SetRowInfo(0, sizes.operateHeight, 0);
    m_rightSplitter.SetRowInfo(1, sizes.advertHeight, 0);
    m_rightSplitter.SetRowInfo(2, sizes.playerHeight, 0);
    // The outer layout comes first because it sets the space in which the right splitter divides
    // its rows.
    m_outerSplitter.RecalcLayout();
    m_rightSplitter.RecalcLayout();
    // The skin is applied last, when both splitters and the panes it touches exist.
    OnSkinChanged();
    return TRUE;
}

void CMainFrame::OnSkinChanged()
{
    const HBITMAP vertical = skinppGetBitmapRes("SplitterVerBK");
    const HBITMAP horizontal = skinppGetBitmapRes("SplitterHorBK");
    for (CSkinSplitterWnd* splitter : {&m_outerSplitter, &m_rightSplitter})
    {
        splitter->SetBarStyle(CSkinSplitterWnd::kStyleBitmap);
        splitter->SetBarBitmaps(vertical, horizontal);
        // A splitter without a window keeps the new style and bitmaps but has nothing to lay out
        // yet.
        if (splitter->GetSafeHwnd() != nullptr)
            splitter->RecalcLayout();
    }
    ReloadTablePaneSkin(m_pTableView);
    if (m_pOperateView != nullptr)
        m_pOperateView->LoadSkin();
}

LRESULT CMainFrame::OnTableEntered(WPARAM, LPARAM)
{
    CMainApp* app = CMainApp::GetMainApp();
    // The state is updated before the panes hear of the entry, so they already find the
    // information panel switched on if it is due.
    if (app != nullptr)
        app->GetTableState().ShowInfoPanelWhenPlaying();
    if (m_pChatView != nullptr)
        m_pChatView->SendMessage(WM_GAME_TABLE_ENTERED, 0, 0);
    // These messages are sent, not posted, so each pane has finished before the next one starts.
    // The advert pane and dialog bar get theirs through the message queue.
    for (CWnd* pane : {static_cast<CWnd*>(m_pOperateView), static_cast<CWnd*>(m_pPlayerView),
                       static_cast<CWnd*>(m_pTableView)})
        if (pane != nullptr)
            pane->SendMessage(WM_GAME_TABLE_ENTERED, 0, 0);
    if (m_pAdvertView != nullptr && app != nullptr)
    {
        const std::string url = app->GetAdvertUrl();
        // The message is handled after this function has returned, so the address travels in a
        // heap copy, terminator included. Once posted, the copy belongs to the receiver; if
        // posting fails, it is freed here.
        char* copy = new char[url.size() + 1];
        std::memcpy(copy, url.c_str(), url.size() + 1);
        if (!::PostMessageA(m_pAdvertView->GetSafeHwnd(), WM_GAME_TABLE_ENTERED,
                            reinterpret_cast<WPARAM>(copy), 0))
            delete[] copy;
    }
    ::PostMessageA(m_dialogBar.GetSafeHwnd(), WM_GAME_TABLE_ENTERED, 0, 0);
    return 0;
}

LRESULT CMainFrame::OnPlayerDetails(WPARAM wParam, LPARAM)
{
    auto* record = reinterpret_cast<PlayerRecord*>(wParam);
    CGameApp* app = CGameApp::GetGameApp();
    if (record == nullptr || app == nullptr)
        return 0;
    if (record->looker != 0)
    {
        const std::string watched = app->GetSeatName(record->chair);
        // The name is written into the sender's own record, which must therefore be writable; a
        // longer name is cut to fit.
        std::snprintf(record->watchedName, sizeof(record->watchedName), "%s", watched.c_str());
    }
    // The dialog is made on first use and then reused. The member is set only after Create has
    // succeeded, so a failed attempt is repeated at the next request.
    if (m_pDetails == nullptr)
    {
        auto* details = new CPlayerInfoDlg;
        if (!details->Create(this))
        {
            delete details;
            return 0;
        }
        m_pDetails = details;
    }
    RECT list{};
    RECT table{};
    RECT own{};
    if (m_pPlayerView != nullptr)
        ::GetWindowRect(m_pPlayerView->GetSafeHwnd(), &list);
    if (m_pTableView != nullptr)
        ::GetWindowRect(m_pTableView->GetSafeHwnd(), &table);
    ::GetWindowRect(m_pDetails->GetSafeHwnd(), &own);
    // The dialog's right edge ends 5 pixels left of the player list: with the list at 1000 and a
    // width of 300, it starts at 1000 - 5 - 300 = 695. Its top lines up with the table pane.
    const int width = own.right - own.left;
    ::SetWindowPos(m_pDetails->GetSafeHwnd(), HWND_TOP, list.left - kDetailsGap - width, table.top,
                   0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // The player is filled in and painted before the dialog is shown, so the previous player's
    // data does not flash up. Showing it does not take the focus from the table.
    m_pDetails->SetPlayer(*record);
    ::RedrawWindow(m_pDetails->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    ::ShowWindow(m_pDetails->GetSafeHwnd(), SW_SHOWNOACTIVATE);
    return 0;
}

void CMainFrame::OnRules()
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr)
        return;
    CWaitCursor wait;
    char url[512];
    // The format puts no slash after the web root, so GetWebRoot has to supply it.
    std::snprintf(url, sizeof(url), "%srules/%s.html", GetWebRoot(), edition::kGameCode);
    app->OpenUrl(url);
}

void CMainFrame::OnSettings()
{
    CMainApp* app = CMainApp::GetMainApp();
    if (app == nullptr)
        return;
    // EnterModal and LeaveModal must stay paired around the dialog; a return added between them
    // would leave the frame in its modal state.
    EnterModal();
    RunSettingsDialog(this, app->GetOptions(), m_pTableView);
    LeaveModal();
}

void CMainFrame::OnCloseCommand()
{
    // Closing by command takes the same WM_CLOSE path as the window's own close button.
    SendMessage(WM_CLOSE, 0, 0);
}

LRESULT CMainFrame::OnLeave(WPARAM, LPARAM)
{
    RunCloseSequence();
    return 0;
}

BOOL CMainFrame::ConfirmExit()
{
    CMainApp* app = CMainApp::GetMainApp();
    // Without the application there is no game to ask about, so leaving is allowed.
    if (app == nullptr)
        return TRUE;
    CTableState& state = app->GetTableState();
    // While the own chair has exit requests left, the request dialog decides, and only its
    // kForcedExit result lets the player leave now. Any other result keeps the frame open.
    if (GetExitRequests(state.GetRecord(), app->GetChairNo()) < kMaxExitRequests)
    {
        PlayResourceSound(kLeaveRequestSound);
        EnterModal();
        CRequestExitDlg dialog(this, state, app->GetTableConnection());
        const INT_PTR result = dialog.DoModal();
        LeaveModal();
        return result == CRequestExitDlg::kForcedExit;
    }
    int seconds = kLeaveMessageSeconds;
    if (app->IsLeaveForbidden())
    {
        // This box only informs: its result is ignored and the answer is no, whichever button is
        // pressed.
        ShowMessageDlg(kTextKeepPlaying, kTextButtonOk, kTextButtonCancel, &seconds, 0);
        return FALSE;
    }
    // Only IDCANCEL keeps the player at the table; every other result counts as consent.
    return ShowMessageDlg(kTextConfirmExit, kTextButtonOk, kTextButtonCancel, &seconds,
                          kQuestionIcon) != IDCANCEL;
}
