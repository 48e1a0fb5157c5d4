// Contracts of windows and threads: the thread id in the application's loop, destruction that
// reaches the derived class, unsubclassing under a later subclass, thread messages in foreign
// modal loops, stopping a running thread, deleting a thread object on its own thread.
#include "platform/classlib/win_thread.h"
#include "tests/support/message_box.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr UINT kAppPing = WM_APP + 60;
constexpr UINT kStartModal = WM_APP + 61;
constexpr UINT kPing = WM_APP + 62;
constexpr UINT kEndModal = WM_APP + 63;
const RECT kRect = {10, 10, 210, 110};

class CPingApp : public CWinApp
{
public:
    DWORD m_idInInit = 0;
    bool m_posted = false;
    int m_pings = 0;

protected:
    BOOL InitInstance() override
    {
        m_idInInit = GetThreadId();
        m_posted = PostThreadMessage(kAppPing, 0, 0) != FALSE;
        ::PostQuitMessage(0);
        return TRUE;
    }
    void OnPing(WPARAM, LPARAM) { ++m_pings; }
    DECLARE_MESSAGE_MAP(CPingApp)
};

BEGIN_MESSAGE_MAP(CPingApp, CWinApp)
ON_THREAD_MESSAGE(kAppPing, OnPing)
END_MESSAGE_MAP()

TEST(ClassLibContracts, ThreadIdIsKnownInTheApplicationsLoop)
{
    CPingApp app;
    EXPECT_EQ(app.Main(::GetModuleHandleA(nullptr), ""), 0);
    EXPECT_EQ(app.m_idInInit, ::GetCurrentThreadId());
    EXPECT_TRUE(app.m_posted);
    EXPECT_EQ(app.m_pings, 1);
}

// Records its WM_DESTROY, which only a destruction reaching this class delivers.
class CDestroyRecorder : public CWnd
{
public:
    explicit CDestroyRecorder(std::vector<std::string>& log, bool selfDeleting = false)
        : m_log(log), m_selfDeleting(selfDeleting)
    {
    }
    ~CDestroyRecorder() override { m_log.push_back("destructor"); }

protected:
    void OnDestroy() { m_log.push_back("derived destroy " + m_name); }
    void PostNcDestroy() override
    {
        if (m_selfDeleting)
            delete this;
    }

private:
    std::vector<std::string>& m_log;
    bool m_selfDeleting;
    std::string m_name = "alive";
    DECLARE_MESSAGE_MAP(CDestroyRecorder)
};

BEGIN_MESSAGE_MAP(CDestroyRecorder, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(ClassLibContracts, DestroyingTheObjectReachesTheDerivedClass)
{
    std::vector<std::string> log;
    {
        CDestroyRecorder wnd(log);
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "d", WS_OVERLAPPEDWINDOW, kRect, nullptr, 0));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"destructor", "derived destroy alive"}));

    // A self-deleting window deleted by its owner is destroyed once and deleted once.
    log.clear();
    auto* heap = new CDestroyRecorder(log, true);
    ASSERT_TRUE(heap->CreateEx(0, nullptr, "h", WS_OVERLAPPEDWINDOW, kRect, nullptr, 0));
    HWND hwnd = heap->GetSafeHwnd();
    delete heap;
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(log, (std::vector<std::string>{"destructor", "derived destroy alive"}));
}

LRESULT CALLBACK CountingSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data)
{
    if (message == WM_SETTEXT)
        ++*reinterpret_cast<int*>(data);
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

TEST(ClassLibContracts, UnsubclassingKeepsALaterSubclassAndTheControl)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPEDWINDOW, kRect, nullptr, 0));
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    CWnd ours;
    ASSERT_TRUE(ours.SubclassWindow(edit));
    int seen = 0;
    ASSERT_TRUE(
        ::SetWindowSubclass(edit, &CountingSubclass, 1, reinterpret_cast<DWORD_PTR>(&seen)));
    EXPECT_EQ(ours.UnsubclassWindow(), edit);

    ::SetWindowTextA(edit, "abc");
    EXPECT_EQ(seen, 1);
    char text[16] = {};
    ::GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);

    ASSERT_TRUE(::RemoveWindowSubclass(edit, &CountingSubclass, 1));
    ::SetWindowTextA(edit, "de");
    ::GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "de");
    EXPECT_EQ(seen, 1);
}

// Runs a modal loop of its own, as a message box or a menu does: it dispatches what it gets
// and leaves on kEndModal.
class CModalThread : public CWinThread
{
public:
    bool m_inModal = false;
    int m_pingsInModal = 0;
    int m_pings = 0;

protected:
    void OnStartModal(WPARAM, LPARAM)
    {
        m_inModal = true;
        MSG msg;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message != kEndModal)
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        m_inModal = false;
        ::PostQuitMessage(0);
    }
    void OnPing(WPARAM, LPARAM)
    {
        ++m_pings;
        if (m_inModal)
            ++m_pingsInModal;
    }
    DECLARE_MESSAGE_MAP(CModalThread)
};

BEGIN_MESSAGE_MAP(CModalThread, CWinThread)
ON_THREAD_MESSAGE(kStartModal, OnStartModal)
ON_THREAD_MESSAGE(kPing, OnPing)
END_MESSAGE_MAP()

TEST(ClassLibContracts, ThreadMessagesReachTheThreadInAForeignModalLoop)
{
    CModalThread thread;
    ASSERT_TRUE(thread.CreateThread());
    EXPECT_TRUE(thread.PostThreadMessage(kStartModal, 0, 0));
    EXPECT_TRUE(thread.PostThreadMessage(kPing, 0, 0));
    EXPECT_TRUE(thread.PostThreadMessage(kEndModal, 0, 0));
    thread.Join();
    EXPECT_EQ(thread.m_pings, 1);
    EXPECT_EQ(thread.m_pingsInModal, 1);
}

constexpr UINT kShowBox = WM_APP + 64;

// Shows a message box; a ping that reaches the thread while it is up closes it.
class CBoxThread : public CWinThread
{
public:
    int m_pingsInBox = 0;

protected:
    void OnShowBox(WPARAM, LPARAM)
    {
        m_inBox = true;
        ::MessageBoxA(nullptr, "box", "box", MB_OK);
        m_inBox = false;
        ::PostQuitMessage(0);
    }
    void OnPing(WPARAM, LPARAM)
    {
        if (!m_inBox)
            return;
        ++m_pingsInBox;
        PressOkOfThreadMessageBoxes();
    }

private:
    bool m_inBox = false;
    DECLARE_MESSAGE_MAP(CBoxThread)
};

BEGIN_MESSAGE_MAP(CBoxThread, CWinThread)
ON_THREAD_MESSAGE(kShowBox, OnShowBox)
ON_THREAD_MESSAGE(kPing, OnPing)
END_MESSAGE_MAP()

TEST(ClassLibContracts, ThreadMessagesReachTheThreadWhileAMessageBoxIsUp)
{
    CBoxThread thread;
    ASSERT_TRUE(thread.CreateThread());
    EXPECT_TRUE(thread.PostThreadMessage(kShowBox, 0, 0));
    EXPECT_TRUE(thread.PostThreadMessage(kPing, 0, 0));
    // A lost ping leaves the box up: the quit of Stop ends it, and the count tells.
    EXPECT_TRUE(thread.Stop(20000));
    EXPECT_EQ(thread.m_pingsInBox, 1);
}

// Holds its start-up until released, so that its loop is not running yet.
class CHeldThread : public CWinThread
{
public:
    CHeldThread() : m_release(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~CHeldThread() override { Stop(); }
    CKernelHandle m_release;

protected:
    BOOL InitInstance() override
    {
        ::WaitForSingleObject(m_release, INFINITE);
        return TRUE;
    }
};

TEST(ClassLibContracts, StopEndsTheLoopWithinItsBound)
{
    // A running loop ends at once; a thread that cannot take the quit yet is not waited for.
    CWinThread running;
    ASSERT_TRUE(running.CreateThread());
    EXPECT_TRUE(running.Stop());
    EXPECT_TRUE(running.Stop());

    CHeldThread held;
    ASSERT_TRUE(held.CreateThread());
    EXPECT_FALSE(held.Stop(50));
    ::SetEvent(held.m_release);
    EXPECT_TRUE(held.Stop());

    // Deleting a thread object whose loop runs ends the loop instead of blocking.
    auto* loose = new CWinThread;
    ASSERT_TRUE(loose->CreateThread());
    delete loose;
}
} // namespace

namespace
{
// Deletes itself on its own thread, which is a misuse.
class CSelfDeletingThread : public CWinThread
{
protected:
    BOOL InitInstance() override
    {
        delete this;
        ::ExitThread(0); // nothing of the object may run any more
    }
};

TEST(ClassLibContractsDeathTest, DeletingAThreadOnItsOwnThreadIsReportedNotJoined)
{
    // Joining the thread to itself would throw in the destructor and end the process without
    // the report.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* thread = new CSelfDeletingThread;
            thread->CreateThread();
            ::Sleep(20000);
        },
        "deleted on its own thread");
}
} // namespace
