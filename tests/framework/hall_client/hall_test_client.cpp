// A client built on the framework's start-up and lobby link, for the tests with the stand-in
// lobby: it starts from the lobby's command line, connects, announces its window, takes the
// room record, enters the game, reports to the lobby and ends. What it sees goes to
// "<program>.log" beside it.
#include "editions/edition.h"
#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_messages.h"
#include "framework/hall_link.h"
#include "resources/resource_ids.h"
#include "tests/framework/test_client_main.h"

#include <string>

namespace
{
using test_client::Log;

class CTestFrame;

// Logs two of the lobby's notices, so that the end-to-end test can see that they arrived and were
// decoded.
class CFrameLink : public CHallLink
{
public:
    using CHallLink::CHallLink;

protected:
    void OnHallLookerEnter(const PlayerRecord& record) override
    {
        Log("LOOKER_ENTER user=%d", record.userId);
    }
    void OnPlayerLeftClose(const PlayerLeftInfo& info) override
    {
        Log("PLAYER_LEFT user=%d chair=%d", info.userId, info.chair);
    }
};

class CTestFrame : public CWnd
{
public:
    // The link is made before the window exists, so it starts with a null window; CreateFrame
    // hands it the handle.
    explicit CTestFrame(CGameApp& app) : m_app(app), m_link(app, nullptr) {}

    bool CreateFrame()
    {
        RegisterWindowClass("HallTestFrame");
        if (!CreateEx(0, "HallTestFrame", m_app.GetGameTitle(), WS_OVERLAPPEDWINDOW,
                      RECT{40, 40, 440, 340}, nullptr, 0))
            return false;
        m_link.SetMainWindow(m_hWnd);
        return true;
    }

private:
    // The lobby always hears the default procedure's answer.
    LRESULT OnCopyDataMessage(WPARAM wParam, LPARAM lParam)
    {
        // The link takes in the record before the default procedure answers. The sender's data is
        // valid only while this message is handled.
        m_link.OnCopyData(reinterpret_cast<HWND>(wParam),
                          reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return Default();
    }

    // The client's whole run happens here, in one go: load the portraits, enter the game, report,
    // close. The room record must have been taken in by then, because seat count, chair and
    // portrait are read from it.
    LRESULT OnRoomReady(WPARAM, LPARAM)
    {
        Log("ROOM_READY seats=%d own_chair=%d room=%d", m_app.GetSeatCount(),
            m_app.GetChairOf(m_app.GetUserId()), m_app.GetRoomNo());
        m_app.LoadPortraits();
        Log("PORTRAIT own=%d", m_app.GetPortraitImage(m_app.GetUserId()) >= 0 ? 1 : 0);
        std::string text;
        bool entered = m_app.GetConnection()->EnterGame(text);
        Log("ENTERED ok=%d", entered ? 1 : 0);
        // Must come before DestroyWindow, since the report names this window and the handle is
        // gone afterwards.
        m_app.ReportToHall(m_hWnd);
        DestroyWindow();
        return 0;
    }

    LRESULT OnPlayerDetails(WPARAM wParam, LPARAM)
    {
        const auto* record = reinterpret_cast<const PlayerRecord*>(wParam);
        // The record is optional; user 0 in the log stands for none.
        Log("PLAYER_DETAILS user=%d", record != nullptr ? record->userId : 0);
        return 0;
    }

    LRESULT OnSocketMessage(WPARAM wParam, LPARAM lParam)
    {
        // The window owns the two records once they are posted to it and has to free them, even
        // though it makes no use of them.
        DeleteSocketRecords(reinterpret_cast<MsgEnvelope*>(wParam),
                            reinterpret_cast<SocketMsg*>(lParam));
        return 0;
    }

    LRESULT OnDestroyMessage(WPARAM, LPARAM)
    {
        // The communication thread is stopped before the quit message is posted, so it has ended
        // before the message loop does.
        m_app.StopCommThread();
        ::PostQuitMessage(0);
        return Default();
    }

    CGameApp& m_app;
    CFrameLink m_link;

    DECLARE_MESSAGE_MAP(CTestFrame)
};

BEGIN_MESSAGE_MAP(CTestFrame, CWnd)
ON_MESSAGE(WM_COPYDATA, OnCopyDataMessage)
ON_MESSAGE(WM_GAME_ROOM_READY, OnRoomReady)
ON_MESSAGE(WM_GAME_PLAYER_DETAILS, OnPlayerDetails)
ON_MESSAGE(WM_SOCKET_MESSAGE, OnSocketMessage)
ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
END_MESSAGE_MAP()

class CHallTestApp : public CGameApp
{
public:
    CHallTestApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
    }

    BOOL InitInstance() override
    {
        Log("COMMAND_LINE fields=%s", ::GetCommandLineA());
        // The base class does the start-up from command line to connection. If it fails, no frame
        // is made and none is announced to the lobby.
        if (!CGameApp::InitInstance())
        {
            Log("START_FAILED");
            return FALSE;
        }
        m_frame = std::make_unique<CTestFrame>(*this);
        if (!m_frame->CreateFrame())
            return FALSE;
        m_pMainWnd = m_frame.get();
        // Needs a window that already exists: the lobby sends its records to this handle.
        AnnounceFrame(m_frame->GetSafeHwnd());
        m_frame->ShowWindow(SW_SHOW);
        Log("FRAME_ANNOUNCED");
        return TRUE;
    }

    CGameClient* GetConnection() override { return &m_client; }

protected:
    int ShowMessage(const char* text, UINT type) override
    {
        Log("MESSAGE type=%u text=%s", type, text);
        // Takes the place of a real box, so that the test runs without a user. The buffer starts
        // empty, so an unset variable counts as "no".
        char answer[8] = {};
        ::GetEnvironmentVariableA("HALL_TEST_ANSWER", answer, sizeof(answer));
        return std::string(answer) == "yes" ? IDYES : IDNO;
    }
    // Logs the text the player would see before the base class waits. The dialog belongs to
    // another thread, hence the polling: 100 rounds of 20 ms, about two seconds. The first text,
    // kTextConnecting, is skipped as not yet replaced. Without a communication thread the log line
    // stays empty.
    void WaitShowing(DWORD milliseconds) override
    {
        char text[256] = {};
        if (GetCommThread() != nullptr)
        {
            // The text reaches the dialog through the thread's queue, after the earlier one.
            for (int i = 0; i < 100; ++i)
            {
                ::GetDlgItemTextA(GetCommThread()->GetWaitDialogWindow(), IDC_WAIT_TEXT, text,
                                  sizeof(text));
                if (text[0] != '\0' && std::string(text) != kTextConnecting)
                    break;
                ::Sleep(20);
            }
        }
        Log("WAIT_TEXT %s", text);
        CGameApp::WaitShowing(milliseconds);
    }

private:
    CGameClient m_client;
    // Declared after the client and so destroyed before it. m_pMainWnd is merely a plain pointer
    // to this frame.
    std::unique_ptr<CTestFrame> m_frame;
};
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return test_client::RunWithLog<CHallTestApp>(instance, commandLine);
}
