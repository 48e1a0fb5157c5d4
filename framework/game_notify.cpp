/*
 * Turns incoming notifications into changes of the session, the panes of the main window and the
 * lobby window. OnNotify picks a handler by code, and a handler that needs its body parses it
 * first and drops the whole notification when that fails. The main window and its panes may each
 * be missing, so the handlers look them up anew through GetFrame and test every pointer before
 * using it. The three codes that finish a table differ only in their text and share EndTable.
 */
#include "framework/game_notify.h"

#include "framework/game_app.h"
#include "framework/game_chat_view.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_message_dlg.h"
#include "framework/game_messages.h"
#include "framework/game_player_view.h"
#include "framework/game_table_view.h"
#include "framework/player_rows.h"

#include <cstdio>

// EndTable passes these texts to snprintf as the format with one argument, the player's name, so
// each must keep exactly one %s.
const char kTextSilverShortFormat[] = "%s的银子不够了，这一桌游戏结束。";
const char kTextScoreShortFormat[] = "%s的积分不够了，这一桌游戏结束。";
const char kTextScoreOverLimitFormat[] = "%s的积分超出限制，这一桌游戏结束。";

void CGameNotifyDispatcher::OnNotify(int32_t code, const uint8_t* body, size_t length)
{
    // A null body counts as empty, so no handler gets a length without bytes behind it.
    if (body == nullptr)
        length = 0;
    switch (code)
    {
    case NTF_ScoreUpdate:
        OnScoreUpdate(body, length);
        break;
    case NTF_PlayerQuit:
        OnPlayerQuit(body, length);
        break;
    case NTF_Chat:
        OnChat(body, length);
        break;
    case NTF_CallPlayer:
        OnCallPlayer(body, length);
        break;
    case NTF_ToHall:
        OnToHall(body, length);
        break;
    case NTF_LookerLeft:
        OnLookerLeft(body, length);
        break;
    case NTF_SilverShort:
        OnSilverShort(body, length);
        break;
    case NTF_ScoreShort:
        OnScoreShort(body, length);
        break;
    case NTF_ScoreOverLimit:
        OnScoreOverLimit(body, length);
        break;
    default:
        break;
    }
}

// The cast gives null when there is no main window yet or when it is of another class, and callers
// then skip their display work.
CGameFrameWnd* CGameNotifyDispatcher::GetFrame() const
{
    CWinApp* app = CWinApp::GetApp();
    return app != nullptr ? dynamic_cast<CGameFrameWnd*>(app->m_pMainWnd) : nullptr;
}

void CGameNotifyDispatcher::OnScoreUpdate(const uint8_t* body, size_t length)
{
    CGameApp* app = CGameApp::GetGameApp();
    std::vector<ScoreEntry> entries;
    if (app == nullptr || !ReadScoreUpdate(body, length, entries))
        return;
    // The session must change first: UpdateScores takes only the user ids from the entries and
    // reads the new values back from the session's records.
    ApplyScoreUpdate(app->Session(), entries);
    if (CGameFrameWnd* frame = GetFrame())
        if (CGamePlayerView* players = frame->GetPlayerView())
            players->UpdateScores(entries);
}

// Needs nothing from the body. The table is made inactive and cleared and the waiting text hidden
// (null text) before the connection is dropped.
void CGameNotifyDispatcher::OnPlayerQuit(const uint8_t*, size_t)
{
    CGameFrameWnd* frame = GetFrame();
    if (frame != nullptr)
    {
        frame->SetTableActive(FALSE);
        if (CGameTableView* table = frame->GetTableView())
            table->ResetTable();
    }
    if (CGameApp* app = CGameApp::GetGameApp())
    {
        app->ShowWaitText(nullptr, FALSE);
        app->Disconnect();
    }
}

void CGameNotifyDispatcher::OnChat(const uint8_t* body, size_t length)
{
    ChatLineInfo line{};
    if (!ReadChatLine(body, length, line))
        return;
    if (CGameFrameWnd* frame = GetFrame())
        if (CGameChatView* chat = frame->GetChatView())
            chat->OnChatLine(&line);
}

void CGameNotifyDispatcher::OnCallPlayer(const uint8_t* body, size_t length)
{
    CallPlayerInfo call{};
    if (!ReadCallPlayer(body, length, call))
        return;
    if (CGameFrameWnd* frame = GetFrame())
        if (CGameChatView* chat = frame->GetChatView())
            chat->OnCallPlayer(&call);
    // Everyone gets the chat line above, but the sound plays only for the user who was called.
    CGameApp* app = CGameApp::GetGameApp();
    if (app != nullptr && call.calledUserId == app->GetUserId())
        app->PlaySound(kCallSound, 1);
}

void CGameNotifyDispatcher::OnToHall(const uint8_t* body, size_t length)
{
    int32_t value = 0;
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr || !ReadLeadingInt(body, length, value))
        return;
    // Posted, so the dispatcher does not wait for the lobby. Without a frame the lobby gets 0 as
    // the window.
    CGameFrameWnd* frame = GetFrame();
    ::PostMessageA(app->GetHallWnd(), WM_HALL_NOTIFY,
                   reinterpret_cast<WPARAM>(frame != nullptr ? frame->GetSafeHwnd() : nullptr),
                   static_cast<LPARAM>(value));
}

void CGameNotifyDispatcher::OnLookerLeft(const uint8_t* body, size_t length)
{
    int32_t userId = 0;
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr || !ReadLeadingInt(body, length, userId))
        return;
    // Only the lookers-on can leave as lookers-on: a seated player's record stays.
    PlayerRecord* record = FindLookerRecord(app->Session(), userId);
    if (record == nullptr)
        return;
    CGameFrameWnd* frame = GetFrame();
    // The chat pane must hear of the leaving while the record still holds the user, because both
    // ways out below blank it.
    if (frame != nullptr)
        if (CGameChatView* chat = frame->GetChatView())
            chat->OnLookerLeave(record);
    if (frame != nullptr)
        if (CGamePlayerView* players = frame->GetPlayerView())
        {
            // RemovePlayer deletes the row and blanks the record itself, hence the return. Without
            // a player pane the record is blanked here, so the looker's place becomes free either
            // way.
            players->RemovePlayer(record);
            return;
        }
    *record = PlayerRecord{};
}

// Runs the common end of a table: reads the user id that leads the body, puts that player's name
// into the format, shows the message and closes the main window. A body too short for the id does
// nothing.
void CGameNotifyDispatcher::EndTable(const char* format, const uint8_t* body, size_t length)
{
    int32_t userId = 0;
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr || !ReadLeadingInt(body, length, userId))
        return;
    char text[256];
    // snprintf cuts a long name to fit the 256 bytes and still terminates the text.
    std::snprintf(text, sizeof text, format, app->GetPlayerName(userId).c_str());
    int seconds = 5;
    // The answer is not looked at, so either button leads to the close below.
    ShowMessageDlg(text, "确定", "取消", &seconds, 0);
    if (CGameFrameWnd* frame = GetFrame())
        ::PostMessageA(frame->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

void CGameNotifyDispatcher::OnSilverShort(const uint8_t* body, size_t length)
{
    EndTable(kTextSilverShortFormat, body, length);
}

void CGameNotifyDispatcher::OnScoreShort(const uint8_t* body, size_t length)
{
    EndTable(kTextScoreShortFormat, body, length);
}

void CGameNotifyDispatcher::OnScoreOverLimit(const uint8_t* body, size_t length)
{
    EndTable(kTextScoreOverLimitFormat, body, length);
}
