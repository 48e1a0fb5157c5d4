// The frame with a view, a form view and a bar from a single-document template: command
// routing, update-command-UI of menus and bars, accelerators, idle passes, clean teardown.
#include "platform/classlib/cmd_ui.h"
#include "platform/classlib/control_bar.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/doc_template.h"
#include "platform/classlib/document.h"
#include "platform/classlib/form_view.h"
#include "platform/classlib/frame_wnd.h"
#include "platform/classlib/win_thread.h"
#include "tests/framework/screen_capture.h"
#include "tests/platform/classlib_test_ids.h"
#include "tests/support/handle_ballast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The form takes the pane id right after the one the template's view gets, so both can be found by
// id in the same frame.
constexpr UINT kFormId = kPaneFirstId + 1;
constexpr UINT kBarId = 0xE800;

// Who handled which command, in order.
std::vector<std::string> g_handled;

// Counts the living test objects: constructors add one and destructors take one away. Both the
// plain view and the form view count under views, so an open frame shows 1 document, 2 views and 1
// frame, and a complete teardown brings the sum to 0.
struct CLive
{
    int documents = 0;
    int views = 0;
    int frames = 0;
};
CLive g_live;

// Handles the first two routing commands. Both handlers log the same word, because the tests ask
// only which object took a command.
class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)

public:
    CTestDoc() { ++g_live.documents; }
    ~CTestDoc() override { --g_live.documents; }

protected:
    void OnAll() { g_handled.push_back("document"); }
    void OnDocUp() { g_handled.push_back("document"); }
    DECLARE_MESSAGE_MAP(CTestDoc)
};

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND(ID_TEST_ALL, OnAll)
ON_COMMAND(ID_TEST_DOC_UP, OnDocUp)
END_MESSAGE_MAP()

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)

public:
    CTestView() { ++g_live.views; }
    ~CTestView() override { --g_live.views; }
    // Goes up with each initial update: to 1 when the document opens and to 2 when the template
    // reuses that document for a second new one.
    int m_initialUpdates = 0;

protected:
    void OnDraw(CDC& dc) override { dc.TextOut(10, 10, "view pane"); }
    void OnInitialUpdate() override { ++m_initialUpdates; }
    void OnAll() { g_handled.push_back("view"); }
    void OnAccel() { g_handled.push_back("view accelerator"); }
    DECLARE_MESSAGE_MAP(CTestView)
};

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND(ID_TEST_ALL, OnAll)
ON_COMMAND(ID_TEST_ACCEL, OnAccel)
END_MESSAGE_MAP()

// Refuses its window.
class CFailingView : public CTestView
{
    DECLARE_DYNCREATE(CFailingView)

protected:
    // Returning -1 from WM_CREATE makes the system destroy the window and the creation call fail.
    // By then the object has been constructed and counted by the base class, so the test can see
    // whether it is released again.
    int OnCreate(CREATESTRUCT*) { return -1; }
    DECLARE_MESSAGE_MAP(CFailingView)
};

IMPLEMENT_DYNCREATE(CFailingView, CTestView)
BEGIN_MESSAGE_MAP(CFailingView, CTestView)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CTestForm : public CFormView
{
    DECLARE_DYNCREATE(CTestForm)

public:
    // Hands the dialog template to the base, which builds the form's controls from it, and counts
    // the form as a view.
    CTestForm() : CFormView(IDD_TEST_FORM) { ++g_live.views; }
    ~CTestForm() override { --g_live.views; }
    CEdit m_edit;

protected:
    void DoDataExchange(CDataExchange& dx) override { DDX_Control(dx, IDC_TEST_EDIT, m_edit); }
};

IMPLEMENT_DYNCREATE(CTestForm, CFormView)

// A bar with two buttons: one no target handles, one whose state an update handler sets.
class CTestBar : public CControlBar
{
public:
    // Creates the bar first, because its window is the parent of both buttons. The first failure
    // skips the remaining steps and returns false, which makes the frame's client creation fail in
    // turn.
    bool Make(CWnd& frame)
    {
        RECT rect = {0, 0, 300, 24};
        if (!Create(nullptr, "bar", WS_VISIBLE, rect, &frame, kBarId))
            return false;
        RECT left = {0, 0, 80, 20};
        RECT right = {90, 0, 170, 20};
        // The button ids double as command ids in the update pass. No map here handles
        // IDC_TEST_BAR_NOBODY, while the frame has an update handler for IDC_TEST_BAR_CHECK.
        return m_nobody.Create("Nobody", WS_VISIBLE | BS_PUSHBUTTON, left, this,
                               IDC_TEST_BAR_NOBODY) &&
               m_check.Create("Check", WS_VISIBLE | BS_AUTOCHECKBOX, right, this,
                              IDC_TEST_BAR_CHECK);
    }
    CButton m_nobody;
    CButton m_check;
};

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)

public:
    CTestFrame() { ++g_live.frames; }
    ~CTestFrame() override { --g_live.frames; }
    CTestBar m_bar;

protected:
    // Builds the client area in order: the base call makes the template's view, then come the bar
    // and the form view. Returning FALSE at any step reports the failure to the frame's creation.
    // The context is dereferenced without a check, so this frame has to be made with one, as the
    // document template does.
    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override
    {
        if (!CFrameWnd::OnCreateClient(cs, context) || !m_bar.Make(*this))
            return FALSE;
        // The copy keeps the current document, so the form joins the same document as the
        // template's view. Only the class to create differs, and the caller's context stays
        // unchanged.
        CCreateContext form = *context;
        // Finds the class by its name at run time, so the string must match the class name given
        // to IMPLEMENT_DYNCREATE.
        form.m_pNewViewClass = CRuntimeClass::FromName("CTestForm");
        return CreateView(&form, kFormId) != nullptr;
    }
    void OnAll() { g_handled.push_back("frame"); }
    void OnFrameUp() { g_handled.push_back("frame"); }
    // Competes with the document's handler for the same command; seeing "frame" for it would mean
    // that the frame was asked before the document.
    void OnDocUp() { g_handled.push_back("frame"); }
    void OnUpdateChecked(CCmdUI* ui)
    {
        ui->SetCheck(1);
        ui->SetText("Checked now");
    }
    void OnUpdateBarCheck(CCmdUI* ui)
    {
        ui->SetCheck(1);
        // No command handler exists for this id, so the update handler itself has to enable the
        // button.
        ui->Enable(TRUE);
    }
    DECLARE_MESSAGE_MAP(CTestFrame)
};

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_COMMAND(ID_TEST_ALL, OnAll)
ON_COMMAND(ID_TEST_DOC_UP, OnDocUp)
ON_COMMAND(ID_TEST_FRAME_UP, OnFrameUp)
ON_UPDATE_COMMAND_UI(ID_TEST_CHECKED, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(IDC_TEST_BAR_CHECK, OnUpdateBarCheck)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
protected:
    // One handler serves all four commands. As the last stop on the route, the application should
    // log only the command that nobody before it handles.
    void OnHandled() { g_handled.push_back("application"); }
    DECLARE_MESSAGE_MAP(CTestApp)
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_TEST_ALL, OnHandled)
ON_COMMAND(ID_TEST_DOC_UP, OnHandled)
ON_COMMAND(ID_TEST_FRAME_UP, OnHandled)
ON_COMMAND(ID_TEST_APP_ONLY, OnHandled)
END_MESSAGE_MAP()

class ClassLibFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        // The log is global and outlives a single test, so entries from an earlier one must go
        // first.
        g_handled.clear();
        m_template = new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CTestDoc),
                                            RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView));
        m_app.AddDocTemplate(m_template);
    }

    // Opens a new document through the template and reaches the frame by way of the document's
    // first view. Returns null when no document was made, when it has no view, or when the frame
    // is of another class. The caller closes the frame, and that ends the document too.
    CTestFrame* Open(BOOL visible = TRUE)
    {
        CDocument* document = m_template->OpenDocumentFile(nullptr, visible);
        if (document == nullptr || document->GetViews().empty())
            return nullptr;
        return dynamic_cast<CTestFrame*>(document->GetViews().front()->GetParentFrame());
    }

    CTestApp m_app;
    CSingleDocTemplate* m_template = nullptr;
};

TEST_F(ClassLibFrame, TemplateMakesDocumentFrameViewFormAndBar)
{
    CCommandLineInfo info;
    m_app.ParseCommandLine(info);
    ASSERT_TRUE(m_app.ProcessShellCommand(info));
    CDocument* document = m_template->GetFirstDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsKindOf(RUNTIME_CLASS(CTestDoc)));
    // One view comes from the template and the other is the form that the frame adds.
    ASSERT_EQ(document->GetViews().size(), 2u);
    CTestFrame* frame = dynamic_cast<CTestFrame*>(document->GetViews().front()->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());

    // The template's view is the pane and the active view, below the bar.
    auto* view =
        dynamic_cast<CTestView*>(CWnd::FromHandlePermanent(frame->GetDlgItem(kPaneFirstId)));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(frame->GetActiveDocument(), document);
    EXPECT_EQ(view->m_initialUpdates, 1);
    // The client rectangle is in client coordinates but the window rectangles are in screen
    // coordinates. Each is mapped as two points, its corners, before they can be compared.
    RECT client = frame->GetClientRect();
    RECT pane = view->GetWindowRect();
    RECT bar = frame->m_bar.GetWindowRect();
    ::MapWindowPoints(nullptr, *frame, reinterpret_cast<POINT*>(&pane), 2);
    ::MapWindowPoints(nullptr, *frame, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(pane.top, bar.bottom);
    EXPECT_EQ(pane.bottom, client.bottom);

    // The form view came by name, its template control bound by id.
    auto* form = dynamic_cast<CTestForm*>(CWnd::FromHandlePermanent(frame->GetDlgItem(kFormId)));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetDocument(), document);
    EXPECT_EQ(form->m_edit.GetSafeHwnd(), form->GetDlgItem(IDC_TEST_EDIT));
    EXPECT_NE(form->m_edit.GetSafeHwnd(), nullptr);

    // The caption comes from the string of the resource id (code page 936).
    EXPECT_EQ(frame->GetWindowText(), "测试框架");
    // Puts the form over the right half below the bar, so that the picture shows both views. In a
    // client area 600 wide it starts at 300 and is 300 wide.
    form->MoveWindow(client.right / 2, bar.bottom, client.right / 2, client.bottom - bar.bottom);
    form->ShowWindow(SW_SHOWNA);
    // What the frame shows (bar, pane, form), for a person to look at.
    EXPECT_TRUE(SaveWindowPicture(*frame, "classlib_frame.png"));

    // A second new document of the single-document template is the first one, updated again.
    EXPECT_EQ(m_template->OpenDocumentFile(nullptr, FALSE), document);
    EXPECT_EQ(view->m_initialUpdates, 2);
    // Closing frees the frame with its views and document, so none of the pointers above may be
    // used after this line.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_template->GetFirstDocument(), nullptr);
}

TEST_F(ClassLibFrame, AViewThatCannotBeMadeLeavesTheDocument)
{
    CTestFrame* frame = Open(FALSE);
    ASSERT_NE(frame, nullptr);
    CDocument* document = frame->GetActiveDocument();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFailingView);
    context.m_pCurrentDoc = document;
    // Taken before the attempt. The failing view's constructor raises the count, so an equal count
    // afterwards shows that CreateView deleted the object as well as returning null.
    const int views = g_live.views;
    EXPECT_EQ(frame->CreateView(&context, kPaneFirstId + 2), nullptr);
    EXPECT_EQ(g_live.views, views);
    EXPECT_EQ(m_template->GetFirstDocument(), document);
    // The count of two shows that the failed view is not left in the document's list, where it
    // would be a dangling pointer.
    EXPECT_EQ(document->GetViews().size(), 2u);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_live.documents + g_live.views + g_live.frames, 0);
}

TEST_F(ClassLibFrame, CommandsGoToTheViewDocumentFrameThenApplication)
{
    CTestFrame* frame = Open(FALSE);
    ASSERT_NE(frame, nullptr);
    // Each command has one handler fewer on its route than the one before: all four objects handle
    // the first, and only the application handles the last. The expected name is therefore the
    // first object on the route that has a handler.
    const struct
    {
        UINT id;
        const char* handler;
    } cases[] = {{ID_TEST_ALL, "view"},
                 {ID_TEST_DOC_UP, "document"},
                 {ID_TEST_FRAME_UP, "frame"},
                 {ID_TEST_APP_ONLY, "application"}};
    for (const auto& c : cases)
    {
        g_handled.clear();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        // Comparing with a list of exactly one entry also proves that the routing stops at the
        // first handler.
        EXPECT_EQ(g_handled, std::vector<std::string>{c.handler}) << c.id;
    }
    g_handled.clear();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_NOBODY, 0), 0);
    EXPECT_TRUE(g_handled.empty());
    frame->SendMessage(WM_CLOSE);
}

TEST_F(ClassLibFrame, UpdatePassSetsMenuItemsAndBarControls)
{
    CTestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    HMENU popup = ::GetSubMenu(frame->GetMenu(), 0);
    ASSERT_NE(popup, nullptr);
    // Sending the message by hand runs the update pass without opening the menu, which would wait
    // for a user. The low word is the popup's position and FALSE says that it is not the window
    // menu.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    auto state = [&](UINT id) { return ::GetMenuState(popup, id, MF_BYCOMMAND); };
    // An item is enabled when some object on the route handles its command, even if that is only
    // the application, and greyed when none does.
    EXPECT_EQ(state(ID_TEST_ALL) & MF_GRAYED, 0u);
    EXPECT_EQ(state(ID_TEST_APP_ONLY) & MF_GRAYED, 0u);
    EXPECT_NE(state(ID_TEST_NOBODY) & MF_GRAYED, 0u);
    EXPECT_NE(state(ID_TEST_CHECKED) & MF_CHECKED, 0u);
    char text[32] = {};
    ::GetMenuStringA(popup, ID_TEST_CHECKED, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "Checked now");

    // The idle pass of the thread whose main window the frame is updates the bar.
    CWinThread thread;
    thread.m_pMainWnd = frame;
    // FALSE reports that no idle work is left, so a loop would go on to wait for the next message.
    EXPECT_FALSE(thread.OnIdle(0));
    EXPECT_FALSE(frame->m_bar.m_nobody.IsWindowEnabled());
    EXPECT_TRUE(frame->m_bar.m_check.IsWindowEnabled());
    EXPECT_EQ(frame->m_bar.m_check.SendMessage(BM_GETCHECK), BST_CHECKED);
    // The thread object holds a plain pointer to the frame, so it is cleared before the close
    // deletes the frame.
    thread.m_pMainWnd = nullptr;
    frame->SendMessage(WM_CLOSE);
}

TEST_F(ClassLibFrame, AcceleratorsAreTranslatedInThePreTranslationWalk)
{
    CTestFrame* frame = Open(FALSE);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    CWinThread thread;
    thread.m_pMainWnd = frame;
    // The key goes to the view although the accelerator table belongs to the frame, so the walk
    // has to climb from the message's window to its parent to find it.
    frame->GetActiveView()->PostMessage(WM_KEYDOWN, VK_F5, 1);
    // One pump is enough, because translating an accelerator sends the command at once instead of
    // posting it.
    ASSERT_TRUE(thread.PumpMessage());
    EXPECT_EQ(g_handled, std::vector<std::string>{"view accelerator"});
    thread.m_pMainWnd = nullptr;
    frame->SendMessage(WM_CLOSE);
}

BOOL CALLBACK CountWindow(HWND, LPARAM counter)
{
    ++*reinterpret_cast<size_t*>(counter);
    return TRUE;
}

// Counts the top-level windows of the calling thread. Child windows are not enumerated, but they
// cannot outlive their parents.
size_t WindowsOfThisThread()
{
    size_t count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(ClassLibFrame, WholeFramesComeAndGoWithoutLeaks)
{
    // The first rounds may set up things that stay for the life of the process, such as window
    // classes. Running them before the counts are taken keeps these from looking like leaks.
    for (int warm = 0; warm < 2; ++warm)
    {
        CTestFrame* frame = Open(FALSE);
        ASSERT_NE(frame, nullptr);
        frame->SendMessage(WM_CLOSE);
    }
    const size_t windowsBefore = WindowsOfThisThread();
    const DWORD gdiBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userBefore = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    CBallast ballast(1000);
    ASSERT_GT(ballast.Held(), 1000u);
    for (int round = 0; round < 30; ++round)
    {
        CTestFrame* frame = Open(FALSE); // showing a frame costs seconds under Wine
        ASSERT_NE(frame, nullptr) << round;
        EXPECT_EQ(g_live.documents, 1);
        EXPECT_EQ(g_live.views, 2);
        EXPECT_EQ(g_live.frames, 1);
        // Alternates the two ways a frame can end, 15 rounds each: even rounds close it as a user
        // would, odd ones destroy the window directly. Both must free the document, the views and
        // the frame.
        if (round % 2 == 0)
            frame->SendMessage(WM_CLOSE);
        else
            frame->DestroyWindow(); // the document goes with its last view
        ASSERT_EQ(m_template->GetFirstDocument(), nullptr) << round;
        ASSERT_EQ(g_live.documents + g_live.views + g_live.frames, 0) << round;
    }
    EXPECT_TRUE(ballast.SpareIsFree());
    EXPECT_EQ(WindowsOfThisThread(), windowsBefore);
    EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
    EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS), userBefore);
}

// Counts its idle passes; the loop must stop calling once a pass reports nothing left.
class CIdleThread : public CWinThread
{
public:
    // The event is manual-reset and starts unsignalled, so it stays set once the thread has
    // rested, even if the test begins to wait later.
    CIdleThread() : m_rested(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    // Stops the thread while the members it uses still exist; they are destroyed right after this
    // body.
    ~CIdleThread() override { Stop(); }
    // Written by the running thread without a lock, so the test reads it only after Join.
    std::vector<LONG> m_passes;
    int m_wakes = 0;
    CKernelHandle m_rested;

    BOOL OnIdle(LONG count) override
    {
        m_passes.push_back(count);
        // Passes 0 and 1 ask for another one and pass 2 reports that nothing is left. The first
        // such rest signals the test; a rest after a wake ends the loop.
        if (count < 2)
            return TRUE;
        if (m_wakes == 0)
            ::SetEvent(m_rested);
        else
            ::PostQuitMessage(0);
        return FALSE;
    }

protected:
    void OnWake(WPARAM, LPARAM) { ++m_wakes; }
    DECLARE_MESSAGE_MAP(CIdleThread)
};

constexpr UINT kWake = WM_APP + 70;

BEGIN_MESSAGE_MAP(CIdleThread, CWinThread)
ON_THREAD_MESSAGE(kWake, OnWake)
END_MESSAGE_MAP()

TEST(ClassLibIdle, PassesAreCountedAndStopUntilTheNextMessage)
{
    CIdleThread thread;
    ASSERT_TRUE(thread.CreateThread());
    // The wake may only be posted after the first rest. An earlier message could restart the count
    // midway, and the recorded passes would no longer be predictable.
    ASSERT_EQ(::WaitForSingleObject(thread.m_rested, 20000), WAIT_OBJECT_0);
    EXPECT_TRUE(thread.PostThreadMessage(kWake, 0, 0));
    thread.Join();
    // The count starts again at 0 after the wake. A loop that kept calling after FALSE would
    // record further passes between the two groups.
    EXPECT_EQ(thread.m_passes, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(thread.m_wakes, 1);
}
} // namespace
