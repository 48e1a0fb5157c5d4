/*
 * Runs dialogs built from resource templates through their modal and modeless lives and checks
 * both the results and what is left afterwards. The modal dialog binds its members to the
 * template's controls, then posts messages to itself that its own loop delivers later; the finish
 * command or the Enter key ends that loop and hands a result to DoModal. The flags that choose
 * between the two must be set before DoModal, and with neither set nothing here would end the
 * dialog. The modeless dialog depends on a loop that the caller runs.
 */
#include "tests/platform/classlib_test_ids.h"

#include "platform/classlib/controls.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/win_thread.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A template button whose object adjusts its style before it takes the window over.
class CTemplateButton : public CButton
{
public:
    LONG_PTR m_styleSeen = 0;
    int m_clicks = 0;
    int m_keysSeen = 0;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2)
            ++m_keysSeen;
        // FALSE lets the message go on to normal dispatch; this override only counts.
        return FALSE;
    }

protected:
    void PreSubclassWindow() override
    {
        // The style is read before it is changed, so the test can see what the template gave. The
        // push button type is 0, so adding the owner-draw bits gives exactly the owner-draw type.
        m_styleSeen = GetStyle();
        ModifyStyle(0, BS_OWNERDRAW);
    }
    BOOL OnClicked()
    {
        ++m_clicks;
        // FALSE passes the reflected click on to the parent, which is why one click raises both
        // m_clicks and m_parentClicks to 1.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP(CTemplateButton)
};

BEGIN_MESSAGE_MAP(CTemplateButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CTestDialog : public CDialog
{
public:
    explicit CTestDialog(UINT id) : CDialog(id) {}

    CTemplateButton m_button;
    CStatic m_label;
    CEdit m_missing;
    std::string m_caption;
    // Minus one means that the data exchange has not run, which differs from a run with no
    // failures.
    int m_failures = -1;
    int m_parentClicks = 0;
    bool m_postFinish = true;
    bool m_pressEnter = false;

protected:
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Control(dx, IDC_TEST_BUTTON, m_button);
        DDX_Control(dx, IDC_TEST_STATIC, m_label);
        DDX_Control(dx, IDC_TEST_MISSING, m_missing);
        m_failures = dx.Failures();
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_caption = GetWindowText();
        if (m_postFinish)
        {
            m_button.PostMessage(WM_KEYDOWN, VK_F2); // walks through the dialog's own loop
            m_button.PostMessage(BM_CLICK);
            PostMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_FINISH, 0));
        }
        if (m_pressEnter)
        {
            HWND edit = GetDlgItem(IDC_TEST_EDIT);
            ::SetFocus(edit);
            ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
            // FALSE tells the dialog manager to keep the focus set here rather than move it to the
            // first control.
            return FALSE;
        }
        return TRUE;
    }
    void OnButton() { ++m_parentClicks; }
    void OnFinish() { EndDialog(42); }
    DECLARE_MESSAGE_MAP(CTestDialog)
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_BN_CLICKED(IDC_TEST_BUTTON, OnButton)
ON_COMMAND(ID_TEST_FINISH, OnFinish)
END_MESSAGE_MAP()

TEST(ClassLibDialog, ModalDialogBindsTemplateControlsAndEndsFromAPostedCommand)
{
    CTestDialog dialog(IDD_TEST_MODAL);
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.m_failures, 1); // only the missing id
    EXPECT_EQ(dialog.m_button.m_styleSeen & BS_TYPEMASK, static_cast<LONG_PTR>(BS_PUSHBUTTON));
    EXPECT_EQ(dialog.m_button.m_clicks, 1);
    EXPECT_EQ(dialog.m_parentClicks, 1);
    EXPECT_EQ(dialog.m_button.m_keysSeen, 1);
    EXPECT_EQ(dialog.m_button.GetSafeHwnd(), nullptr); // released with the dialog
}

TEST(ClassLibDialog, EnterInTheModalLoopEndsWithIdOk)
{
    CTestDialog dialog(IDD_TEST_MODAL);
    dialog.m_postFinish = false;
    dialog.m_pressEnter = true;
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(ClassLibDialog, CaptionFromTheTemplateIsCodePage936)
{
    CTestDialog dialog(IDD_TEST_MODAL);
    ASSERT_EQ(dialog.DoModal(), 42);
    // "测试对话框" in GBK.
    const std::string gbk = "\xB2\xE2\xCA\xD4\xB6\xD4\xBB\xB0\xBF\xF2";
    EXPECT_EQ(dialog.m_caption, gbk);
    // This holds only when the compiler stores narrow literals in code page 936, so it checks the
    // build's character set as well as the caption.
    EXPECT_EQ(dialog.m_caption, "测试对话框");
}

TEST(ClassLibDialog, MissingTemplateFailsTheModalRun)
{
    CTestDialog dialog(4321);
    EXPECT_EQ(dialog.DoModal(), -1);
}

class CModeless : public CDialog
{
public:
    int m_destroyed = 0;
    int m_clicks = 0;

protected:
    void OnGo() { ++m_clicks; }
    // Only counts and deletes nothing, because the object lives on the test's stack.
    void PostNcDestroy() override { ++m_destroyed; }
    DECLARE_MESSAGE_MAP(CModeless)
};

BEGIN_MESSAGE_MAP(CModeless, CDialog)
ON_BN_CLICKED(IDC_TEST_BUTTON, OnGo)
END_MESSAGE_MAP()

TEST(ClassLibDialog, ModelessDialogRunsInTheCallersLoop)
{
    CModeless dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_MODELESS));
    // Kept apart because the dialog's own handle is null once the window is gone.
    HWND hwnd = dialog;
    EXPECT_TRUE(::IsWindow(hwnd));
    ::PostMessageA(dialog.GetDlgItem(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
    ::PostQuitMessage(0);
    // The quit message is handed out only after the posted messages, so the click is handled
    // before Run returns.
    CWinThread loop;
    loop.Run();
    EXPECT_EQ(dialog.m_clicks, 1);
    dialog.EndDialog(IDOK);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(dialog.m_destroyed, 1);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}
} // namespace
