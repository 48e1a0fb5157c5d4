// The settings dialog run modally over a host window, its template, and the table skin's two
// button-pane values read from skin.ini files.
#include "main_app_test_support.h"

#include "table/settings_dlg.h"
#include "table/table_skin.h"
#include "table_test_support.h"
#include "tests/framework/screen_capture.h"
#include "tests/framework/wait_until.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// Drives a modal dialog from inside its own message loop. RunDialog stores a callback and a
// deadline in the file-level variables, starts a thread timer and opens the dialog; InsideSettings
// polls until the window is visible and painted, then runs the callback, which has to end the
// dialog itself because RunDialog is blocked until then. The fixture starts from a host view with
// nothing to repaint, so a pending update region afterwards shows that the dialog invalidated it.
// The skin test at the end needs no window and rewrites one ini file between reads.
std::function<void(HWND)> g_inside;
bool g_insideRan = false;
ULONGLONG g_deadline = 0;

// Enumeration callback: param points to the HWND that receives the match. Invisible windows are
// passed over, so a dialog that exists but is not yet shown counts as not found.
BOOL CALLBACK FindSettings(HWND window, LPARAM param)
{
    char caption[16] = {};
    ::GetWindowTextA(window, caption, sizeof(caption));
    if (!::IsWindowVisible(window) || std::strcmp(caption, "设置") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

// Runs on the dialog's thread, dispatched by its modal loop. A dialog that is absent or still has
// an update region is treated alike: the tick returns and the next one looks again.
void CALLBACK InsideSettings(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindSettings, reinterpret_cast<LPARAM>(&dialog));
    // Painted through, buttons included, before anything looks at it.
    RECT update{};
    if (dialog != nullptr && (::GetUpdateRect(dialog, &update, FALSE) ||
                              ::GetUpdateRect(::GetDlgItem(dialog, IDCANCEL), &update, FALSE)))
        dialog = nullptr;
    if (dialog == nullptr)
    {
        // Never hang on a dialog that did not come up.
        if (::GetTickCount64() > g_deadline)
            ::KillTimer(nullptr, id);
        return;
    }
    ::KillTimer(nullptr, id);
    // The timer is already dead here, so messages pumped by the callback cannot start it a second
    // time.
    g_inside(dialog);
    g_insideRan = true;
}

// Returns what RunSettingsDialog returned. The callback must close the dialog, by button or
// WM_CLOSE, or this call does not come back.
bool RunDialog(GameOptions& options, CWnd* view, const std::function<void(HWND)>& inside,
               CWnd* parent)
{
    DrainThreadQueue();
    g_inside = inside;
    g_insideRan = false;
    g_deadline = ::GetTickCount64() + kWaitDeadlineMs;
    // Without a window the system picks the timer id, so the returned value is the one to kill.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &InsideSettings);
    const bool ok = RunSettingsDialog(parent, options, view);
    ::KillTimer(nullptr, timer);
    // Without this check a dialog that closed early would skip the callback's expectations
    // unnoticed.
    EXPECT_TRUE(g_insideRan);
    return ok;
}

bool Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// BM_CLICK makes the button act as if clicked, so a check box also changes its state; Press below
// only delivers the notification to the dialog.
void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void Press(HWND dialog, int id)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Values chosen to tell fields apart. silenceForPass is 5 rather than 1 to show how a nonzero
// value is displayed and stored; bankerColor and sortFlag have no check box and must survive a
// run.
GameOptions Distinct()
{
    GameOptions options;
    options.silence = 0;
    options.silenceForPass = 5;
    options.bankerColor = 0x123456;
    options.rejectKanPaiAsk = 0;
    options.sortFlag = 2;
    options.selectSame = 1;
    return options;
}

// GetUpdateRect only reports the region and does not validate it, so asking twice gives the same
// answer.
bool HasUpdate(const CWnd& view)
{
    RECT update{};
    return ::GetUpdateRect(view.GetSafeHwnd(), &update, FALSE) != FALSE;
}

class SettingsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::ValidateRect(m_host.m_view->GetSafeHwnd(), nullptr);
        ASSERT_FALSE(HasUpdate(*m_host.m_view));
    }
    CTestHost m_host;
};

TEST_F(SettingsDialog, ChecksShowTheOptionsAndOkTakesThemBack)
{
    GameOptions options = Distinct();
    const bool ok = RunDialog(
        options, m_host.m_view.get(),
        [](HWND dialog)
        {
            EXPECT_TRUE(Checked(dialog, IDC_SETTINGS_SELECT_SAME));
            EXPECT_FALSE(Checked(dialog, IDC_SETTINGS_SILENCE));
            EXPECT_TRUE(Checked(dialog, IDC_SETTINGS_SILENCE_PASS));
            EXPECT_FALSE(Checked(dialog, IDC_SETTINGS_REJECT_ASK));
            SaveWindowPicture(dialog,
                              kSix ? "settings_dialog_vomb.png" : "settings_dialog_tazu.png");
            // Three boxes are flipped and the pass box is left alone, so its change from 5 to 1
            // comes from OK alone.
            Click(dialog, IDC_SETTINGS_SELECT_SAME);
            Click(dialog, IDC_SETTINGS_SILENCE);
            Click(dialog, IDC_SETTINGS_REJECT_ASK);
            Press(dialog, IDOK);
        },
        &m_host);
    EXPECT_TRUE(ok);
    EXPECT_EQ(options.selectSame, 0);
    EXPECT_EQ(options.silence, 1);
    EXPECT_EQ(options.silenceForPass, 1);
    EXPECT_EQ(options.rejectKanPaiAsk, 1);
    EXPECT_EQ(options.bankerColor, 0x123456);
    EXPECT_EQ(options.sortFlag, 2);
    EXPECT_TRUE(HasUpdate(*m_host.m_view));
}

TEST_F(SettingsDialog, CancelLeavesEveryOptionAsItWas)
{
    // 0 stands for closing by WM_CLOSE instead of a button.
    for (const int cancel : {IDCANCEL, 0})
    {
        GameOptions options = Distinct();
        const bool ok = RunDialog(
            options, m_host.m_view.get(),
            [cancel](HWND dialog)
            {
                // All four boxes are flipped, so a value written back despite the cancel would
                // differ from Distinct().
                for (int id : {IDC_SETTINGS_SELECT_SAME, IDC_SETTINGS_SILENCE,
                               IDC_SETTINGS_SILENCE_PASS, IDC_SETTINGS_REJECT_ASK})
                    Click(dialog, id);
                if (cancel != 0)
                    Press(dialog, cancel);
                else
                    ::SendMessageA(dialog, WM_CLOSE, 0, 0);
            },
            &m_host);
        EXPECT_FALSE(ok);
        const GameOptions before = Distinct();
        EXPECT_EQ(std::memcmp(&options, &before, sizeof(options)), 0);
        EXPECT_FALSE(HasUpdate(*m_host.m_view));
    }
}

TEST_F(SettingsDialog, TemplateTextsAndPlaces)
{
    struct Control
    {
        int id;
        const char* text;
        RECT units; // x, y, width, height: each converted on its own, as templates are
    };
    static const Control controls[] = {
        {IDC_SETTINGS_SELECT_SAME, "单击选中相同牌", {42, 27, 73, 10}},
        {IDC_SETTINGS_SILENCE, "打牌时保持安静", {42, 42, 73, 10}},
        {IDC_SETTINGS_SILENCE_PASS, "屏蔽放弃敲桌声", {42, 57, 73, 10}},
        {IDC_SETTINGS_REJECT_ASK, "不接受看牌请求", {42, 72, 73, 10}},
        {IDOK, "确定", {22, 104, 50, 18}},
        {IDCANCEL, "取消", {86, 104, 50, 18}},
    };
    GameOptions options;
    // A null view is passed here: the dialog has to run with nothing to repaint.
    RunDialog(
        options, nullptr,
        [](HWND dialog)
        {
            RECT client{0, 0, 152, 125};
            ::MapDialogRect(dialog, &client);
            RECT actual{};
            ::GetClientRect(dialog, &actual);
            EXPECT_EQ(actual.right, client.right);
            EXPECT_EQ(actual.bottom, client.bottom);
            for (const Control& control : controls)
            {
                SCOPED_TRACE(control.id);
                const HWND item = ::GetDlgItem(dialog, control.id);
                ASSERT_NE(item, nullptr);
                char text[32] = {};
                ::GetWindowTextA(item, text, sizeof(text));
                EXPECT_STREQ(text, control.text);
                // right and bottom hold a width and a height, and rounding makes that matter: at a
                // horizontal base unit of 7, x 42 gives 74 and width 73 gives 128, while the edge
                // 115 gives 201, a width of 127.
                RECT expected = control.units;
                ::MapDialogRect(dialog, &expected);
                RECT place{};
                ::GetWindowRect(item, &place);
                ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
                EXPECT_EQ(place.left, expected.left);
                EXPECT_EQ(place.top, expected.top);
                EXPECT_EQ(place.right - place.left, expected.right);
                EXPECT_EQ(place.bottom - place.top, expected.bottom);
            }
            // The group box, the only control without an id of its own.
            const HWND group = ::FindWindowExA(dialog, nullptr, "Button", "打牌设置");
            EXPECT_NE(group, nullptr);
            Press(dialog, IDCANCEL);
        },
        &m_host);
}

class CFileSkin : public CTableSkin
{
public:
    explicit CFileSkin(const std::string& path) { m_strSkinPath = path; }
};

TEST(TableSkin, ButtonPaneValuesReadAtEveryCall)
{
    const std::string path = TestFilePath("table_skin_test.ini");
    ::DeleteFileA(path.c_str());
    CFileSkin skin(path);
    // With no file the defaults are 0 and 4; the next step shows that a file lacking these keys
    // gives the same.
    EXPECT_EQ(skin.GetButtonTopOffset(), 0);
    EXPECT_EQ(skin.GetButtonInterval(), 4);
    ASSERT_TRUE(::WritePrivateProfileStringA("SPLITTER", "VerWidth", "8", path.c_str()));
    EXPECT_EQ(skin.GetButtonTopOffset(), 0);
    EXPECT_EQ(skin.GetButtonInterval(), 4);
    ASSERT_TRUE(::WritePrivateProfileStringA("DLGBAR", "BTNTopOffset", "7", path.c_str()));
    ASSERT_TRUE(::WritePrivateProfileStringA("DLGBAR", "BTNInterval", "11", path.c_str()));
    EXPECT_EQ(skin.GetButtonTopOffset(), 7);
    EXPECT_EQ(skin.GetButtonInterval(), 11);
    // The key is rewritten under the same skin object, so a value cached from the earlier read of
    // 11 would show.
    ASSERT_TRUE(::WritePrivateProfileStringA("DLGBAR", "BTNInterval", "2", path.c_str()));
    EXPECT_EQ(skin.GetButtonInterval(), 2);
    ::DeleteFileA(path.c_str());

    GameOptions& options = skin.GetOptions();
    EXPECT_EQ(options.bankerColor, 0);
}
} // namespace
