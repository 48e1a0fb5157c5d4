#pragma once
// The game's main window: the framework's frame cut by two splitters into the table view on
// the left and, on the right, the operate pane, the advert pane, the player list and the chat
// pane; an empty dialog bar at the top, the operate pane's four commands, a player's details
// beside the list, the request-to-leave flow in place of the leave question, and the panes'
// skin bitmaps after a skin change.
#include "controls/skin_splitter_wnd.h"
#include "framework/game_frame_wnd.h"
#include "platform/classlib/dialog_bar.h"
#include "resources/resource_ids.h"

class CAdvertView;
class CChatView;
class CGameTableView;
class CGameNotifyDispatcher;
class COperateView;
class CPlayerInfoDlg;
class CPlayerView;
class CTableConnection;
class CTableSkin;

// The operate pane's buttons and the frame's commands of the same numbers; the dialog bar's
// child id is its template's.
constexpr UINT ID_OPERATE_RULES = IDC_OPERATE_RULES;
constexpr UINT ID_OPERATE_SETTINGS = IDC_OPERATE_SETTINGS;
constexpr UINT ID_OPERATE_SPARE = IDC_OPERATE_SPARE;
constexpr UINT ID_OPERATE_CLOSE = IDC_OPERATE_CLOSE;
constexpr UINT kDialogBarId = IDD_DIALOG_BAR;
// Anyone to the main frame: leave without asking. Nothing in the program sends them.
constexpr UINT WM_GAME_LEAVE = WM_APP + 4207;
constexpr UINT WM_GAME_LEAVE_OTHER = WM_APP + 4208;
constexpr UINT kLeaveRequestSound = 29015;

class CMainFrame : public CGameFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    // The application's main window, null when it is not the game's frame.
    static CMainFrame* GetMainFrame();

    CDialogBar* GetDialogBar() override { return &m_dialogBar; }
    CGameTableView* GetTableView() override { return m_pTableView; }
    CGameChatView* GetChatView() override;
    CGamePlayerView* GetPlayerView() override;
    void OnSkinChanged() override;
    BOOL ConfirmExit() override;

    CTableSkin* GetTableSkin() const;
    CGameNotifyDispatcher* GetTableNotify() const;
    CTableConnection* GetTableConnection() const;

    CAdvertView* GetAdvertView() const { return m_pAdvertView; }
    CChatView* GetGameChatView() const { return m_pChatView; }
    CPlayerView* GetGamePlayerView() const { return m_pPlayerView; }
    COperateView* GetOperateView() const { return m_pOperateView; }
    CPlayerInfoDlg* GetDetailsWindow() const { return m_pDetails; }
    CSkinSplitterWnd& GetOuterSplitter() { return m_outerSplitter; }
    CSkinSplitterWnd& GetRightSplitter() { return m_rightSplitter; }

    void OnRules();
    void OnSettings();
    void OnSpare() {}
    void OnCloseCommand();

protected:
    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
    int OnCreate(CREATESTRUCT* cs);
    LRESULT OnTableEntered(WPARAM, LPARAM);
    LRESULT OnPlayerDetails(WPARAM, LPARAM);
    LRESULT OnLeave(WPARAM, LPARAM);

    // The screen size the layout divides; tests give their own.
    virtual SIZE GetScreenSize() const;

    CGameTableView* m_pTableView = nullptr;
    CAdvertView* m_pAdvertView = nullptr;
    CPlayerView* m_pPlayerView = nullptr;
    CChatView* m_pChatView = nullptr;
    CPlayerInfoDlg* m_pDetails = nullptr;
    COperateView* m_pOperateView = nullptr;
    CDialogBar m_dialogBar;
    CSkinSplitterWnd m_outerSplitter;
    CSkinSplitterWnd m_rightSplitter;

    DECLARE_MESSAGE_MAP(CMainFrame)
};
