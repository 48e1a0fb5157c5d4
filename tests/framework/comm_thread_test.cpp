// The communication thread and its wait dialog: notifications passed on or freed, wait texts
// shown and hidden on time, the skin's picture and colours, and a dialog that keeps answering
// while the user-interface thread waits for a reply from the protocol peer.
#include "core/msg_socket.h"
#include "editions/edition.h"
#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_messages.h"
#include "resources/resource_ids.h"
#include "tests/core/socket_test_support.h"
#include "tests/framework/screen_capture.h"
#include "tests/framework/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

namespace
{
class CThreadApp : public CGameApp
{
public:
    CThreadApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
    }
    CGameClient* GetConnection() override { return &m_client; }
    CGameClient m_client;
};

std::string DialogText(HWND dialog)
{
    char text[256] = {};
    ::GetDlgItemTextA(dialog, IDC_WAIT_TEXT, text, sizeof(text));
    return text;
}

void PostNotification(CGameCommThread& thread, int32_t code)
{
    auto* envelope = new MsgEnvelope{};
    auto* message = new SocketMsg{};
    message->header.code = code;
    message->bodyLength = 4;
    message->body = new uint8_t[4]{1, 2, 3, 4};
    ASSERT_TRUE(thread.PostThreadMessage(WM_SOCKET_MESSAGE, reinterpret_cast<WPARAM>(envelope),
                                         reinterpret_cast<LPARAM>(message)));
}

class CFrame : public CWnd
{
public:
    std::atomic<int> m_received{0};

private:
    LRESULT OnSocketMessage(WPARAM wParam, LPARAM lParam)
    {
        DeleteSocketRecords(reinterpret_cast<MsgEnvelope*>(wParam),
                            reinterpret_cast<SocketMsg*>(lParam));
        ++m_received;
        return 0;
    }
    DECLARE_MESSAGE_MAP(CFrame)
};
BEGIN_MESSAGE_MAP(CFrame, CWnd)
ON_MESSAGE(WM_SOCKET_MESSAGE, OnSocketMessage)
END_MESSAGE_MAP()

class CommThread : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.StartCommThread());
        ASSERT_NE(m_app.GetCommThread(), nullptr);
        ASSERT_TRUE(WaitUntil([this] { return Dialog() != nullptr; }));
    }
    void TearDown() override
    {
        m_app.StopCommThread();
        EXPECT_EQ(m_app.GetCommThread(), nullptr);
    }
    HWND Dialog() { return m_app.GetCommThread()->GetWaitDialogWindow(); }

    CThreadApp m_app;
};

TEST_F(CommThread, NotificationsGoToTheAnnouncedFrameOrAreFreed)
{
    CGameCommThread& thread = *m_app.GetCommThread();
    PostNotification(thread, 5000);
    ASSERT_TRUE(WaitUntil([&] { return thread.GetDroppedCount() == 1; }));

    CFrame frame;
    ASSERT_TRUE(
        frame.CreateEx(0, CWnd::DefaultClassName(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    m_app.AnnounceFrame(frame.GetSafeHwnd());
    PostNotification(thread, 5001);
    ASSERT_TRUE(WaitUntil([&] { return frame.m_received == 1; }));
    EXPECT_EQ(thread.GetDroppedCount(), 1);

    // A frame that is gone cannot take it: freed.
    frame.DestroyWindow();
    PostNotification(thread, 5002);
    ASSERT_TRUE(WaitUntil([&] { return thread.GetDroppedCount() == 2; }));
}

TEST_F(CommThread, WaitTextsShowHideAndHideThemselves)
{
    m_app.ShowWaitText("第一", TRUE);
    ASSERT_TRUE(
        WaitUntil([&] { return ::IsWindowVisible(Dialog()) && DialogText(Dialog()) == "第一"; }));
    m_app.ShowWaitText(nullptr, FALSE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(Dialog()); }));

    ASSERT_TRUE(m_app.ShowWaitTextFor("第二", 1));
    ASSERT_TRUE(
        WaitUntil([&] { return ::IsWindowVisible(Dialog()) && DialogText(Dialog()) == "第二"; }));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(Dialog()); }));

    // Hiding cancels a pending auto-hide, and so does every text shown after it.
    ASSERT_TRUE(m_app.ShowWaitTextFor("第三", 30));
    m_app.ShowWaitText("第四", TRUE);
    ASSERT_TRUE(WaitUntil([&] { return DialogText(Dialog()) == "第四"; }));
    auto* dialog = static_cast<CGameWaitDlg*>(CWnd::FromHandlePermanent(Dialog()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetAutoHideTimer(), 0u);
    ASSERT_TRUE(m_app.ShowWaitTextFor("第五", 30));
    ASSERT_TRUE(WaitUntil([&] { return DialogText(Dialog()) == "第五"; }));
    EXPECT_NE(dialog->GetAutoHideTimer(), 0u);
    m_app.ShowWaitText(nullptr, FALSE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(Dialog()); }));
    EXPECT_EQ(dialog->GetAutoHideTimer(), 0u);
}

TEST_F(CommThread, SkinPictureAndColours)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    std::string skinDir =
        std::string(folder) + "wait_skin_" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(skinDir.c_str(), nullptr);
    std::string skin = skinDir + "skin.ini";
    // A 2 x 2 bitmap file.
    {
        const uint8_t file[] = {'B', 'M', 70,  0, 0,  0, 0,   0, 0, 0, 54, 0,   0,   0,   40,
                                0,   0,   0,   2, 0,  0, 0,   2, 0, 0, 0,  1,   0,   24,  0,
                                0,   0,   0,   0, 16, 0, 0,   0, 0, 0, 0,  0,   0,   0,   0,
                                0,   0,   0,   0, 0,  0, 0,   0, 0, 0, 0,  255, 255, 255, 255,
                                0,   0,   255, 0, 0,  0, 255, 0, 0, 0, 0,  0};
        std::ofstream out(skinDir + "comm.bmp", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file), sizeof(file));
    }
    auto send = [&](const std::string& path)
    {
        char* text = new char[260]();
        std::strncpy(text, path.c_str(), 259);
        ::SendMessageA(Dialog(), WM_GAME_SKIN, reinterpret_cast<WPARAM>(text), 0);
    };
    auto* dialog = static_cast<CGameWaitDlg*>(CWnd::FromHandlePermanent(Dialog()));
    ASSERT_NE(dialog, nullptr);
    send(skin);
    EXPECT_FALSE(dialog->HasBackground());
    EXPECT_EQ(dialog->GetBarForeground(), 1721902u);
    EXPECT_EQ(dialog->GetBarBackground(), 4363379u);

    ::WritePrivateProfileStringA("BitmapResource", "CommDlgBK", "comm.bmp", skin.c_str());
    ::WritePrivateProfileStringA("CommColors", "WaitBarfg", "10 20 30", skin.c_str());
    ::WritePrivateProfileStringA("CommColors", "WaitBarbg", "200 210 220", skin.c_str());
    send(skin);
    EXPECT_TRUE(dialog->HasBackground());
    EXPECT_EQ(dialog->GetSkinFile(), skin);
    EXPECT_EQ(dialog->GetBarForeground(), RGB(10, 20, 30));
    EXPECT_EQ(dialog->GetBarBackground(), RGB(200, 210, 220));
    send("");
    ::DeleteFileA(skin.c_str());
    ::DeleteFileA((skinDir + "comm.bmp").c_str());
    ::RemoveDirectoryA(skinDir.c_str());
}

TEST_F(CommThread, DialogAnswersWhileTheUserInterfaceThreadWaitsForAReply)
{
    int port = 0;
    std::ifstream("../core/wire_peer.port") >> port;
    ASSERT_NE(port, 0) << "wire_peer.port is missing";
    CSocketStartup sockets;
    ASSERT_TRUE(RegisterSocketWindowClass());
    struct CPeerClient : CGameClient
    {
        bool LoadWireKey(uint8_t (&key)[16]) override
        {
            std::memcpy(key, kPeerKey, 16);
            return true;
        }
    } client;
    ASSERT_EQ(client.Initialize(), 1);
    ASSERT_EQ(client.Connect("", "127.0.0.1", port, nullptr), 1);

    m_app.ShowWaitText("正在等待服务器的回答......", TRUE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(Dialog()); }));
    std::atomic<bool> waiting{true};
    std::atomic<int> answers{0};
    HWND dialog = Dialog();
    auto* wait = static_cast<CGameWaitDlg*>(CWnd::FromHandlePermanent(dialog));
    std::atomic<int> barChanges{0};
    std::thread watcher(
        [&]
        {
            COLORREF last = wait->GetWaitBar().GetBandColor(0);
            while (waiting)
            {
                DWORD_PTR result = 0;
                if (::SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &result))
                    ++answers;
                COLORREF now = wait->GetWaitBar().GetBandColor(0);
                if (now != last)
                    ++barChanges;
                last = now;
                ::Sleep(50);
            }
        });
    // The peer answers code 129 after the given milliseconds.
    std::string text;
    int32_t length = 4;
    int32_t result = 0;
    std::vector<uint8_t> reply;
    const std::vector<uint8_t> body = Words({1500});
    EXPECT_EQ(client.Request(text, 129, length, body.data(), result, &reply, true), 1);
    waiting = false;
    watcher.join();
    EXPECT_GT(answers.load(), 3);
    EXPECT_GT(barChanges.load(), 0);
    EXPECT_TRUE(
        SaveWindowPicture(dialog, std::string("wait_dialog_") + edition::kGameCode + ".png"));
    m_app.ShowWaitText(nullptr, FALSE);
    client.Disconnect();
    UnregisterSocketWindowClass();
}

TEST(CommThreadLifetime, StoppedThreadTakesNoTexts)
{
    CThreadApp app;
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(app.StartCommThread());
        app.ShowWaitText("文字", TRUE);
        app.StopCommThread();
        EXPECT_EQ(app.GetCommThread(), nullptr);
    }
    EXPECT_FALSE(app.ShowWaitTextFor("文字", 3));
    app.StopCommThread();
}
} // namespace
