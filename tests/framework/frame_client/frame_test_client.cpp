// A client built on the framework's frame, panes and dispatcher, for the test with the
// stand-in lobby and the protocol peer: it starts from the lobby's command line, enters the
// table, has the peer push framework notifications (some malformed), logs what the panes show,
// pictures the frame and closes in order. What it sees goes to "<program>.log" beside it.
#include "core/msg_socket.h"
#include "core/wire_format.h"
#include "editions/edition.h"
#include "framework/advert_view.h"
#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_chat_view.h"
#include "framework/game_client.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_messages.h"
#include "framework/game_notify.h"
#include "framework/game_player_view.h"
#include "framework/game_table_view.h"
#include "tests/framework/frame/frame_test_ids.h"
#include "tests/framework/screen_capture.h"
#include "tests/framework/test_client_main.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using test_client::Log;
// Posted, not sent, from the table-entered handler, so the pushes begin only after that handler
// has returned.
constexpr UINT WM_TEST_PUSH = WM_APP + 1;
constexpr UINT_PTR kReportTimer = 77;
// Request codes for the peer: the configure body starts with a request code and the result for it,
// the push body is what Push() builds.
constexpr int32_t kPeerConfigure = 163;
constexpr int32_t kPeerPush = 166;

class CClientChat : public CGameChatView
{
public:
    CClientChat() : CGameChatView(IDD_TEST_CHAT) {}
};
class CClientPlayers : public CGamePlayerView
{
public:
    CClientPlayers() : CGamePlayerView(IDD_TEST_PANE) {}
};
class CClientTable : public CGameTableView
{
public:
    CClientTable() : CGameTableView(IDD_TEST_PANE) {}
};

// Builds the body of a push request: the notification code as four bytes, lowest first, then the
// notification's own body. Code 0x0102 with a 2-byte body gives 02 01 00 00 and those two bytes,
// six in all.
std::vector<uint8_t> Push(int32_t code, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> out(4 + body.size(), 0);
    // The cast to unsigned comes before the shift so that a negative code is split by its bit
    // pattern, without sign extension.
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(code) >> (8 * i));
    std::memcpy(out.data() + 4, body.data(), body.size());
    return out;
}

// Overwrites four bytes from the given offset, lowest byte first. The vector must already hold at
// least at + 4 bytes, since nothing is resized or checked here.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] =
            static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Drives the run by messages: the table-entered message posts WM_TEST_PUSH, OnPush sends the
// notifications and starts the timer, OnSocketMessageLogged counts what arrives, and OnTimer
// writes the report and posts the close.
class CClientFrame : public CGameFrameWnd
{
public:
    // These three return null until MakePanes() has run.
    CGameChatView* GetChatView() override { return m_pChat; }
    CGamePlayerView* GetPlayerView() override { return m_pPlayers; }
    CGameTableView* GetTableView() override { return m_pTable; }

    // The && chain stops at the first pane that can't be created, and InitInstance() then gives up
    // the start. The table takes the full width on top, chat the lower left, players and advert
    // the lower right.
    bool MakePanes()
    {
        m_pChat = new CClientChat;
        m_pPlayers = new CClientPlayers;
        m_pTable = new CClientTable;
        m_pAdvert = new CAdvertView;
        return m_pTable->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 760, 300}, this,
                                0xE901, nullptr) &&
               m_pChat->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 300, 380, 540}, this,
                               0xE902, nullptr) &&
               m_pPlayers->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{380, 300, 760, 440},
                                  this, 0xE903, nullptr) &&
               m_pAdvert->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{380, 440, 760, 540}, this,
                                 0xE904, nullptr);
    }

private:
    LRESULT OnTableEnteredMessage(WPARAM, LPARAM)
    {
        Log("TABLE_ENTERED");
        // The descendants don't include the frame, so this can't re-enter the handler. The advert
        // pane gets the message twice: here with zero, then below with the URL.
        SendMessageToDescendants(WM_GAME_TABLE_ENTERED, 0, 0, TRUE);
        char* url = new char[16];
        std::strcpy(url, "about:blank");
        m_pAdvert->SendMessage(WM_GAME_TABLE_ENTERED, reinterpret_cast<WPARAM>(url));
        ::PostMessageA(m_hWnd, WM_TEST_PUSH, 0, 0);
        return 0;
    }

    // Logs both the call's return value and its result. The outcome isn't handed back to OnPush(),
    // so the later pushes go out whatever became of this one.
    void Request(int32_t code, const std::vector<uint8_t>& body)
    {
        CGameApp* app = CGameApp::GetGameApp();
        std::string text;
        int32_t length = static_cast<int32_t>(body.size());
        int32_t result = 0;
        const int sent =
            app->GetConnection()->Request(text, code, length, body.data(), result, nullptr, true);
        Log("REQUEST code=%d sent=%d result=%d", code, sent, result);
    }

    // Configures the peer first, then pushes five notifications: chat, cut chat, scores, call and
    // looker left. OnTimer() waits for that same number, so adding or removing a push means
    // changing the 5 there.
    LRESULT OnPush(WPARAM, LPARAM)
    {
        CGameApp* app = CGameApp::GetGameApp();
        // No game runs at the table: the close asks nothing.
        std::vector<uint8_t> configure(20, 0);
        // Pairs the request code at offset 0 with its result at offset 4; the other 12 bytes stay
        // zero.
        PutInt(configure, 0, REQ_QueryGameRunning);
        PutInt(configure, 4, RC_OK);
        Request(kPeerConfigure, configure);

        const int other = app->GetSeatUserId(1);
        std::vector<uint8_t> chat(128, 0);
        PutInt(chat, 0, other);
        // The text sits at offset 48 and is 18 bytes long; the zero fill ends it. OnTimer() looks
        // for "hello table", so the colour tag must be gone from the pane. The cut copy of 60
        // bytes ends after 12 bytes of text, inside the tag and with no terminator.
        std::memcpy(chat.data() + 48, "hello <c=255>table", 18);
        Request(kPeerPush, Push(NTF_Chat, chat));
        // Malformed: a chat line cut short, a score update whose count overruns its body.
        Request(kPeerPush, Push(NTF_Chat, std::vector<uint8_t>(chat.begin(), chat.begin() + 60)));
        // A 20-byte head and one 52-byte record, while the head claims 1000 records. The record
        // holds the own user id at 20, the score at 28 and the silver at 32; the report shows
        // whether this one record was still applied.
        std::vector<uint8_t> scores(20 + 52, 0);
        PutInt(scores, 0, 1000);
        PutInt(scores, 20, app->GetUserId());
        PutInt(scores, 28, 4321);
        PutInt(scores, 32, 8765);
        std::memcpy(scores.data() + 40, "\xb8\xdf\xca\xd6", 4);
        Request(kPeerPush, Push(NTF_ScoreUpdate, scores));
        std::vector<uint8_t> call(40, 0);
        PutInt(call, 0, other);
        PutInt(call, 16, app->GetUserId());
        Request(kPeerPush, Push(NTF_CallPlayer, call));
        Request(kPeerPush, Push(NTF_LookerLeft, std::vector<uint8_t>(2, 0)));
        // Reports once the five notifications have come through the communication thread.
        m_reportDeadline = ::GetTickCount64() + 30000;
        SetTimer(kReportTimer, 200);
        return 0;
    }

    // Polls until the notifications have arrived, then reports once. Timers with another id go to
    // the base frame.
    void OnTimer(UINT_PTR id)
    {
        if (id != kReportTimer)
        {
            CGameFrameWnd::OnTimer(id);
            return;
        }
        // After the 30-second deadline the report is written anyway, so a lost notification shows
        // as wrong lines in the log and not as a run that never ends.
        if (m_nSocketMessages < 5 && ::GetTickCount64() < m_reportDeadline)
            return;
        // Stopped before the report so that no later tick writes it again while the close is
        // pending.
        KillTimer(kReportTimer);
        CGameApp* app = CGameApp::GetGameApp();
        const std::string chat = m_pChat->GetChatText();
        Log("CHAT_HAS_LINE %d", chat.find("hello table") != std::string::npos ? 1 : 0);
        Log("CHAT_HAS_CALL %d", chat.find("\xba\xf4\xbd\xd0") != std::string::npos ? 1 : 0);
        // Lines are counted by their carriage returns.
        Log("CHAT_LINES %d", static_cast<int>(std::count(chat.begin(), chat.end(), '\r')));
        // The own row is looked up by user id, so the report doesn't depend on the order of the
        // rows.
        const int row = m_pPlayers->GetRows().Find(app->GetUserId());
        Log("ROWS %d", m_pPlayers->GetRows().Count());
        // -1 means there is no communication thread, which keeps that case apart from zero dropped
        // messages.
        Log("DROPPED %d delivered=%d",
            app->GetCommThread() != nullptr
                ? static_cast<int>(app->GetCommThread()->GetDroppedCount())
                : -1,
            static_cast<int>(app->GetConnection()->GetDeliveredCount()));
        Log("OWN_SCORE %s", m_pPlayers->GetCell(row, PlayerColumn::Score).c_str());
        Log("OWN_SILVER %s", m_pPlayers->GetCell(row, PlayerColumn::Silver).c_str());
        Log("ADVERT %s", m_pAdvert->GetLastUrl().c_str());
        // Shown before the picture is taken, so the notice is already up by then.
        ShowNotice("<notify>notice line");
        SaveWindowPicture(m_hWnd, "frame.png");
        // The close is posted, so this handler finishes before the frame begins to close.
        Log("CLOSING");
        ::PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    }

    // Counts each socket message, whatever its code, and passes it on. Without the call to
    // OnSocketMessage() the base frame's handling wouldn't run and the panes would stay unchanged.
    LRESULT OnSocketMessageLogged(WPARAM wParam, LPARAM lParam)
    {
        const auto* envelope = reinterpret_cast<const MsgEnvelope*>(wParam);
        const auto* message = reinterpret_cast<const SocketMsg*>(lParam);
        Log("SOCKET engine=%u own=%u code=%d length=%d",
            envelope != nullptr ? envelope->engineId : 0,
            CGameApp::GetGameApp()->GetConnection()->GetId(),
            message != nullptr ? message->header.code : 0,
            message != nullptr ? message->bodyLength : 0);
        ++m_nSocketMessages;
        return OnSocketMessage(wParam, lParam);
    }

    int m_nSocketMessages = 0;
    ULONGLONG m_reportDeadline = 0;

    CClientChat* m_pChat = nullptr;
    CClientPlayers* m_pPlayers = nullptr;
    CClientTable* m_pTable = nullptr;
    CAdvertView* m_pAdvert = nullptr;

    DECLARE_MESSAGE_MAP(CClientFrame)
};

// Entries here are found before those of the base class, so a handler that still needs the base
// behaviour has to call it itself, as OnTimer() and OnSocketMessageLogged() do.
BEGIN_MESSAGE_MAP(CClientFrame, CGameFrameWnd)
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEnteredMessage)
ON_MESSAGE(WM_TEST_PUSH, OnPush)
ON_MESSAGE(WM_SOCKET_MESSAGE, OnSocketMessageLogged)
ON_WM_TIMER()
END_MESSAGE_MAP()

class CFrameTestApp : public CGameApp
{
public:
    CFrameTestApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
    }

    BOOL InitInstance() override
    {
        if (!CGameApp::InitInstance())
        {
            Log("START_FAILED");
            return FALSE;
        }
        auto* frame = new CClientFrame;
        if (!frame->Create(nullptr, GetGameTitle(), WS_OVERLAPPEDWINDOW, RECT{20, 20, 800, 620}))
        {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        if (!frame->MakePanes())
            return FALSE;
        // Sent once all four panes exist, so each pane's first update can count on the others.
        frame->SendMessageToDescendants(WM_CLASSLIB_INITIAL_UPDATE, 0, 0, TRUE);
        // Comes after the panes are made: once the handle is known, messages may arrive, and
        // OnTableEnteredMessage() uses the advert pane without a null check.
        AnnounceFrame(frame->GetSafeHwnd());
        frame->ShowWindow(SW_SHOW);
        Log("FRAME_ANNOUNCED");
        return TRUE;
    }

    CGameClient* GetConnection() override { return &m_client; }
    CGameNotifyDispatcher* GetNotify() override { return &m_notify; }
    // Only logs the id, so the test can check which sound was asked for without playing it.
    void PlaySound(UINT id, DWORD) override { Log("SOUND %u", id); }

protected:
    // Answers "no" without opening a box, which would block a run that nobody attends.
    int ShowMessage(const char* text, UINT type) override
    {
        Log("MESSAGE type=%u text=%s", type, text);
        return IDNO;
    }

private:
    CGameClient m_client;
    CGameNotifyDispatcher m_notify;
};
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return test_client::RunWithLog<CFrameTestApp>(instance, commandLine);
}
