// The table's dialogs under Wine: the player details, the request to leave and its answer
// popup, the banker bid, the table settings, the advert banner and the worker window. The
// requests go through the real connection into a recording request call.
#include "table_test_support.h"

#include "framework/game_app.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_messages.h"
#include "framework/game_skin_config.h"
#include "framework/system_utilities.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"
#include "table/advert_banner_bar.h"
#include "table/banker_call_dlg.h"
#include "table/exit_answer_dlg.h"
#include "table/player_info_dlg.h"
#include "table/request_exit_dlg.h"
#include "table/table_connection.h"
#include "table/table_settings_dlg.h"
#include "table/worker_wnd.h"
#include "tests/framework/screen_capture.h"
#include "tests/framework/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Runs the dialogs over real windows while everything they send out is caught. CTestApp hands them
// a connection whose Request records and answers locally, and keeps the sounds and chat lines;
// CRecordingWnd stands in for the lobby, the main window and popup owners and keeps their
// messages. The TableDialogs fixture seats the players and loads a game state, which a test may
// replace with LoadState before opening a dialog. Modal dialogs are driven by CModalScript from a
// timer; the others are clicked directly and, where they act later, polled with WaitUntil.
constexpr int32_t kOwnUser = 101;
constexpr int kOwnChair = 1;
constexpr int32_t kRequestCode = 400006; // REQ_ExitRequest
constexpr int32_t kBidCode = 221070;     // REQ_AuctionBanker
constexpr size_t kBidTime = 32;          // game state offsets
constexpr size_t kFlag4000 = 52;
// Start of an array with one 32-bit count per chair. The own chair's count is 4 * kOwnChair
// further on, at 1608 or 1600.
constexpr size_t kExitRequests = kSix ? 1604 : 1596;

struct SentRequest
{
    int32_t code;
    CRecordBytes body;
    bool wait;
};

// A request of the own header (user id at 0, chair at 12) of that code and length.
void ExpectOwnRequest(const SentRequest& sent, int32_t code, size_t length, bool wait)
{
    EXPECT_EQ(sent.code, code);
    EXPECT_EQ(sent.wait, wait);
    // The length must hold before the fields are read. A fatal failure leaves only this helper,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(sent.body.Bytes().size(), length);
    EXPECT_EQ(sent.body.IntAt(0), kOwnUser);
    EXPECT_EQ(sent.body.IntAt(12), kOwnChair);
}

// The real connection with the request call recorded and answered here.
class CRecordingConnection : public CTableConnection
{
public:
    // Takes the place of the network call: the body is copied, because the caller's buffer need
    // not outlive the call, and the answer is m_result with an empty reply.
    int Request(std::string&, int32_t code, int32_t& length, const void* body, int32_t& result,
                std::vector<uint8_t>* reply, bool wait) override
    {
        CRecordBytes bytes(static_cast<size_t>(length));
        if (length > 0)
            std::memcpy(bytes.Bytes().data(), body, static_cast<size_t>(length));
        m_sent.push_back({code, bytes, wait});
        result = m_result;
        length = 0;
        if (reply != nullptr)
            reply->clear();
        // The return value speaks for the call itself. A test that wants a refusal changes
        // m_result, and the call still returns 1.
        return 1;
    }
    std::vector<SentRequest> m_sent;
    int32_t m_result = 10; // RC_OK
};

// Lets a test switch between skinned and plain painting with a flag, without loading a skin.
class CTestSkin : public CGameSkinConfig
{
public:
    BOOL IsLoaded() const override { return m_bLoaded; }
    BOOL m_bLoaded = FALSE;
};

class CTestApp : public CGameApp
{
public:
    CTestApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
    }
    // The app's own members are handed out, so what a dialog sends or asks lands where the test
    // can read or set it.
    CGameClient* GetConnection() override { return &m_connection; }
    CGameSkinConfig* GetSkin() override { return &m_skin; }
    void PlaySound(UINT id, DWORD flags) override { m_sounds.emplace_back(id, flags); }
    void OnChatText(const char* text) override { m_chat.emplace_back(text); }

    CRecordingConnection m_connection;
    CTestSkin m_skin;
    std::vector<std::pair<UINT, DWORD>> m_sounds;
    std::vector<std::string> m_chat;
};

// A window that keeps the messages it is sent or posted, for the lobby, the main window and
// the popups' owner.
class CRecordingWnd : public CWnd
{
public:
    // One pair per lobby message: the main window's handle and the user id to show.
    std::vector<std::pair<WPARAM, LPARAM>> m_hallShows;
    // One pair per popup answer: the requester's user id, and 1 for agreed or 0 for refused.
    std::vector<std::pair<WPARAM, LPARAM>> m_answers;
    int m_closes = 0;

private:
    LRESULT OnShowPlayer(WPARAM wParam, LPARAM lParam)
    {
        m_hallShows.emplace_back(wParam, lParam);
        return 0;
    }
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam)
    {
        m_answers.emplace_back(wParam, lParam);
        return 0;
    }
    // The base class is not called, so a close request is counted and the window stays alive for
    // later checks.
    void OnClose() { ++m_closes; }
    DECLARE_MESSAGE_MAP(CRecordingWnd)
};
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
ON_MESSAGE(WM_HALL_SHOW_PLAYER, OnShowPlayer)
ON_MESSAGE(WM_GAME_EXIT_ANSWER, OnAnswer)
ON_WM_CLOSE()
END_MESSAGE_MAP()

// A picture's file name, per edition.
std::string PictureName(const char* name)
{
    return std::string(name) + (kSix ? "_vomb.png" : "_tazu.png");
}

std::string ItemText(HWND dialog, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// GetWindowRect gives screen coordinates; mapping the rectangle as two points turns them into the
// dialog's client coordinates, in which the tests state places.
RECT ItemRect(HWND dialog, int id)
{
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// A 32-bit memory surface that a window paints into through a message.
class CSurface
{
public:
    // The fill is a colour the painting under test does not use, so an untouched pixel can be told
    // from a painted one.
    CSurface(int width, int height, COLORREF fill) : m_width(width)
    {
        m_bitmap.CreateDibSection(width, height, reinterpret_cast<void**>(&m_bits));
        m_old = ::SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, width, height};
        m_dc.FillSolidRect(all, fill);
    }
    // The former bitmap is selected back so that the DC no longer holds m_bitmap when the members
    // are destroyed.
    ~CSurface() { ::SelectObject(m_dc, m_old); }
    HDC Dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        // GDI may batch drawing, hence the flush before memory is read. Rows of 32-bit pixels have
        // no padding, so row y starts at y * m_width. The memory holds 0xRRGGBB and COLORREF is
        // 0xBBGGRR: 0xC81E28 comes back as RGB(200, 30, 40), which is 0x281EC8.
        const uint32_t p = m_bits[y * m_width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    CBitmap m_bitmap;
    CMemDC m_dc;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
    int m_width;
};

// Runs a dialog modally while the steps run, one a tick of a thread timer, each with the
// dialog's window. A dialog still open long after the last step is ended with -2.
class CModalScript
{
public:
    using Step = std::function<void(HWND)>;
    // Returns the dialog's own result, or -2 if the script ran out without closing it. Only one
    // script can run at a time, because the timer callback finds it through s_current.
    static INT_PTR Run(CDialog& dialog, std::vector<Step> steps)
    {
        // The script lives on this stack frame; s_current is cleared before returning so that a
        // late tick finds nothing.
        CModalScript script{dialog, std::move(steps)};
        s_current = &script;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &CModalScript::Tick);
        const INT_PTR result = dialog.DoModal();
        ::KillTimer(nullptr, timer);
        s_current = nullptr;
        return result;
    }

private:
    CModalScript(CDialog& dialog, std::vector<Step> steps)
        : m_dialog(dialog), m_steps(std::move(steps))
    {
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalScript* script = s_current;
        // A tick before the window exists or after it is gone uses up no step.
        if (script == nullptr || script->m_dialog.GetSafeHwnd() == nullptr)
            return;
        // The index moves on before the step is called, so a tick arriving while a step pumps
        // messages runs the following step and not the same one again.
        if (script->m_next < script->m_steps.size())
            script->m_steps[script->m_next++](script->m_dialog.GetSafeHwnd());
        else if (++script->m_idleTicks > 300)
            script->m_dialog.EndDialog(-2);
    }
    // Static because a timer callback receives no pointer of the caller's.
    static CModalScript* s_current;
    CDialog& m_dialog;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    // Counts only ticks after the last step. The dialog is ended on tick 301, about 9 seconds at
    // 30 ms each, so a failed close shows as a wrong result instead of a hang.
    int m_idleTicks = 0;
};
CModalScript* CModalScript::s_current = nullptr;

// Sends the notification straight to the dialog, whose handler has run when this returns. The
// button itself is not involved, so the command also arrives for a hidden or disabled one.
void Click(HWND dialog, int id)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The lobby's folder of the machine-wide file set to a folder of the test's own, with one
// portrait in it; the file is put back as it was at the end.
class CPortraitFolder
{
public:
    static constexpr int kPortraitId = 555;
    static constexpr COLORREF kPortraitColour = RGB(200, 30, 40);

    // Saves the machine-wide file, then points its ExePath entry at a new folder. The object must
    // exist before a dialog looks for portraits and outlive that use.
    CPortraitFolder()
    {
        m_ini = GetMachineIniPath();
        std::ifstream old(m_ini, std::ios::binary);
        // Remembered apart from the contents, because an empty file has to be put back while an
        // absent one has to be deleted again.
        m_bExisted = old.good();
        if (m_bExisted)
            m_saved.assign(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>());
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        // The process id keeps test processes running side by side out of each other's folders.
        m_folder = std::string(temp) + "dialog_hall_" + std::to_string(::GetCurrentProcessId());
        // From the outside in, because CreateDirectory makes only the last level of a path.
        for (const char* part : {"", "\\Share", "\\Share\\Image", "\\Share\\Image\\portrait"})
            ::CreateDirectoryA((m_folder + part).c_str(), nullptr);
        ::WritePrivateProfileStringA("SYSTEM", "ExePath", (m_folder + "\\lobby.exe").c_str(),
                                     m_ini.c_str());
        m_portrait =
            m_folder + "\\Share\\Image\\portrait\\" + std::to_string(kPortraitId) + "_0.bmp";
        WritePortrait(m_portrait);
    }
    // The all-null profile call flushes the system's cached profile data before the file is
    // restored byte for byte or deleted.
    ~CPortraitFolder()
    {
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_ini.c_str());
        if (m_bExisted)
            std::ofstream(m_ini, std::ios::binary | std::ios::trunc) << m_saved;
        else
            ::DeleteFileA(m_ini.c_str());
        ::DeleteFileA(m_portrait.c_str());
        // From the inside out, after the portrait file is deleted, because RemoveDirectory takes
        // only empty folders.
        for (const char* part : {"\\Share\\Image\\portrait", "\\Share\\Image", "\\Share", ""})
            ::RemoveDirectoryA((m_folder + part).c_str());
    }

private:
    // 32 x 32, 24 bits: the portrait colour with a left half of the mask colour.
    static void WritePortrait(const std::string& path)
    {
        // 54 bytes are the 14-byte file header and the 40-byte info header. A row is 32 * 3 = 96
        // bytes, a multiple of 4, so no row padding is needed and the file has 3126 bytes.
        CRecordBytes file(54 + 32 * 32 * 3);
        file.Text(0, "BM").Int(2, 54 + 32 * 32 * 3).Int(10, 54).Int(14, 40).Int(18, 32);
        // The two 16-bit fields at 26, one plane and 24 bits per pixel, are written as one
        // integer, 0x00180001.
        file.Int(22, 32).Int(26, 1 | 24 << 16);
        // i % 32 is the column, so columns 0 to 15 get the mask colour. All rows are alike, so the
        // bottom-up row order of a bitmap file makes no difference.
        for (int i = 0; i < 32 * 32; ++i)
        {
            const COLORREF c = i % 32 < 16 ? CPlayerInfoDlg::kPortraitMask : kPortraitColour;
            const size_t at = 54 + 3 * static_cast<size_t>(i);
            // A 24-bit bitmap stores blue first, then green, then red.
            file.Bytes()[at] = GetBValue(c);
            file.Bytes()[at + 1] = GetGValue(c);
            file.Bytes()[at + 2] = GetRValue(c);
        }
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.Bytes().data()),
                   static_cast<std::streamsize>(file.Bytes().size()));
    }

    std::string m_ini;
    bool m_bExisted = false;
    std::string m_saved;
    std::string m_folder;
    std::string m_portrait;
};

class TableDialogs : public testing::Test
{
protected:
    // m_state keeps to m_context, which is declared before it and so is constructed first and
    // destroyed last.
    TableDialogs() : m_state(m_context) { m_context.m_nChair = kOwnChair; }

    void SetUp() override
    {
        // Neither window has WS_VISIBLE: they serve as owner and as message targets without
        // appearing on the screen.
        ASSERT_TRUE(m_hall.CreateEx(0, CWnd::DefaultClassName(), "hall", WS_POPUP,
                                    RECT{0, 0, 10, 10}, nullptr, 0));
        ASSERT_TRUE(m_main.CreateEx(0, CWnd::DefaultClassName(), "main", WS_POPUP,
                                    RECT{0, 0, 10, 10}, nullptr, 0));
        m_app.m_pMainWnd = &m_main;
        CHallSession& session = m_app.Session();
        // The command line carries the window handle as 32 bits, which is enough because Windows
        // keeps handles within that range.
        session.CommandLine().hallWindow =
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hall.GetSafeHwnd()));
        session.CommandLine().userId = kOwnUser;
        session.CommandLine().chairNo = kOwnChair;
        session.CommandLine().roomId = 7;
        session.CommandLine().tableNo = 3;
        // Chair n holds user 100 + n, named "p" and n. The own chair 1 is therefore user 101,
        // "p1", and user 103 is found as "p3".
        std::vector<PlayerFields> seats;
        for (int chair = 0; chair < kChairs; ++chair)
            seats.push_back(Player(100 + chair, chair, 0, "p" + std::to_string(chair)));
        const std::vector<uint8_t> room = RoomBytes(kChairs, 0, seats, {});
        ASSERT_EQ(session.SetRoomData(room.data(), room.size()), RoomDataCheck::Ok);
        LoadState(0, 0, 0);
    }
    void TearDown() override
    {
        // Cleared first, so the app does not point at a window that is being destroyed.
        m_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_hall.DestroyWindow();
    }

    // The game state as the server sends it: the own chair's requests, the flag, the bid time.
    void LoadState(int32_t ownRequests, int32_t flag4000, int32_t bidTime)
    {
        // The whole record is replaced, so a count raised by an earlier dialog is gone after this
        // call.
        CBytes bytes(kStateSize);
        bytes.Int(kExitRequests + 4 * kOwnChair, ownRequests).Int(kFlag4000, flag4000);
        bytes.Int(kBidTime, bidTime);
        ASSERT_TRUE(m_state.LoadTableStatus(bytes.Get().data(), bytes.Get().size()));
    }
    // Reads the count from the raw record at the offset LoadState writes, so the test checks the
    // stored bytes and not an accessor.
    int32_t OwnRequests() const
    {
        CRecordBytes bytes(kStateSize);
        std::memcpy(bytes.Bytes().data(), &m_state.GetRecord(), kStateSize);
        return bytes.IntAt(kExitRequests + 4 * kOwnChair);
    }
    std::vector<SentRequest>& Sent() { return m_app.m_connection.m_sent; }

    CTestApp m_app;
    CRecordingWnd m_hall;
    CRecordingWnd m_main;
    CTestContext m_context;
    CTableState m_state;
};

// Player details.

PlayerRecord DetailsRecord()
{
    // The fields are set by byte offset, so the tests using it also pin the record layout that the
    // dialog reads.
    CRecordBytes bytes(320);
    bytes.Int(0, 104).Text(20, "张三").Text(52, "小张").Int(72, 987654).Int(80, 5000);
    bytes.Text(88, "高手").Int(104, 321).Int(108, 12).Int(112, 2).Int(116, 40);
    bytes.Int(120, 3).Int(124, 1).Int(128, 0).Int(160, 1).Text(192, "p2");
    PlayerRecord record;
    std::memcpy(&record, bytes.Bytes().data(), sizeof record);
    return record;
}

TEST_F(TableDialogs, PlayerDetailsShowTheRecordOverTheDefaultPortrait)
{
    // A lobby folder of the test's own: other tests leave the machine-wide file naming one
    // with portraits.
    CPortraitFolder folder;
    // The window owns this object and deletes it when destroyed, so it is neither deleted here nor
    // used after DestroyWindow.
    auto* dialog = new CPlayerInfoDlg;
    ASSERT_TRUE(dialog->Create(&m_main));
    const HWND window = dialog->GetSafeHwnd();
    EXPECT_FALSE(::IsWindowVisible(window));
    dialog->SetPlayer(DetailsRecord());
    EXPECT_EQ(dialog->GetRecord().userId, 104);
    EXPECT_EQ(ItemText(window, IDC_INFO_NAME), "张三");
    EXPECT_EQ(ItemText(window, IDC_INFO_NICKNAME), "小张");
    EXPECT_EQ(ItemText(window, IDC_INFO_WEALTH), "副经理");
    EXPECT_EQ(ItemText(window, IDC_INFO_SILVER), "5000两");
    EXPECT_EQ(ItemText(window, IDC_INFO_DROP_RATE), "50.00%");
    EXPECT_EQ(ItemText(window, IDC_INFO_WIN_RATE), "75.00%");
    EXPECT_EQ(ItemText(window, IDC_INFO_FRIEND), "是");
    EXPECT_EQ(ItemText(window, IDC_INFO_WATCHING), "p2");
    // No portrait file of that id: the program's default portrait is image 0, alone.
    EXPECT_TRUE(dialog->ShowsDefaultPortrait());
    EXPECT_EQ(dialog->GetImages().GetImageCount(), 1);
    // Showing a player again has to replace the portrait: the image count stays 1 and does not
    // grow.
    dialog->SetPlayer(DetailsRecord());
    EXPECT_EQ(dialog->GetImages().GetImageCount(), 1);

    // The background is white with the portrait at (10, 4).
    const RECT client = dialog->GetClientRect();
    // Magenta, so that white pixels prove the background was painted.
    CSurface surface(client.right, client.bottom, RGB(255, 0, 255));
    EXPECT_TRUE(::SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0));
    EXPECT_EQ(surface.Pixel(2, client.bottom - 2), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(9, 4), RGB(255, 255, 255));
    // The picture's content is not assumed: one pixel other than white in the 32 x 32 area from
    // (10, 4) is enough, while (9, 4) just left of it must be white.
    bool portrait = false;
    for (int y = 4; y < 36 && !portrait; ++y)
        for (int x = 10; x < 42 && !portrait; ++x)
            portrait = surface.Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_TRUE(portrait);

    ::SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    EXPECT_TRUE(SaveWindowPicture(window, PictureName("player_info_dialog")));
    ::DestroyWindow(window); // deletes the dialog
}

TEST_F(TableDialogs, PlayerDetailsHideOnEscOrCloseAndAskTheLobbyOnRefresh)
{
    auto* dialog = new CPlayerInfoDlg;
    ASSERT_TRUE(dialog->Create(&m_main));
    const HWND window = dialog->GetSafeHwnd();
    dialog->SetPlayer(DetailsRecord());
    ::SetWindowPos(window, HWND_TOP, 30, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Taken before the dialog is hidden and shown again, to prove that a later SetPlayer does not
    // move it.
    const RECT placed = dialog->GetWindowRect();
    for (int command : {IDCANCEL, IDC_INFO_CLOSE})
    {
        ::ShowWindow(window, SW_SHOWNOACTIVATE);
        Click(window, command);
        // Both ways of closing only hide the window, so the same object can show the next player.
        EXPECT_TRUE(::IsWindow(window)) << command;
        EXPECT_FALSE(::IsWindowVisible(window)) << command;
    }
    dialog->SetPlayer(DetailsRecord());
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    const RECT again = dialog->GetWindowRect();
    EXPECT_TRUE(::EqualRect(&placed, &again));

    Click(window, IDC_INFO_REFRESH);
    ASSERT_TRUE(WaitUntil([&] { return !m_hall.m_hallShows.empty(); }));
    // The lobby gets the main window's handle to answer to and the id of the player on show, 104
    // from the record.
    EXPECT_EQ(m_hall.m_hallShows[0].first, reinterpret_cast<WPARAM>(m_main.GetSafeHwnd()));
    EXPECT_EQ(m_hall.m_hallShows[0].second, 104);
    EXPECT_TRUE(::IsWindowVisible(window));
    ::DestroyWindow(window);
}

TEST_F(TableDialogs, PortraitFilesAreShownWithTheirMaskColourTransparent)
{
    CPortraitFolder folder;
    // Checks that the app really reads the redirected folder; otherwise the portrait below could
    // not be found.
    ASSERT_NE(m_app.GetPortraitDir().find("dialog_hall_"), std::string::npos);
    auto* dialog = new CPlayerInfoDlg;
    ASSERT_TRUE(dialog->Create(&m_main));
    PlayerRecord record = DetailsRecord();
    record.portrait = CPortraitFolder::kPortraitId;
    dialog->SetPlayer(record);
    EXPECT_FALSE(dialog->ShowsDefaultPortrait());
    EXPECT_EQ(dialog->GetImages().GetImageCount(), 1);
    CSurface surface(60, 60, RGB(0, 0, 255));
    ::SendMessageA(dialog->GetSafeHwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0);
    // Column 20 of the portrait is in the coloured half. Column 4 is in the mask half, where the
    // dialog's white has to show through instead of the mask colour or the surface's blue.
    EXPECT_EQ(surface.Pixel(10 + 20, 4 + 10), CPortraitFolder::kPortraitColour);
    EXPECT_EQ(surface.Pixel(10 + 4, 4 + 10), RGB(255, 255, 255));
    // Back to the default for an id without a file.
    record.portrait = 987654;
    dialog->SetPlayer(record);
    EXPECT_TRUE(dialog->ShowsDefaultPortrait());
    EXPECT_EQ(dialog->GetImages().GetImageCount(), 1);
    ::DestroyWindow(dialog->GetSafeHwnd());

    // The answer popup finds the requester's portrait by the room's record.
    m_app.Session().MutableSeat(3).portrait = CPortraitFolder::kPortraitId;
    CRecordingWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, CWnd::DefaultClassName(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    // User 103 sits on chair 3, the seat that was just given the portrait id.
    CExitAnswerDlg* popup = ShowExitAnswer(owner.GetSafeHwnd(), 103, "", nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ShowsDefaultPortrait());
    const HWND window = popup->GetSafeHwnd();
    popup->StartHide();
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }));
    owner.DestroyWindow();
}

// The request to leave.

TEST_F(TableDialogs, RequestCountsDownAndIsSentWithItsReasonAndChatLine)
{
    struct Case
    {
        int32_t before;
        const char* reason;
        const char* label;
    };
    // The label shows 2 minus the requests already made: 0 gives (2) and 1 gives (1). The second
    // case also sends an empty reason.
    for (const Case& c : {Case{0, "有事先走", "请求退出(2)"}, Case{1, "", "请求退出(1)"}})
    {
        LoadState(c.before, 0, 0);
        // The app outlives the loop, so records of the first case would otherwise be counted in
        // the second.
        Sent().clear();
        m_app.m_chat.clear();
        CRequestExitDlg dialog(&m_main, m_state, m_app.m_connection);
        std::string label;
        bool enabled = false;
        RECT request = {}, force = {}, keep = {};
        // The first step only reads the fresh dialog; the second fills in the reason and sends the
        // request, which also ends the dialog.
        const INT_PTR result = CModalScript::Run(
            dialog, {[&](HWND d)
                     {
                         label = ItemText(d, IDC_EXIT_REQUEST);
                         enabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_EXIT_REQUEST));
                         request = ItemRect(d, IDC_EXIT_REQUEST);
                         force = ItemRect(d, IDOK);
                         keep = ItemRect(d, IDCANCEL);
                         if (c.before == 0)
                             SaveWindowPicture(d, PictureName("request_exit_dialog"));
                     },
                     [&](HWND d)
                     {
                         ::SetDlgItemTextA(d, IDC_EXIT_REASON, c.reason);
                         Click(d, IDC_EXIT_REQUEST);
                     }});
        EXPECT_EQ(result, CRequestExitDlg::kKeepPlaying);
        EXPECT_EQ(label, c.label);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(request.left, 22);
        EXPECT_EQ(request.top, 115);
        EXPECT_EQ(request.right - request.left, 82);
        EXPECT_EQ(request.bottom - request.top, 25);
        EXPECT_EQ(force.left, 127);
        EXPECT_EQ(force.right - force.left, 80);
        EXPECT_EQ(keep.left, 227);
        ASSERT_EQ(Sent().size(), 1u);
        const SentRequest& sent = Sent()[0];
        // 80 bytes are the 16-byte header and 64 bytes of reason. The request is sent without
        // waiting for a reply.
        ASSERT_NO_FATAL_FAILURE(ExpectOwnRequest(sent, kRequestCode, 80, false));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.body.Bytes().data()) + 16),
                  c.reason);
        // The last of the 64 reason bytes is zero, so the text is terminated.
        EXPECT_EQ(sent.body.Bytes()[79], 0);
        // The dialog raises the count in the local state itself; no new table status is loaded
        // here.
        EXPECT_EQ(OwnRequests(), c.before + 1);
        ASSERT_EQ(m_app.m_chat.size(), 1u);
        EXPECT_EQ(m_app.m_chat[0], " <c=2906200>p1请求退出 \r\n");
    }
}

TEST_F(TableDialogs, AfterTwoRequestsTheButtonIsSpentAndTheForcedExitRemains)
{
    LoadState(2, 0, 0);
    CRequestExitDlg dialog(&m_main, m_state, m_app.m_connection);
    std::string label;
    bool enabled = true;
    const INT_PTR result = CModalScript::Run(dialog, {[&](HWND d)
                                                      {
                                                          label = ItemText(d, IDC_EXIT_REQUEST);
                                                          enabled = ::IsWindowEnabled(
                                                              ::GetDlgItem(d, IDC_EXIT_REQUEST));
                                                      },
                                                      [&](HWND d) { Click(d, IDOK); }});
    EXPECT_EQ(label, "请求退出(0)");
    EXPECT_FALSE(enabled);
    // The forced exit is only reported to the caller through the result; the dialog itself sends
    // nothing.
    EXPECT_EQ(result, CRequestExitDlg::kForcedExit);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TableDialogs, EnterInTheReasonNeitherSendsNorLeaves)
{
    CRequestExitDlg dialog(&m_main, m_state, m_app.m_connection);
    bool open = false;
    std::string typed;
    // Keys are posted, not sent, because only queued messages pass through the modal loop's dialog
    // handling, where Enter could press the default button. The empty second step leaves a tick
    // for the queue to be worked off before the third one looks.
    const INT_PTR result =
        CModalScript::Run(dialog, {[&](HWND d)
                                   {
                                       // Typed through the dialog manager first, then Enter, as a
                                       // player would.
                                       const HWND edit = ::GetDlgItem(d, IDC_EXIT_REASON);
                                       ::PostMessageA(edit, WM_CHAR, 'a', 1);
                                       ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
                                       ::PostMessageA(edit, WM_CHAR, '\r', 1);
                                       ::PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
                                   },
                                   [&](HWND) {},
                                   [&](HWND d)
                                   {
                                       open = ::IsWindowVisible(d) != FALSE;
                                       typed = ItemText(d, IDC_EXIT_REASON);
                                       Click(d, IDCANCEL);
                                   }});
    EXPECT_TRUE(open);
    EXPECT_EQ(typed, "a");
    EXPECT_EQ(result, CRequestExitDlg::kKeepPlaying);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(OwnRequests(), 0);
}

TEST_F(TableDialogs, WithTheFlagOnlyRequestAndKeepPlayingAreOffered)
{
    // A nonzero flag takes the forced exit away.
    LoadState(0, 1, 0);
    CRequestExitDlg dialog(&m_main, m_state, m_app.m_connection);
    bool forceVisible = true;
    bool openAfterOk = false;
    RECT request = {}, keep = {};
    const INT_PTR result = CModalScript::Run(
        dialog, {[&](HWND d)
                 {
                     forceVisible = ::IsWindowVisible(::GetDlgItem(d, IDOK));
                     request = ItemRect(d, IDC_EXIT_REQUEST);
                     keep = ItemRect(d, IDCANCEL);
                     SaveWindowPicture(d, PictureName("request_exit_dialog_no_force"));
                     // The hidden button's command is sent all the same, since OK can reach a
                     // dialog without that button being clicked. It must not close the dialog.
                     Click(d, IDOK);
                 },
                 [&](HWND d)
                 {
                     openAfterOk = ::IsWindow(d) != FALSE;
                     Click(d, IDCANCEL);
                 }});
    EXPECT_FALSE(forceVisible);
    // The two remaining buttons move inward: the request from 22 to 62 and keep-playing from 227
    // to 187.
    EXPECT_EQ(request.left, 62);
    EXPECT_EQ(keep.left, 187);
    EXPECT_EQ(keep.right - keep.left, 80);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(result, CRequestExitDlg::kKeepPlaying);
}

// The answer popup.

TEST_F(TableDialogs, AnswerPopupPostsExactlyOneAnswer)
{
    CPortraitFolder folder; // no portrait of the requester in it
    // The reason fills its 64 bytes: it is cut before the last.
    char reason[CExitAnswerDlg::kReasonSize];
    // No terminator is left in the buffer, so the popup has to cut the text to 63 characters
    // itself.
    std::memset(reason, 'r', sizeof reason);
    for (int choice : {IDC_ANSWER_AGREE, IDC_ANSWER_REFUSE})
    {
        CRecordingWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, CWnd::DefaultClassName(), "", WS_POPUP, RECT{0, 0, 10, 10},
                                   nullptr, 0));
        CExitAnswerDlg* popup = ShowExitAnswer(owner.GetSafeHwnd(), 103, reason, nullptr);
        ASSERT_NE(popup, nullptr);
        const HWND window = popup->GetSafeHwnd();
        EXPECT_EQ(popup->GetRequester(), 103);
        EXPECT_TRUE(popup->ShowsDefaultPortrait());
        EXPECT_EQ(ItemText(window, IDC_ANSWER_NAME), "p3");
        EXPECT_EQ(ItemText(window, IDC_ANSWER_REASON), std::string(63, 'r'));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, IDC_ANSWER_REASON)));
        if (choice == IDC_ANSWER_AGREE)
        {
            // The popup reaches its full height only after a while, so the picture waits for that.
            ASSERT_TRUE(WaitUntil(
                [&]
                {
                    const RECT rect = popup->GetWindowRect();
                    return rect.bottom - rect.top >= CExitAnswerDlg::kHeight;
                }));
            EXPECT_TRUE(SaveWindowPicture(window, PictureName("exit_answer_popup")));
        }
        // The second click arrives while the popup may still be closing and must not post another
        // answer.
        Click(window, choice);
        Click(window, choice);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }));
        // The answer is posted, so it can still be in the queue when the popup's window is gone.
        ASSERT_TRUE(WaitUntil([&] { return !owner.m_answers.empty(); }));
        ASSERT_EQ(owner.m_answers.size(), 1u);
        EXPECT_EQ(owner.m_answers[0].first, 103u);
        EXPECT_EQ(owner.m_answers[0].second, choice == IDC_ANSWER_AGREE ? 1 : 0);
        owner.DestroyWindow();
    }
    // Each popup has to take itself off the shared count when it closes, whichever answer was
    // given.
    EXPECT_EQ(g_openPopupCount, 0);
}

TEST_F(TableDialogs, AnswerPopupThatTimesOutPostsNothing)
{
    CRecordingWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, CWnd::DefaultClassName(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    // Built by hand instead of through ShowExitAnswer, so that the display time can be set to 0
    // before the popup is shown.
    auto* popup = new CExitAnswerDlg(owner.GetSafeHwnd(), 102, "走了");
    popup->SetTopColor(CExitAnswerDlg::kGradient);
    popup->SetSize(CExitAnswerDlg::kWidth, CExitAnswerDlg::kHeight);
    popup->SetDisplaySeconds(0);
    ASSERT_TRUE(popup->Show(IDD_EXIT_ANSWER, nullptr, &m_main));
    const HWND window = popup->GetSafeHwnd();
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }));
    MSG msg;
    // Empties the queue first: an answer posted but not yet dispatched would otherwise go unseen
    // by the check below.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_TRUE(owner.m_answers.empty());
    owner.DestroyWindow();
}

// The banker bid.

class BankerCall : public TableDialogs
{
protected:
    void SetUp() override
    {
        TableDialogs::SetUp();
        // The dialog is created modeless, so the tests call its methods and send it messages
        // directly without a script.
        m_dialog = std::make_unique<CBankerCallDlg>(&m_main, m_state, m_app.m_connection);
        ASSERT_TRUE(m_dialog->Create(IDD_BANKER_CALL, &m_main));
        m_hDialog = m_dialog->GetSafeHwnd();
    }
    void TearDown() override
    {
        // The dialog goes before the base fixture destroys m_main, its parent.
        m_dialog.reset();
        TableDialogs::TearDown();
    }
    std::string Cell(int row, int chair) const
    {
        char text[32] = {};
        LVITEMA item{};
        // The list has one column per chair, so the subitem index is the chair number.
        item.iSubItem = chair;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendDlgItemMessageA(m_hDialog, IDC_BANKER_BIDS, LVM_GETITEMTEXTA,
                              static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    int Rows() const
    {
        return static_cast<int>(
            ::SendDlgItemMessageA(m_hDialog, IDC_BANKER_BIDS, LVM_GETITEMCOUNT, 0, 0));
    }
    // True only if both buttons are in the asked state. With one enabled and one disabled it is
    // false for either argument, so ButtonsEnabled(false) is not the opposite of
    // ButtonsEnabled(true).
    bool ButtonsEnabled(bool enabled) const
    {
        return (::IsWindowEnabled(::GetDlgItem(m_hDialog, IDOK)) != FALSE) == enabled &&
               (::IsWindowEnabled(::GetDlgItem(m_hDialog, IDC_BANKER_PASS)) != FALSE) == enabled;
    }
    // Delivers the timer message by hand, so the countdown moves without waiting for real time.
    void Tick() { ::SendMessageA(m_hDialog, WM_TIMER, CBankerCallDlg::kTurnTimer, 0); }

    std::unique_ptr<CBankerCallDlg> m_dialog;
    HWND m_hDialog = nullptr;
};

TEST_F(BankerCall, ABidMovesTheTurnToTheOwnChair)
{
    EXPECT_TRUE(ButtonsEnabled(false));
    EXPECT_FALSE(m_dialog->IsMyTurn());
    // User 100 on chair 0 bids choice 1, with 0 in the pass field. The list shows it as "2分", the
    // turn moves to chair 1, and the next higher choice, 1 + 1 = 2, is preselected.
    m_dialog->OnBid(BankerBid{100, 0, 0, 1});
    EXPECT_EQ(Cell(0, 0), "2分");
    EXPECT_EQ(Cell(0, 1), "？");
    EXPECT_TRUE(IsChecked(m_hDialog, IDC_BANKER_CHOICE_FIRST + 2));
    EXPECT_FALSE(IsChecked(m_hDialog, IDC_BANKER_CHOICE_FIRST));
    EXPECT_EQ(m_dialog->GetChosen(), 2);
    ASSERT_EQ(m_app.m_sounds.size(), 1u);
    EXPECT_EQ(m_app.m_sounds[0], std::make_pair(kBidSound, DWORD{5}));
    // The own turn: countdown of the default time, buttons green and enabled.
    EXPECT_TRUE(m_dialog->IsMyTurn());
    // The loaded bid time is 0, for which the dialog uses its default of 15.
    EXPECT_EQ(ItemText(m_hDialog, IDC_BANKER_COUNTDOWN), "15");
    EXPECT_TRUE(ButtonsEnabled(true));
    // FromHandlePermanent returns only an existing wrapper object, so the cast proves that the
    // dialog attached a CSkinButton to OK.
    auto* ok = dynamic_cast<CSkinButton*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hDialog, IDOK)));
    ASSERT_NE(ok, nullptr);
    for (BYTE index :
         {CSkinButton::kBackNormal, CSkinButton::kBackHover, CSkinButton::kBackFocused})
        EXPECT_EQ(ok->GetColor(index), CBankerCallDlg::kTurnColour) << int(index);
    ::SetWindowPos(m_hDialog, HWND_TOP, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    EXPECT_TRUE(SaveWindowPicture(m_hDialog, PictureName("banker_call_dialog")));

    // The next chair's turn: the buttons go back to the system colours, disabled.
    m_dialog->OnBid(BankerBid{kOwnUser, kOwnChair, 0, 2});
    EXPECT_FALSE(m_dialog->IsMyTurn());
    EXPECT_TRUE(ButtonsEnabled(false));
    EXPECT_EQ(ok->GetColor(CSkinButton::kBackNormal), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(IsChecked(m_hDialog, IDC_BANKER_CHOICE_LAST));
}

TEST_F(BankerCall, ACountdownAtZeroSendsOnePassAndDisablesTheButtons)
{
    // A bid time of 2 replaces the default, so two ticks bring the countdown to zero.
    LoadState(0, 0, 2);
    m_dialog->OnBid(BankerBid{100, 0, 1, 0});
    ASSERT_TRUE(m_dialog->IsMyTurn());
    EXPECT_EQ(ItemText(m_hDialog, IDC_BANKER_COUNTDOWN), "2");
    Tick();
    EXPECT_EQ(ItemText(m_hDialog, IDC_BANKER_COUNTDOWN), "1");
    EXPECT_TRUE(Sent().empty());
    // The first of these ticks reaches zero and sends the pass; the second must not send another.
    Tick();
    Tick();
    ASSERT_EQ(Sent().size(), 1u);
    const SentRequest& sent = Sent()[0];
    ASSERT_NO_FATAL_FAILURE(ExpectOwnRequest(sent, kBidCode, 40, true));
    // The body after the header holds the pass flag 1 at 16 and the bid 0 at 20.
    EXPECT_EQ(sent.body.IntAt(16), 1);
    EXPECT_EQ(sent.body.IntAt(20), 0);
    EXPECT_FALSE(m_dialog->IsMyTurn());
    EXPECT_TRUE(ButtonsEnabled(false));
    // The own pass is recorded and the turn goes on.
    EXPECT_EQ(Cell(0, kOwnChair), "-");
    EXPECT_EQ(Cell(0, 2), "？");
    EXPECT_TRUE(m_dialog->GetRound().HasPassed(kOwnChair));
    EXPECT_EQ(m_app.m_sounds.back().first, kBidPassSound);
}

TEST_F(BankerCall, AFailedPassRecordsNothing)
{
    // The request call itself still succeeds; only its result is a failure.
    m_app.m_connection.m_result = 1030; // RC_TIMEOUT
    m_dialog->OnBid(BankerBid{100, 0, 1, 0});
    Click(m_hDialog, IDC_BANKER_PASS);
    EXPECT_EQ(Sent().size(), 1u);
    // The turn is over even though the pass failed, so it cannot be sent twice, but the round and
    // the list still show the chair as open.
    EXPECT_FALSE(m_dialog->IsMyTurn());
    EXPECT_FALSE(m_dialog->GetRound().HasPassed(kOwnChair));
    EXPECT_EQ(Cell(0, kOwnChair), "？");
}

TEST_F(BankerCall, AnOnlookersPassDoesNothing)
{
    // Marks the session as an onlooker's: the click is then ignored entirely, so the turn is not
    // used up either.
    m_app.Session().CommandLine().looker = 1;
    m_dialog->OnBid(BankerBid{100, 0, 1, 0});
    Click(m_hDialog, IDC_BANKER_PASS);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_dialog->IsMyTurn());
}

TEST_F(BankerCall, EveryChairPassedMarksNoNextBidder)
{
    for (int chair = 0; chair < kChairs; ++chair)
        m_dialog->OnBid(BankerBid{100 + chair, chair, 1, 0});
    // Passes fill the one row. After the last chair no new row begins and no cell is left with a
    // question mark.
    EXPECT_EQ(Rows(), 1);
    for (int chair = 0; chair < kChairs; ++chair)
        EXPECT_EQ(Cell(0, chair), "-") << chair;
    EXPECT_EQ(m_app.m_sounds.size(), static_cast<size_t>(kChairs));
    EXPECT_FALSE(m_dialog->IsMyTurn());
}

// The table settings.

TEST_F(TableDialogs, TableSettingsColoursBackgroundAndNotPlay)
{
    CTableSettingsDlg dialog(&m_main);
    ASSERT_TRUE(dialog.Create(IDD_TABLE_SETTINGS, &m_main));
    const HWND window = dialog.GetSafeHwnd();
    const RECT client = dialog.GetClientRect();

    // Only its DC is needed, to receive the text colour; nothing is drawn on it.
    CSurface edit(4, 4, 0);
    for (auto [id, colour] : {std::pair{IDC_TABLE_STAKE, CTableSettingsDlg::kStakeTextColour},
                              std::pair{IDC_TABLE_TOTAL_TIME, RGB(0, 0, 0)},
                              std::pair{IDC_TABLE_MOVE_TIME, RGB(0, 0, 0)}})
    {
        ::SetTextColor(edit.Dc(), RGB(1, 2, 3));
        ::SendMessageA(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(edit.Dc()),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
        // The DC held RGB(1, 2, 3) before the message, so even plain black has to have been set by
        // the dialog.
        EXPECT_EQ(::GetTextColor(edit.Dc()), colour) << id;
    }

    // Without a skin: the face colour everywhere.
    CSurface plain(client.right, client.bottom, RGB(255, 0, 255));
    EXPECT_EQ(::SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(plain.Dc()), 0), 1);
    EXPECT_EQ(plain.Pixel(3, 3), ::GetSysColor(COLOR_BTNFACE));
    // With a skin: one line in the skin's colour 2 over the separator, nothing else.
    m_app.m_skin.m_bLoaded = TRUE;
    const RECT line = ItemRect(window, IDC_TABLE_SEPARATOR);
    CSurface skinned(client.right, client.bottom, RGB(255, 0, 255));
    EXPECT_EQ(::SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(skinned.Dc()), 0), 1);
    const int middle = (line.left + line.right) / 2;
    // The top byte of the skin colour is masked off because Pixel returns 24 bits of colour.
    EXPECT_EQ(skinned.Pixel(middle, line.top), skinppGetSkinColor(2) & 0xFFFFFF);
    EXPECT_EQ(skinned.Pixel(line.left, line.top), skinppGetSkinColor(2) & 0xFFFFFF);
    // The rows just above and below keep the magenta, so the line is exactly one pixel high.
    EXPECT_EQ(skinned.Pixel(middle, line.top - 1), RGB(255, 0, 255));
    EXPECT_EQ(skinned.Pixel(middle, line.top + 1), RGB(255, 0, 255));
    EXPECT_EQ(skinned.Pixel(3, 3), RGB(255, 0, 255));
    // Back to plain, so that the picture is taken with the face colour behind the controls.
    m_app.m_skin.m_bLoaded = FALSE;

    ::SetWindowPos(window, HWND_TOP, 80, 80, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    EXPECT_TRUE(SaveWindowPicture(window, PictureName("table_settings_dialog")));

    // Declining to play asks the main window to close. The recording window only counts that, so
    // it still exists afterwards.
    Click(window, IDC_TABLE_NOT_PLAY);
    ASSERT_TRUE(WaitUntil([&] { return m_main.m_closes == 1; }));
    EXPECT_TRUE(::IsWindow(m_main.GetSafeHwnd()));
}

// The banner and the worker window.

TEST_F(TableDialogs, BannerAnswersTheTableEntered)
{
    CAdvertBannerBar bar;
    ASSERT_TRUE(bar.Create(&m_main, IDD_ADVERT_VIEW, WS_VISIBLE, 0xE910));
    EXPECT_EQ(bar.SendMessage(WM_GAME_TABLE_ENTERED, 0, 0), 0);
    EXPECT_TRUE(::IsWindow(bar.GetSafeHwnd()));
}

TEST_F(TableDialogs, WorkerWindowPaintsItsSourceAndStopsItsWorker)
{
    CWorkerWnd window;
    ASSERT_TRUE(window.CreateEx(0, CWnd::DefaultClassName(), "worker", WS_POPUP, RECT{0, 0, 64, 48},
                                nullptr, 0));
    // A picture whose pixels tell their place: red = x, green = y.
    CBitmap picture;
    uint32_t* bits = nullptr;
    ASSERT_TRUE(picture.CreateDibSection(64, 48, reinterpret_cast<void**>(&bits)));
    // The factor 4 spreads the values while staying within a byte: the largest, 63 * 4, is 252.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            bits[y * 64 + x] = static_cast<uint32_t>((x * 4) << 16 | (y * 4) << 8);
    ASSERT_TRUE(window.SetPicture(std::move(picture), 64, 48));

    // Larger than the picture, so the blue beyond column 63 shows that nothing is stretched or
    // painted outside it.
    CSurface whole(80, 60, RGB(0, 0, 255));
    window.DrawPicture(whole.Dc());
    EXPECT_EQ(whole.Pixel(5, 7), RGB(20, 28, 0));
    EXPECT_EQ(whole.Pixel(63, 47), RGB(252, 188, 0));
    EXPECT_EQ(whole.Pixel(64, 10), RGB(0, 0, 255));

    // A 20 x 20 part, drawn at the surface's origin. Its pixel (0, 0) is the picture's (10, 5), so
    // RGB(40, 20, 0); its (19, 19) is (29, 24), so RGB(116, 96, 0). Column 20 and row 20 stay
    // blue.
    window.SetSourceRect(RECT{10, 5, 30, 25});
    CSurface part(80, 60, RGB(0, 0, 255));
    window.DrawPicture(part.Dc());
    EXPECT_EQ(part.Pixel(0, 0), RGB(40, 20, 0));
    EXPECT_EQ(part.Pixel(19, 19), RGB(116, 96, 0));
    EXPECT_EQ(part.Pixel(20, 5), RGB(0, 0, 255));
    EXPECT_EQ(part.Pixel(5, 20), RGB(0, 0, 255));

    // Atomic because the worker thread writes it and the test thread reads it.
    std::atomic<bool> sawStop{false};
    ASSERT_TRUE(window.StartWorker(
        [&](CWorkerWnd& self)
        {
            ::WaitForSingleObject(self.GetStopEvent(), kWaitDeadlineMs);
            sawStop = !self.IsRunning() && self.IsStopping();
        }));
    EXPECT_TRUE(window.IsRunning());
    // A second worker is refused while the first is there.
    EXPECT_FALSE(window.StartWorker([](CWorkerWnd&) {}));
    // Destroying the window signals the stop and waits for the worker, which is why sawStop can be
    // read on the next line.
    window.DestroyWindow();
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(window.HasWorker());
    EXPECT_FALSE(window.IsRunning());
    EXPECT_FALSE(window.IsStopping());
    // A zero wait that times out means the stop event was reset, so a worker started later would
    // not stop at once.
    EXPECT_EQ(::WaitForSingleObject(window.GetStopEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(TableDialogs, WorkerThatOutlivesTheStopKeepsItsWindowObject)
{
    auto window = std::make_unique<CWorkerWnd>();
    ASSERT_TRUE(window->CreateEx(0, CWnd::DefaultClassName(), "worker", WS_POPUP, RECT{0, 0, 8, 8},
                                 nullptr, 0));
    // Manual-reset, so once set it stays set however late the worker gets to wait on it.
    const CKernelHandle release(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> sawStop{false};
    ASSERT_TRUE(window->StartWorker(
        [&](CWorkerWnd& self)
        {
            // Deaf to the stop until the test lets it go; then it still uses the window object.
            ::WaitForSingleObject(release, INFINITE);
            sawStop = ::WaitForSingleObject(self.GetStopEvent(), 0) == WAIT_OBJECT_0;
        }));
    window->DestroyWindow();
    // The wait in DestroyWindow is bounded and gives up on this worker. The object must keep
    // holding it, stay in the stopping state and refuse a new one.
    EXPECT_TRUE(window->HasWorker()) << "the bounded wait forgot a running worker";
    EXPECT_TRUE(window->IsStopping());
    EXPECT_FALSE(window->StartWorker([](CWorkerWnd&) {}));
    ::SetEvent(release);
    // The worker was released just before, since it waits without a limit. Deleting the object has
    // to wait for the thread's end: the thread still uses the object and this test's local
    // variables.
    window.reset();
    EXPECT_TRUE(sawStop);
}
} // namespace
