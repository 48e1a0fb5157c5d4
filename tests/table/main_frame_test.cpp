// The game's main frame made by the application object in this process: the splitters with
// every pane in its cell, the dialog bar, the operate pane's buttons and the spare command.
// A picture of the window per edition goes to build/screenshots/: without a window manager
// the display keeps the maximised window at its first size, and the picture shows that part.
#include "main_app_test_support.h"

#include "controls/chat_rich_edit.h"
#include "editions/edition.h"
#include "framework/advert_view.h"
#include "framework/game_table_view.h"
#include "table/chat_view.h"
#include "table/main_frame.h"
#include "table/operate_view.h"
#include "table/pane_layout.h"
#include "table/player_view.h"
#include "tests/framework/screen_capture.h"

#include <gtest/gtest.h>

namespace
{
// A pane the splitter framed reaches one pixel past its cell on every side.
bool FillsCell(int extent, int cell)
{
    return extent == cell || extent == cell + 2;
}

SIZE WindowSize(CWnd* window)
{
    RECT rect{};
    ::GetWindowRect(window->GetSafeHwnd(), &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

class MainFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        // As the framework's start-up does, for the chat pane's control.
        ASSERT_TRUE(LoadRichEdit20());
        m_app.m_optionsFile = TestFilePath("main_frame_options.ini");
        m_app.m_pFrameClass = RUNTIME_CLASS(CMainFrame);
        ASSERT_TRUE(m_app.ReadHallCommandLineFrom("1|127.0.0.1|2|0|0|100|3|2|0|0|测试桌|0"));
        m_app.AttachThread();
        ASSERT_TRUE(m_app.CreateMainWindow());
        m_frame = dynamic_cast<CMainFrame*>(m_app.GetMainFrame());
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            ::DestroyWindow(m_frame->GetSafeHwnd());
        DrainThreadQueue();
        m_app.DetachThread();
        ::DeleteFileA(m_app.m_optionsFile.c_str());
    }

    CTestMainApp m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrame, HoldsEveryPaneInItsCell)
{
    const FramePaneSizes sizes =
        ComputeFramePaneSizes(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                              m_app.IsSmallScreen() != FALSE, edition::kChairs);
    ASSERT_NE(m_frame->GetTableView(), nullptr);
    ASSERT_NE(m_frame->GetOperateView(), nullptr);
    ASSERT_NE(m_frame->GetAdvertView(), nullptr);
    ASSERT_NE(m_frame->GetGamePlayerView(), nullptr);
    ASSERT_NE(m_frame->GetGameChatView(), nullptr) << "the blank pane took the chat pane's place";
    EXPECT_EQ(m_frame->GetChatView(), m_frame->GetGameChatView());
    EXPECT_EQ(m_app.GetFrameTableView(), m_frame->GetTableView());
    EXPECT_NE(m_frame->GetDialogBar()->GetSafeHwnd(), nullptr);

    EXPECT_PRED2(FillsCell, WindowSize(m_frame->GetTableView()).cx, sizes.tableWidth);
    EXPECT_PRED2(FillsCell, WindowSize(m_frame->GetOperateView()).cy, sizes.operateHeight);
    EXPECT_PRED2(FillsCell, WindowSize(m_frame->GetAdvertView()).cy, sizes.advertHeight);
    EXPECT_PRED2(FillsCell, WindowSize(m_frame->GetGamePlayerView()).cy, sizes.playerHeight);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_frame->GetOperateView()->GetButton(i).GetDlgCtrlID(), 1001 + i);
    EXPECT_EQ(m_frame->GetOuterSplitter().GetBarStyle(), CSkinSplitterWnd::kStyleBitmap);

    EXPECT_TRUE(SaveWindowPicture(m_frame->GetSafeHwnd(),
                                  std::string("main_frame_") + edition::kGameCode + ".png"));
}

TEST_F(MainFrame, SpareCommandDoesNothing)
{
    const HWND frame = m_frame->GetSafeHwnd();
    ::SendMessageA(m_frame->GetOperateView()->GetSafeHwnd(), WM_COMMAND,
                   MAKEWPARAM(ID_OPERATE_SPARE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(m_frame->GetOperateView()->GetButton(2).GetSafeHwnd()));
    ::SendMessageA(frame, WM_COMMAND, ID_OPERATE_SPARE, 0);
    DrainThreadQueue();
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_TRUE(::IsWindowVisible(frame));
}
} // namespace
