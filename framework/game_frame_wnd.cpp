/*
 * Turns timers, posted messages, lobby records and relayed socket messages into actions of the
 * main window. Entry is a chain: OnRoomReady posts WM_GAME_ENTER, OnEnterGame asks the server, and
 * success is announced with WM_GAME_TABLE_ENTERED while failure posts WM_CLOSE. A lost connection
 * or a departed player can also lead to a posted WM_CLOSE, so that OnClose may hold it back while
 * a dialog is open, ask the user and then run the close sequence. Notice downloads run on their
 * own threads and report by message; m_notices owns their records until then or until the window
 * ends.
 */
#include "framework/game_frame_wnd.h"

#include "core/msg_socket.h"
#include "core/wire_format.h"
#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_chat_view.h"
#include "framework/game_client.h"
#include "framework/game_message_dlg.h"
#include "framework/game_messages.h"
#include "framework/game_notify.h"
#include "framework/game_player_view.h"
#include "framework/game_skin_config.h"
#include "framework/game_table_view.h"
#include "framework/notice_text.h"
#include "platform/classlib/dialog_bar.h"
#include "platform/skinlib/pelskin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

const char kTextConnectionLost[] = "与服务器连接断开。";
// Takes the room name, then the seat position; OnServerDisconnected passes them in this order.
const char kTextDroppedFormat[] = "断线了！请尽快重入房间续玩。\r\n您的位置【%s_%s】。";
const char kTextPlayerLeftFormat[] = "%s已经退出,游戏结束。";
const char kTextKeepPlaying[] =
    "生命不息，战斗不止，请继续游戏。\r\n(如果游戏中有玩家长时间不活动，请您等待2分钟后再退出)";
const char kTextConfirmExit[] = "游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？";

namespace
{
const char kOk[] = "确定";
const char kCancel[] = "取消";
// How long a failed entry holds the main thread before the close is posted, so that the reason can
// be read.
constexpr int kEnterFailedWaitMs = 2000;

// The lobby's records for this frame: the table-active flag and the delayed close.
class CFrameHallLink : public CHallLink
{
public:
    // Reads the frame's handle at once, so it must be built after the window exists; OnCreate does
    // this.
    CFrameHallLink(CGameApp& app, CGameFrameWnd& frame)
        : CHallLink(app, frame.GetSafeHwnd()), m_frame(frame)
    {
    }

protected:
    bool IsTableActive() const override { return m_frame.IsTableActive() != FALSE; }
    void OnPlayerLeftClose(const PlayerLeftInfo& info) override { m_frame.OnPlayerLeft(&info); }
    // The views take a non-const record, hence the casts. Either view may be absent, as the
    // frame's default getters return null.
    void OnHallLookerEnter(const PlayerRecord& record) override
    {
        if (CGameChatView* chat = m_frame.GetChatView())
            chat->OnLookerEnter(const_cast<PlayerRecord*>(&record));
        if (CGamePlayerView* players = m_frame.GetPlayerView())
            players->OnLookerEnter(const_cast<PlayerRecord*>(&record));
    }

private:
    CGameFrameWnd& m_frame;
};
} // namespace

IMPLEMENT_DYNCREATE(CGameFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CGameFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_ACTIVATE()
ON_WM_COPYDATA()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_MESSAGE(WM_GAME_ROOM_READY, OnRoomReady)
ON_MESSAGE(WM_GAME_ENTER, OnEnterGame)
ON_MESSAGE(kSkinMenuMessage, OnSkinMenu)
ON_MESSAGE(WM_GAME_SKIN, OnSkinCommand)
ON_MESSAGE(WM_GAME_NOTICE_DONE, OnNoticeDownloaded)
ON_MESSAGE(WM_GAME_URL_OPENED, OnUrlOpened)
ON_MESSAGE(WM_SOCKET_MESSAGE, OnSocketMessage)
END_MESSAGE_MAP()

CGameFrameWnd::CGameFrameWnd() = default;

CGameFrameWnd::~CGameFrameWnd()
{
    // Covers a frame whose OnDestroy never ran; after OnDestroy the list is already empty and this
    // does nothing.
    FreeNoticeDownloads();
}

BOOL CGameFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Without this style the framework leaves the caption alone instead of adding a document title
    // to it.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

int CGameFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    skinppAttachSkin(m_hWnd, 128);
    m_nHallWatchTimer = SetTimer(TIMER_HALL_WATCH, kHallWatchPeriodMs);
    // Without an application there is no link, and OnCopyData then passes its records to the
    // default handling.
    if (CGameApp* app = CGameApp::GetGameApp())
        m_hallLink = std::make_unique<CFrameHallLink>(*app, *this);
    return 0;
}

// Drops the menu at each activation, before the default handling runs.
void CGameFrameWnd::OnActivate(UINT, HWND, BOOL)
{
    ::SetMenu(m_hWnd, nullptr);
    Default();
}

BOOL CGameFrameWnd::OnCopyData(HWND sender, COPYDATASTRUCT* data)
{
    // The lobby link sees the record first; what it does not accept goes on to the default
    // handling.
    if (m_hallLink && m_hallLink->OnCopyData(sender, data))
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CGameFrameWnd::OnTimer(UINT_PTR id)
{
    switch (id)
    {
    case TIMER_HALL_WATCH:
    {
        CGameApp* app = CGameApp::GetGameApp();
        // Once the lobby's window is gone the message loop is ended directly, without going
        // through OnClose and its question.
        if (app != nullptr && !::IsWindow(app->GetHallWnd()))
            ::PostQuitMessage(0);
        break;
    }
    case TIMER_NOTICE:
        // This timer keeps running, so a tick that comes while a download is still active is
        // simply skipped.
        StartNoticeDownload();
        break;
    case TIMER_CLOSE_DELAY:
        // Windows timers repeat, so this one is killed at its first tick to act once.
        KillTimer(TIMER_CLOSE_DELAY);
        m_nCloseDelayTimer = 0;
        // The flag is read when the delay ends, not when it starts: a table set inactive within
        // the 3000 ms keeps the window open.
        if (m_bTableActive)
        {
            CWinApp* app = CWinApp::GetApp();
            if (app != nullptr && app->m_pMainWnd != nullptr)
                ::PostMessageA(app->m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
        }
        break;
    case TIMER_APPLY_SKIN:
    {
        KillTimer(TIMER_APPLY_SKIN);
        // A local copy, because ApplySkin sends messages and a skin choice handled meanwhile could
        // replace the member.
        const std::string path = m_strPendingSkin;
        ApplySkin(path.c_str());
        break;
    }
    default:
        break;
    }
    Default();
}

void CGameFrameWnd::OnDestroy()
{
    for (UINT_PTR* timer : {&m_nHallWatchTimer, &m_nNoticeTimer, &m_nCloseDelayTimer})
    {
        if (*timer != 0)
            KillTimer(*timer);
        *timer = 0;
    }
    // Done while the window still exists, since the download threads hold its handle for their
    // final message.
    FreeNoticeDownloads();
    CFrameWnd::OnDestroy();
}

void CGameFrameWnd::LeaveModal()
{
    // The guard keeps an unmatched call from driving the depth below zero, which would upset the
    // test in OnClose.
    if (m_nModalDepth > 0)
        --m_nModalDepth;
    // With two nested dialogs the depth goes 2, 1, 0, and the held close is released at 0 only. It
    // is posted, not sent, so OnClose runs from the message loop and not inside the ending
    // dialog's call.
    if (m_nModalDepth == 0 && m_bClosePending)
    {
        m_bClosePending = FALSE;
        ::PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    }
}

void CGameFrameWnd::OnClose()
{
    // A close asked for inside a dialog over the frame runs when the dialogs have ended.
    if (m_nModalDepth > 0)
    {
        // A flag, not a counter: several closes asked for during the dialogs become one.
        m_bClosePending = TRUE;
        return;
    }
    CGameApp* app = CGameApp::GetGameApp();
    // Lookers leave without a question. For players the order of the tests matters, as ConfirmExit
    // opens a dialog and must come up only while a game runs.
    if (app != nullptr && !app->IsLooker())
    {
        CGameClient* client = app->GetConnection();
        if (client != nullptr && client->IsGameRunning() && !ConfirmExit())
            return;
    }
    RunCloseSequence();
}

void CGameFrameWnd::RunCloseSequence()
{
    // The leave request goes out before the communication thread is stopped, and the lobby report
    // uses the window handle while it is valid. The base class destroys the window, so it comes
    // last.
    if (CGameApp* app = CGameApp::GetGameApp())
    {
        if (CGameClient* client = app->GetConnection())
            client->LeaveTable(app->GetUserId(), app->GetChairNo());
        app->ReportToHall(m_hWnd);
        app->StopCommThread();
    }
    CFrameWnd::OnClose();
}

BOOL CGameFrameWnd::ConfirmExit()
{
    CGameApp* app = CGameApp::GetGameApp();
    int seconds = 5;
    if (app != nullptr && app->IsLeaveForbidden())
    {
        // The answer is ignored here: while leaving is forbidden, both buttons and the countdown
        // lead to staying.
        ShowMessageDlg(kTextKeepPlaying, kOk, kCancel, &seconds, 0);
        return FALSE;
    }
    // Anything but the second button counts as consent, so after 5 seconds without input the
    // button the countdown presses decides.
    return ShowMessageDlg(kTextConfirmExit, kOk, kCancel, &seconds, 33) != IDCANCEL;
}

LRESULT CGameFrameWnd::OnRoomReady(WPARAM, LPARAM)
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr)
        return 0;
    // A period of 0 means no notices for this room, and the timer is then not started.
    const uint32_t period = NoticePeriodMs(app->Session().Room().noticePeriod);
    if (period != 0)
        m_nNoticeTimer = SetTimer(TIMER_NOTICE, period);
    // Portraits are loaded before the entry is posted, so they precede anything the entry brings
    // about.
    app->LoadPortraits();
    ::PostMessageA(m_hWnd, WM_GAME_ENTER, 0, 0);
    return 0;
}

LRESULT CGameFrameWnd::OnEnterGame(WPARAM, LPARAM)
{
    CGameApp* app = CGameApp::GetGameApp();
    CGameClient* client = app != nullptr ? app->GetConnection() : nullptr;
    std::string text;
    // EnterGame blocks until its outcome is known. On success the announcement is sent, not
    // posted, so its handlers have finished before this returns 1.
    if (client != nullptr && client->EnterGame(text))
    {
        ::SendMessageA(m_hWnd, WM_GAME_TABLE_ENTERED, 0, 0);
        return 1;
    }
    if (app != nullptr)
        app->ShowWaitTextFor(text.c_str(), 2);
    ::Sleep(kEnterFailedWaitMs);
    ::PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    return 0;
}

void CGameFrameWnd::OnServerDisconnected()
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr)
        return;
    CGameTableView* tableView = GetTableView();
    // Sampled before Disconnect and ResetTable, so that neither can alter the answer. A running
    // turn clock counts as a game even if the application reports none.
    const int running =
        app->IsGameRunning() || (tableView != nullptr && tableView->IsTurnClockRunning());
    app->SetDroppedFlag(running);
    app->Disconnect();
    std::string text = kTextConnectionLost;
    // Only a player in a running game is told to come back to the seat; lookers and idle players
    // get the plain text.
    if (running && !app->IsLooker())
    {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, kTextDroppedFormat, app->GetRoomName(),
                      app->GetSeatPosition());
        text = buffer;
    }
    if (CGameTableView* table = GetTableView())
        table->ResetTable();
    int seconds = 15;
    ShowMessageDlg(text.c_str(), kOk, kCancel, &seconds, 16);
    // Posted so that the close passes through OnClose with its checks, after the dialog has ended.
    if (app->m_pMainWnd != nullptr)
        ::PostMessageA(app->m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

void CGameFrameWnd::OnPlayerLeft(const PlayerLeftInfo* info)
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr || info == nullptr)
        return;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, kTextPlayerLeftFormat,
                  app->GetSeatDisplayName(info->chair).c_str());
    app->ShowWaitTextFor(buffer, 3);
    // Setting the same timer id again restarts it: a second departure after 2 seconds moves the
    // close to 3 seconds after that one.
    m_nCloseDelayTimer = SetTimer(TIMER_CLOSE_DELAY, kCloseDelayMs);
}

LRESULT CGameFrameWnd::OnSocketMessage(WPARAM wParam, LPARAM lParam)
{
    // Both records come with the message and belong to this handler, which frees them at the end
    // whichever branch was taken.
    auto* envelope = reinterpret_cast<MsgEnvelope*>(wParam);
    auto* message = reinterpret_cast<SocketMsg*>(lParam);
    CGameApp* app = CGameApp::GetGameApp();
    CGameClient* client = app != nullptr ? app->GetConnection() : nullptr;
    // The id comparison drops messages of any engine other than the client's present one.
    if (envelope != nullptr && message != nullptr && client != nullptr &&
        envelope->engineId == client->GetId())
    {
        const int32_t code = message->header.code;
        if (code == kNotifyClosed || code == kNotifySocketError)
        {
            OnServerDisconnected();
        }
        else if (CGameNotifyDispatcher* notify = app->GetNotify())
        {
            // A missing body or a length of 0 or less becomes 0. Cast directly, -1 would turn into
            // a huge size_t.
            const size_t length = message->body != nullptr && message->bodyLength > 0
                                      ? static_cast<size_t>(message->bodyLength)
                                      : 0;
            notify->OnNotify(code, message->body, length);
        }
    }
    // Freed after the dispatch, so a notification handler may use the body during OnNotify but
    // must copy what it keeps.
    DeleteSocketRecords(envelope, message);
    return 0;
}

void CGameFrameWnd::StartNoticeDownload()
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr)
        return;
    // One download at a time; finished records are freed when their download ends.
    for (const auto& notice : m_notices)
        if (notice->download.GetStatus() == CDownloadStatus::Running)
            return;
    // Held by pointer so that its address stays the same when the vector grows; the thread fills
    // it and OnNoticeDownloaded finds it by that address.
    auto notice = std::make_unique<NoticeDownload>();
    notice->window = m_hWnd;
    const std::string host = app->GetNoticeHost();
    const std::string path = NoticePath(app->GetGameId());
    const std::string temp = NoticeTempFile(app->GetTempDir(), app->GetRoomNo(), app->GetGameId());
    if (host.empty() || host.size() > kNoticeMaxHost || temp.empty())
        return;
    std::memcpy(notice->host, host.c_str(), host.size() + 1);
    std::memcpy(notice->path, path.c_str(), path.size() + 1);
    std::memcpy(notice->tempFile, temp.c_str(), temp.size() + 1);
    if (!notice->download.Start(NoticeUrl(host, path), m_hWnd, WM_GAME_NOTICE_DONE))
        return;
    // Storing after the start is in time: the end is reported by a posted message, which this
    // thread handles later. A failed start has already freed the record through its unique_ptr.
    m_notices.push_back(std::move(notice));
}

LRESULT CGameFrameWnd::OnNoticeDownloaded(WPARAM wParam, LPARAM)
{
    // Only compared with the stored addresses, not dereferenced, since the record may have been
    // freed while the message was queued.
    auto* download = reinterpret_cast<CHttpDownload*>(wParam);
    for (auto it = m_notices.begin(); it != m_notices.end(); ++it)
    {
        NoticeDownload& notice = **it;
        if (&notice.download != download)
            continue;
        // Waits for the thread to end before its body is read.
        notice.download.Join();
        const std::string& body = notice.download.GetBody();
        CNoticeCheck check;
        check.Feed(body.data(), body.size());
        notice.done = notice.download.GetStatus() == CDownloadStatus::Done && check.Finish();
        // Copied because body refers into the record, which the next line destroys together with
        // the iterator.
        std::string text = notice.done ? body : std::string();
        m_notices.erase(it);
        if (!text.empty())
            ShowNotice(text.c_str());
        break;
    }
    return 0;
}

void CGameFrameWnd::FreeNoticeDownloads()
{
    // Cancelling all of them first lets the threads wind down together, instead of waiting for one
    // before the next is told to stop.
    for (auto& notice : m_notices)
        notice->download.Cancel();
    // Each record's destructor waits for its thread.
    m_notices.clear();
}

void CGameFrameWnd::ShowNotice(const char* text)
{
    if (CGameChatView* chat = GetChatView())
        chat->ShowNotice(text);
}

LRESULT CGameFrameWnd::OnUrlOpened(WPARAM wParam, LPARAM)
{
    // The message hands the job over, and the typed pointer makes the delete run its destructor.
    delete reinterpret_cast<OpenUrlJob*>(wParam);
    if (CGameApp* app = CGameApp::GetGameApp())
        app->ShowWaitText(nullptr, FALSE);
    return 0;
}

LRESULT CGameFrameWnd::OnSkinMenu(WPARAM, LPARAM lParam)
{
    CGameApp* app = CGameApp::GetGameApp();
    CGameSkinConfig* skin = app != nullptr ? app->GetSkin() : nullptr;
    const auto* record = reinterpret_cast<const SkinMenuRecord*>(lParam);
    if (skin == nullptr || record == nullptr)
        return 1;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    // Keeps the menu's anchor on the primary screen: with a width of 1920, a right edge at 2000
    // gives 1920 and one at 1500 stays 1500.
    const int x =
        std::min(static_cast<int>(::GetSystemMetrics(SM_CXSCREEN)), static_cast<int>(window.right));
    const int y = window.top + record->topOffset;
    CWnd* owner = GetDialogBar();
    const int command = skin->TrackSkinMenu(x, y, owner != nullptr ? owner : this);
    // Posted so that the menu call has returned before the skin is changed; 0 means nothing was
    // chosen.
    if (command > 0)
        ::PostMessageA(m_hWnd, WM_GAME_SKIN, static_cast<WPARAM>(command), 0);
    return 1;
}

LRESULT CGameFrameWnd::OnSkinCommand(WPARAM wParam, LPARAM)
{
    CGameApp* app = CGameApp::GetGameApp();
    CGameSkinConfig* skin = app != nullptr ? app->GetSkin() : nullptr;
    if (skin == nullptr)
        return 0;
    const HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    int skinId = -1;
    switch (DecodeSkinCommand(static_cast<int>(wParam), skinId))
    {
    case SkinCommand::MoreSkins:
        app->OpenUrl(app->GetMoreSkinsUrl().c_str());
        break;
    case SkinCommand::Choose:
    {
        const std::string path = skin->GetCatalog().PathOf(skinId);
        const DWORD attributes =
            path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(path.c_str());
        // Goes on only for an existing file that is not the current skin; an empty path was mapped
        // to the same value as a missing file.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            !skin->IsCurrentSkin(path.c_str()))
        {
            ::ShowWindow(m_hWnd, SW_MINIMIZE);
            // The change itself waits for the timer, so this handler and the minimising are
            // finished first. ApplySkin restores the window.
            m_strPendingSkin = path;
            SetTimer(TIMER_APPLY_SKIN, 1);
        }
        break;
    }
    case SkinCommand::None:
        break;
    }
    ::SetCursor(previous);
    return 0;
}

void CGameFrameWnd::ApplySkin(const char* skinIniPath)
{
    CGameApp* app = CGameApp::GetGameApp();
    CGameSkinConfig* skin = app != nullptr ? app->GetSkin() : nullptr;
    if (skin != nullptr && skinIniPath != nullptr)
    {
        // The path is set first, so OnSkinChanged overrides already find the new skin configured.
        skin->SetSkinPath(skinIniPath);
        if (CGameCommThread* thread = app->GetCommThread())
        {
            const HWND wait = thread->GetWaitDialogWindow();
            if (wait != nullptr)
            {
                // The zeroed buffer and the limit of MAX_PATH - 1 keep the text terminated even
                // when the path is cut.
                char* copy = new char[MAX_PATH]();
                std::strncpy(copy, skinIniPath, MAX_PATH - 1);
                ::SendMessageA(wait, WM_GAME_SKIN, reinterpret_cast<WPARAM>(copy), 0);
            }
        }
        skinppChangeSkin(skinIniPath, 1);
        OnSkinChanged();
    }
    ::ShowWindow(m_hWnd, SW_RESTORE);
    // The restore above also runs without a skin, as the window may have been minimised for the
    // change. The explicit WM_SIZE makes the panes lay out again even if the size is the same.
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    ::SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED,
                   MAKELPARAM(window.right - window.left, window.bottom - window.top));
}
