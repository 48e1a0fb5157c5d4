// The application object under Wine: options in the settings file, the sound gate, the enter
// buffer, the main window, the centred message box, controls for players only and the masked
// draw.
#include "main_app_test_support.h"

#include "framework/game_frame_wnd.h"
#include "platform/classlib/gdi.h"
#include "table_test_support.h"
#include "tests/framework/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
// Binary mode keeps the line ends as stored. A file that can't be opened gives an empty string, so
// a caller's search for a line then fails.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A leftover WM_QUIT would end the next message loop early, such as the one inside a
        // message box.
        DrainThreadQueue();
        m_file = TestFilePath("main_app_options.ini");
        ::DeleteFileA(m_file.c_str());
        // Must be set before settings are loaded or saved, because the test application returns
        // this path from GetOptionsFile.
        m_app.m_optionsFile = m_file;
    }
    void TearDown() override { ::DeleteFileA(m_file.c_str()); }

    std::string m_file;
    CTestMainApp m_app;
};

TEST_F(MainApp, EditionValuesAndMembers)
{
    EXPECT_STREQ(m_app.GetGameCode(), kSix ? "vomb" : "Tazu");
    EXPECT_EQ(m_app.GetDefaultPort(), kSix ? 21260 : 22260);
    EXPECT_EQ(m_app.GetOwnMajorVersion(), kSix ? 6 : 1);
    EXPECT_EQ(m_app.GetOwnMinorVersion(), 0);
    EXPECT_EQ(CMainApp::GetMainApp(), &m_app);
    EXPECT_EQ(m_app.GetSkin(), &m_app.GetTableSkin());
    EXPECT_EQ(m_app.GetConnection(), &m_app.GetTableConnection());
    EXPECT_NE(m_app.GetNotify(), nullptr);
    EXPECT_EQ(m_app.GetEnterValue(), 0);
    const GameOptions& options = m_app.GetOptions();
    // Or-ing the fields gives 0 only if every one is 0. Nothing has been loaded yet, so
    // bankerColor is still 0 here and not the 16512 that LoadSettings gives.
    EXPECT_EQ(options.silence | options.silenceForPass | options.bankerColor |
                  options.rejectKanPaiAsk | options.sortFlag | options.selectSame,
              0);
}

// The enter buffer is the state's own record and not a copy, so bytes written there change the
// table state directly. The capacity pointer may be null.
TEST_F(MainApp, EnterDataIsTheGameStateRecord)
{
    size_t capacity = 0;
    uint8_t* buffer = m_app.GetEnterData(&capacity);
    EXPECT_EQ(capacity, kStateSize);
    EXPECT_EQ(buffer, reinterpret_cast<uint8_t*>(&m_app.GetTableState().GetRecord()));
    EXPECT_EQ(m_app.GetEnterData(nullptr), buffer);
}

TEST_F(MainApp, MissingFileGivesDefaultsAndTheWriteCreatesIt)
{
    // A stale value shows that loading resets an option whose key is missing instead of leaving it
    // alone.
    m_app.GetOptions().silence = 9;
    m_app.LoadSettings();
    EXPECT_EQ(m_app.GetOptions().bankerColor, 16512);
    EXPECT_EQ(m_app.GetOptions().silence, 0);
    m_app.SaveSettings();
    const std::string text = ReadFile(m_file);
    for (const char* line : {"[GAMESET]", "BankerColor=16512", "Silence=0", "SilenceForPass=0",
                             "RejectKanPaiAsk=0", "SortFlag=0", "SelectSame=0"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST_F(MainApp, OptionsRoundTripThroughTheFile)
{
    // Only three keys are written, so selectSame also checks that a key missing from an existing
    // file reads as 0.
    ASSERT_TRUE(::WritePrivateProfileStringA("GAMESET", "Silence", "1", m_file.c_str()));
    ASSERT_TRUE(::WritePrivateProfileStringA("GAMESET", "SortFlag", "2", m_file.c_str()));
    ASSERT_TRUE(::WritePrivateProfileStringA("GAMESET", "BankerColor", "255", m_file.c_str()));
    m_app.LoadSettings();
    EXPECT_EQ(m_app.GetOptions().silence, 1);
    EXPECT_EQ(m_app.GetOptions().sortFlag, 2);
    EXPECT_EQ(m_app.GetOptions().bankerColor, 255);
    EXPECT_EQ(m_app.GetOptions().selectSame, 0);

    m_app.GetOptions().selectSame = 1;
    // A negative number has to survive being written as text and read back.
    m_app.GetOptions().rejectKanPaiAsk = -3;
    m_app.SaveSettings();
    // A second application object starts with empty options, so its values can only have come from
    // the file.
    CTestMainApp second;
    second.m_optionsFile = m_file;
    second.LoadSettings();
    EXPECT_EQ(second.GetOptions().selectSame, 1);
    EXPECT_EQ(second.GetOptions().rejectKanPaiAsk, -3);
    EXPECT_EQ(second.GetOptions().silence, 1);
    EXPECT_EQ(second.GetOptions().bankerColor, 255);
}

TEST_F(MainApp, FailedStartStillWritesTheOptions)
{
    // Too few fields: the lobby question (answered No) ends the start-up.
    m_app.m_commandLine = "1|127.0.0.1|2|0|0|100|3|2";
    EXPECT_FALSE(m_app.InitInstance());
    EXPECT_EQ(m_app.m_questions, 1);
    // The options were 0 before the call, so 16512 shows that InitInstance loads the settings
    // before it gives up.
    EXPECT_EQ(m_app.GetOptions().bankerColor, 16512);
    // ExitInstance saves the options even though InitInstance returned FALSE.
    m_app.ExitInstance();
    EXPECT_NE(ReadFile(m_file).find("BankerColor=16512"), std::string::npos);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST_F(MainApp, SoundsPassTheGate)
{
    m_app.PlaySound(29012, 1);
    m_app.PlaySound(2012, 1);
    m_app.GetOptions().silenceForPass = 1;
    m_app.PlaySound(2012, 1);
    m_app.PlaySound(2013, 5);
    m_app.GetOptions().silence = 1;
    m_app.PlaySound(29012, 1);
    m_app.PlaySound(2000, 1);
    // Three of the six calls get through, flags unchanged. With silenceForPass set, 2012 is held
    // back but 2013 still plays; with silence set, both 29012 and 2000 are held back.
    const std::vector<std::pair<UINT, DWORD>> expected = {{29012, 1}, {2012, 1}, {2013, 5}};
    EXPECT_EQ(m_app.m_sounds, expected);
}

TEST_F(MainApp, MainWindowIsMaximisedNotTopmostWithTheTitle)
{
    ASSERT_TRUE(m_app.ReadHallCommandLineFrom("1|127.0.0.1|2|0|0|100|3|2|0|0|测试桌|0"));
    // Attaching comes before the window is made, so that the window is created with this object as
    // the thread's application.
    m_app.AttachThread();
    const BOOL created = m_app.CreateMainWindow();
    // A failing ASSERT leaves the test at once, so the thread has to be detached before the result
    // is checked.
    if (!created)
        m_app.DetachThread();
    ASSERT_TRUE(created);
    CGameFrameWnd* frame = m_app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const HWND hwnd = frame->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_TRUE(::IsZoomed(hwnd));
    EXPECT_EQ(::GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    char caption[64] = {};
    ::GetWindowTextA(hwnd, caption, sizeof(caption));
    EXPECT_STREQ(caption, "测试桌");
    // The frame class used here has no game panes and m_pTableView is null, so there is no table
    // view to find.
    EXPECT_EQ(m_app.GetFrameTableView(), nullptr);
    EXPECT_EQ(m_app.IsGameRunning(), 0);
    ::DestroyWindow(hwnd);
    EXPECT_FALSE(::IsWindow(hwnd));
    // Destroying the window also clears the application's pointer to it.
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    m_app.DetachThread();
}

TEST_F(MainApp, GameRunsWhileTheTurnClockRuns)
{
    CTestHost host;
    // Stands in for the main frame's pane, since GetFrameTableView prefers this pointer when it is
    // set.
    m_app.m_pTableView = host.m_view.get();
    EXPECT_EQ(m_app.IsGameRunning(), 0);
    host.m_view->StartTurnClock();
    EXPECT_NE(m_app.IsGameRunning(), 0);
    host.m_view->StopTurnClock();
    EXPECT_EQ(m_app.IsGameRunning(), 0);
    const SIZE size = host.ViewSize();
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(m_app.GetTableState().GetViewWidth(), size.cx);
    EXPECT_EQ(m_app.GetTableState().GetViewHeight(), size.cy);
    // The host dies at the end of this body, before the fixture's application, so the pointer must
    // not outlive it.
    m_app.m_pTableView = nullptr;
}

// Filled by WatchBox while the message box is open and read by the test once the box has closed.
struct BoxSeen
{
    bool found = false;
    bool moved = false;
    RECT rect{};
    POINT target{};
    int textLength = 0;
};
// A timer callback gets no pointer of the caller's own, so the test and WatchBox share these
// globals. Both run on the same thread, so no lock is needed.
BoxSeen g_box;
ULONGLONG g_boxDeadline = 0;
SIZE g_viewSize{};

// Message boxes have the dialog class "#32770"; the caption tells this box from other dialogs of
// the thread. The handle goes out through param, which stays null if nothing matches, and FALSE
// ends the enumeration.
BOOL CALLBACK FindCentredBox(HWND window, LPARAM param)
{
    char name[16] = {};
    char caption[16] = {};
    ::GetClassNameA(window, name, sizeof(name));
    ::GetWindowTextA(window, caption, sizeof(caption));
    if (std::strcmp(name, "#32770") != 0 || std::strcmp(caption, "居中") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

// The box's text sits in a Static child. Taking the longest passes over a Static with no text,
// such as an icon's.
BOOL CALLBACK LongestStatic(HWND window, LPARAM param)
{
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof(name));
    if (::_stricmp(name, "Static") == 0)
    {
        int& longest = *reinterpret_cast<int*>(param);
        longest = std::max(longest, ::GetWindowTextLengthA(window));
    }
    return TRUE;
}

// Polls in the box's own loop until it has moved to the middle of the test's table pane (or
// the deadline passed), then closes it.
void CALLBACK WatchBox(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindCentredBox, reinterpret_cast<LPARAM>(&box));
    // The timer can fire before the box exists; it keeps running and tries again on the next tick.
    if (box == nullptr)
        return;
    RECT rect{};
    ::GetWindowRect(box, &rect);
    // The box's size depends on its text, so the expected corner is worked out from the measured
    // rectangle.
    const BoxOrigin origin = CentredBoxOrigin(g_viewSize.cx, g_viewSize.cy, rect.right - rect.left,
                                              rect.bottom - rect.top);
    const bool moved = rect.left == origin.x && rect.top == origin.y;
    // After the deadline an unmoved box is recorded and closed as well, so the test fails instead
    // of hanging.
    if (!moved && ::GetTickCount64() < g_boxDeadline)
        return;
    ::KillTimer(nullptr, id);
    g_box.found = true;
    g_box.moved = moved;
    g_box.rect = rect;
    g_box.target = {origin.x, origin.y};
    ::EnumChildWindows(box, &LongestStatic, reinterpret_cast<LPARAM>(&g_box.textLength));
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(MainApp, CentredMessageBoxMovesToTheTableViewsMiddle)
{
    CTestHost host;
    m_app.m_pTableView = host.m_view.get();
    g_viewSize = host.ViewSize();
    std::string longText;
    // Adds 8 characters 250 times, giving exactly 2000.
    while (longText.size() < 2000)
        longText += "abcdefg ";
    for (const std::string& text : {std::string("短文"), longText})
    {
        // Cleared for each text, so the first box's result can't pass for the second's.
        g_box = {};
        g_boxDeadline = ::GetTickCount64() + kWaitDeadlineMs;
        // With no window given, the timer's message goes to the thread's queue, and the box's own
        // modal loop dispatches it while CenteredMessageBox is blocking.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &WatchBox);
        const int result =
            m_app.CenteredMessageBox(host.GetSafeHwnd(), text.c_str(), "居中", MB_OKCANCEL);
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(result, IDOK);
        ASSERT_TRUE(g_box.found);
        EXPECT_TRUE(g_box.moved) << g_box.rect.left << "," << g_box.rect.top << " not "
                                 << g_box.target.x << "," << g_box.target.y;
        // The shown text is cut at 1023 bytes: the 2000-byte text gives 1023, the short one its
        // full length.
        EXPECT_EQ(g_box.textLength, static_cast<int>(std::min<size_t>(text.size(), 1023)));
    }
    m_app.m_pTableView = nullptr;
}

TEST_F(MainApp, LookerOnNeverSeesAPlayersControl)
{
    CTestHost host;
    struct Case
    {
        bool looker;
        BOOL show;
        bool visible;
    };
    const Case cases[] = {
        {false, TRUE, true}, {false, FALSE, false}, {true, TRUE, false}, {true, FALSE, false}};
    for (const Case& c : cases)
    {
        // The ninth field makes the user a looker-on. The button is then put in the opposite of
        // the expected state, so the check passes only if ShowForPlayers really changes it.
        ASSERT_TRUE(m_app.ReadHallCommandLineFrom(c.looker ? "1|h|2|0|0|100|3|2|1"
                                                           : "1|h|2|0|0|100|3|2|0"));
        ::ShowWindow(host.m_button.GetSafeHwnd(), c.visible ? SW_HIDE : SW_SHOW);
        m_app.ShowForPlayers(&host.m_button, c.show);
        EXPECT_EQ(::IsWindowVisible(host.m_button.GetSafeHwnd()) != FALSE, c.visible)
            << "looker " << c.looker << " show " << c.show;
        EXPECT_EQ(::IsWindowEnabled(host.m_button.GetSafeHwnd()) != FALSE, c.visible);
    }
    // A null control must be accepted without effect.
    m_app.ShowForPlayers(nullptr, TRUE);
}

TEST_F(MainApp, MaskedBitmapDrawsThroughTheMask)
{
    constexpr int kSize = 8;
    constexpr uint32_t kRed = 0x00FF0000;
    constexpr uint32_t kBlue = 0x000000FF;
    CBitmap target;
    CBitmap picture;
    void* targetBits = nullptr;
    void* pictureBits = nullptr;
    ASSERT_TRUE(target.CreateDibSection(kSize * 2, kSize * 2, &targetBits));
    ASSERT_TRUE(picture.CreateDibSection(kSize, kSize, &pictureBits));
    std::fill_n(static_cast<uint32_t*>(targetBits), kSize * kSize * 4, kBlue);
    std::fill_n(static_cast<uint32_t*>(pictureBits), kSize * kSize, kRed);
    // Black (take the picture) on the left half, white (keep the target) on the right.
    std::vector<uint8_t> maskRows(2 * kSize, 0);
    // CreateBitmap wants rows padded to 16 bits, so 8 pixels take two bytes. The highest bit is
    // the leftmost pixel, so 0x0F is four black pixels, then four white.
    for (int y = 0; y < kSize; ++y)
        maskRows[2 * y] = 0x0F;
    CBitmap mask(::CreateBitmap(kSize, kSize, 1, 1, maskRows.data()));
    ASSERT_NE(mask.GetHandle(), nullptr);

    auto draw = [&](int x, int y, int width, int height)
    {
        std::fill_n(static_cast<uint32_t*>(targetBits), kSize * kSize * 4, kBlue);
        CMemDC dc;
        dc.SelectObject(target);
        // GDI may batch its calls, so the flush after this one is needed before the pixels are
        // read straight from memory.
        m_app.DrawMaskedBitmap(dc, picture.GetHandle(), mask.GetHandle(), x, y, width, height);
        ::GdiFlush();
    };
    auto at = [&](int x, int y) { return static_cast<uint32_t*>(targetBits)[y * kSize * 2 + x]; };

    // Zero width and height mean the picture's own size. The 8 by 8 picture covers 4 to 11 both
    // ways: columns 4 to 7 turn red, 8 to 11 stay blue under the white mask.
    draw(4, 4, 0, 0);
    EXPECT_EQ(at(4, 4), kRed);
    EXPECT_EQ(at(7, 11), kRed);
    EXPECT_EQ(at(8, 4), kBlue);
    EXPECT_EQ(at(11, 11), kBlue);
    EXPECT_EQ(at(3, 4), kBlue);
    EXPECT_EQ(at(4, 12), kBlue);

    // A given size cuts the picture and doesn't scale it. Squeezing the mask from 8 columns to 2
    // would leave column 1 white, and so blue.
    draw(0, 0, 2, 3);
    EXPECT_EQ(at(1, 2), kRed);
    EXPECT_EQ(at(2, 2), kBlue);
    EXPECT_EQ(at(1, 3), kBlue);
}

TEST_F(MainApp, CutFileNameFindsTheProgramFolder)
{
    char path[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    char folder[MAX_PATH] = {};
    // Returns the index of the last backslash and keeps that backslash in the folder:
    // "C:\dir\a.exe" would give 6 and "C:\dir\".
    const int position = CMainApp::CutFileName(path, folder);
    ASSERT_GT(position, 0);
    EXPECT_EQ(folder[position], '\\');
    EXPECT_EQ(folder[position + 1], '\0');
    EXPECT_EQ(m_app.GetExeDir(), folder);
}
} // namespace
