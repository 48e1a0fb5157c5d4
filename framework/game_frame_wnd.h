#pragma once
// The framework's main window: the lobby's records, every server notification relayed by the
// communication thread, the entry into the game, the server notice, a lost connection, a
// player who left, the close sequence and the skin menu.

#include "framework/hall_link.h"
#include "platform/classlib/frame_wnd.h"
#include "platform/classlib/http_download.h"

#include <memory>
#include <string>
#include <vector>

class CBitmapDialogBar;
class CGameChatView;
class CGamePlayerView;
class CGameTableView;
class CDialogBar;

constexpr UINT_PTR TIMER_HALL_WATCH = 1;
constexpr UINT_PTR TIMER_NOTICE = 2;
constexpr UINT_PTR TIMER_CLOSE_DELAY = 3;
constexpr UINT_PTR TIMER_APPLY_SKIN = 4;
constexpr UINT kHallWatchPeriodMs = 1000;
constexpr UINT kCloseDelayMs = 3000;

// Main window to itself and every pane, sent: wParam 0 or a heap URL (advert pane).
constexpr UINT WM_GAME_TABLE_ENTERED = WM_APP + 356;
// Main window to itself, posted: enter the game. No parameters.
constexpr UINT WM_GAME_ENTER = WM_APP + 4174;
// Notice download to the main window, posted: wParam the download's record.
constexpr UINT WM_GAME_NOTICE_DONE = WM_APP + 4180;

extern const char kTextConnectionLost[]; // "与服务器连接断开。"
extern const char kTextDroppedFormat[]; // "断线了！请尽快重入房间续玩。\r\n您的位置【%s_%s】。"
extern const char kTextPlayerLeftFormat[]; // "%s已经退出,游戏结束。"
extern const char kTextKeepPlaying[];
extern const char kTextConfirmExit[];

// One notice download: the frame owns the record, its download thread fills it.
struct NoticeDownload
{
    HWND window = nullptr;
    int done = 0;
    char host[64] = {};
    char path[260] = {};
    char tempFile[260] = {};
    CHttpDownload download;
    std::string text;
};

class CGameFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CGameFrameWnd)

public:
    CGameFrameWnd();
    ~CGameFrameWnd() override;

    virtual CDialogBar* GetDialogBar() { return nullptr; }
    virtual CGameTableView* GetTableView() { return nullptr; }
    virtual CGameChatView* GetChatView() { return nullptr; }
    virtual CGamePlayerView* GetPlayerView() { return nullptr; }
    virtual void OnSkinChanged() {}
    virtual void OnServerDisconnected();
    virtual void OnPlayerLeft(const PlayerLeftInfo* info);
    virtual BOOL ConfirmExit();

    // Starts one notice download; nothing while one runs.
    void StartNoticeDownload();
    void ShowNotice(const char* text);
    // Cancels and waits for every download, then frees the records.
    void FreeNoticeDownloads();
    void ApplySkin(const char* skinIniPath);

    BOOL IsTableActive() const { return m_bTableActive; }
    void SetTableActive(BOOL active) { m_bTableActive = active; }
    UINT_PTR GetNoticeTimer() const { return m_nNoticeTimer; }
    UINT_PTR GetCloseDelayTimer() const { return m_nCloseDelayTimer; }
    size_t GetNoticeDownloadCount() const { return m_notices.size(); }
    const std::string& GetPendingSkinPath() const { return m_strPendingSkin; }

    // Modal dialogs over the frame: a close asked for meanwhile waits until the outermost ends.
    void EnterModal() { ++m_nModalDepth; }
    void LeaveModal();
    BOOL IsClosePending() const { return m_bClosePending; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT* cs);
    void OnActivate(UINT state, HWND other, BOOL minimized);
    BOOL OnCopyData(HWND sender, COPYDATASTRUCT* data);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnClose();
    LRESULT OnRoomReady(WPARAM, LPARAM);
    LRESULT OnEnterGame(WPARAM, LPARAM);
    LRESULT OnSkinMenu(WPARAM, LPARAM);
    LRESULT OnSkinCommand(WPARAM, LPARAM);
    LRESULT OnNoticeDownloaded(WPARAM, LPARAM);
    LRESULT OnUrlOpened(WPARAM, LPARAM);
    LRESULT OnSocketMessage(WPARAM, LPARAM);

    // The close sequence after the checks: leave, report, stop the thread, destroy.
    void RunCloseSequence();

    UINT_PTR m_nHallWatchTimer = 0;
    UINT_PTR m_nNoticeTimer = 0;
    UINT_PTR m_nCloseDelayTimer = 0;
    std::vector<std::unique_ptr<NoticeDownload>> m_notices;
    BOOL m_bTableActive = TRUE;
    std::string m_strPendingSkin;
    int m_nModalDepth = 0;
    BOOL m_bClosePending = FALSE;
    std::unique_ptr<CHallLink> m_hallLink;

    DECLARE_MESSAGE_MAP(CGameFrameWnd)
};
