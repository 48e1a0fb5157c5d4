/*
 * Runs message loops for worker threads and for the application's main thread. CreateThread starts
 * ThreadMain and waits until its queue and message window are ready; Main goes through the same
 * stages on the calling thread. Both attach, call InitInstance, run the loop if that succeeds,
 * call ExitInstance and detach. Messages posted to the thread reach its message tables either
 * through PreTranslateMessage or through the hidden window. Two events link the threads: one
 * reports the start, the other lets Stop wait for the end with a time limit.
 */
#include "platform/classlib/win_thread.h"

#include "platform/classlib/cmd_ui.h"
#include "platform/classlib/doc_template.h"

#include <cassert>

namespace
{
// Set from AttachToCurrentThread to DetachFromCurrentThread, so GetCurrent gives null on a thread
// without such an object.
thread_local CWinThread* t_thread = nullptr;
CWinApp* g_app = nullptr;

const char kThreadWindowClass[] = "ClassLibThreadWindow";

bool RegisterThreadWindowClass()
{
    // Initialised once even if several threads arrive together; the first result, success or
    // failure, is kept for later calls.
    static const bool registered = CWnd::RegisterWindowClass(kThreadWindowClass);
    return registered;
}
} // namespace

// Receives what is posted to the thread and hands it to the thread's table, from the thread's
// own loop or from any modal loop running on the thread.
class CWinThread::CThreadWnd : public CWnd
{
public:
    explicit CThreadWnd(CWinThread& thread) : m_thread(thread) {}

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Messages below WM_USER get normal window handling, the rest go to the thread's tables.
        // False reports a message that no table handled.
        if (message < WM_USER)
            return CWnd::OnWndMsg(message, wParam, lParam, result);
        CMsgCall call{message, wParam, lParam, 0};
        if (!m_thread.DispatchToTables(message, 0, 0, call))
            return false;
        result = call.result;
        return true;
    }

private:
    CWinThread& m_thread;
};

CWinThread::CWinThread() = default;

CWinThread::~CWinThread()
{
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
    {
        // Deleted on its own thread: joining it to itself would end the process.
        assert(!"a thread object is deleted on its own thread");
        ::OutputDebugStringA("classlib: a thread object is deleted on its own thread\n");
        m_thread.detach();
    }
    if (m_thread.joinable())
    {
        // Stop gives up after its time limit, but Join waits without one, so the destructor does
        // not return before the thread has ended.
        if (!Stop())
            ::OutputDebugStringA("classlib: a thread did not end its loop; waiting for it\n");
        Join();
    }
    if (t_thread == this)
        t_thread = nullptr;
}

CWinThread* CWinThread::GetCurrent()
{
    return t_thread;
}

bool CWinThread::CreateThread()
{
    // A thread that has ended stays joinable until Stop or Join is called, and until then no new
    // one can start.
    if (m_thread.joinable())
        return false;
    m_started.Attach(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // This event is kept from one run to the next, so it is reset before the new thread starts;
    // otherwise Stop would take the end of the former run for that of this one.
    if (m_finished == nullptr)
        m_finished.Attach(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (m_started == nullptr || m_finished == nullptr)
        return false;
    ::ResetEvent(m_finished);
    m_thread = std::thread([this] { ThreadMain(); });
    // The thread's queue and window exist once it has signalled, so posting to it cannot get
    // lost.
    ::WaitForSingleObject(m_started, INFINITE);
    m_started.Reset();
    return true;
}

void CWinThread::AttachToCurrentThread()
{
    t_thread = this;
    m_threadId = ::GetCurrentThreadId();
    // Peeking makes the system create the thread's message queue, and PM_NOREMOVE leaves its
    // content alone.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    // If the window cannot be made, m_threadHwnd is not set here, and PostThreadMessage uses the
    // thread's queue.
    auto window = std::make_unique<CThreadWnd>(*this);
    if (RegisterThreadWindowClass() && window->CreateMessageWindow(kThreadWindowClass))
    {
        m_threadHwnd = window->GetSafeHwnd();
        m_threadWnd = std::move(window);
    }
}

void CWinThread::DetachFromCurrentThread()
{
    // Cleared before the window is destroyed, so later posts no longer choose it.
    m_threadHwnd = nullptr;
    m_threadWnd.reset();
    t_thread = nullptr;
}

void CWinThread::ThreadMain()
{
    AttachToCurrentThread();
    ::SetEvent(m_started);
    // A false InitInstance skips the loop, but ExitInstance still runs. The exit code is stored
    // before m_finished is signalled, so whoever waited for that event can read it.
    if (InitInstance())
        Run();
    m_exitCode = ExitInstance();
    DetachFromCurrentThread();
    ::SetEvent(m_finished);
}

void CWinThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CWinThread::Stop(DWORD timeoutMs)
{
    if (!m_thread.joinable())
        return true;
    // A thread cannot wait for its own end, so a call from the thread itself fails without posting
    // the quit message.
    if (m_thread.get_id() == std::this_thread::get_id())
        return false;
    ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    // Waits on the event because std::thread::join has no time limit. After a timeout the thread
    // stays joinable and Stop can be called again.
    if (::WaitForSingleObject(m_finished, timeoutMs) != WAIT_OBJECT_0)
        return false;
    m_thread.join();
    return true;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // The window is preferred because a modal loop dispatches by window and would drop a message
    // that has none. Messages below WM_USER go straight to the queue, as the window does not pass
    // them to the tables.
    HWND window = m_threadHwnd.load();
    if (window != nullptr && message >= WM_USER && ::PostMessageA(window, message, wParam, lParam))
        return TRUE;
    return ::PostThreadMessageA(m_threadId, message, wParam, lParam);
}

bool CWinThread::PumpMessage()
{
    MSG msg;
    BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT, whose wParam becomes the exit code, and -1 on an error;
    // both end the loop.
    if (got == 0 || got == -1)
    {
        m_exitCode = got == 0 ? static_cast<int>(msg.wParam) : -1;
        return false;
    }
    m_lastMessage = msg;
    if (!PreTranslateMessage(&msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return true;
}

BOOL CWinThread::IsIdleMessage(const MSG& msg)
{
    constexpr UINT kCaretBlink = 0x0118;
    // These messages do not restart idle work. Otherwise a repaint caused by an idle update could
    // set off the next one.
    if (msg.message == WM_PAINT || msg.message == kCaretBlink)
        return FALSE;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
    {
        // The system can send a mouse move although the pointer stands still, so just a changed
        // position counts.
        bool same = msg.pt.x == m_lastMousePoint.x && msg.pt.y == m_lastMousePoint.y;
        m_lastMousePoint = msg.pt;
        return same ? FALSE : TRUE;
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG count)
{
    // The update is sent in the first idle pass, count 0, and FALSE then ends idling until a
    // message restarts it.
    if (count == 0 && m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr &&
        ::IsWindowVisible(m_pMainWnd->GetSafeHwnd()))
    {
        m_pMainWnd->SendMessage(WM_CLASSLIB_IDLE_UPDATE, TRUE, 0);
        m_pMainWnd->SendMessageToDescendants(WM_CLASSLIB_IDLE_UPDATE, TRUE, 0);
    }
    return FALSE;
}

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    for (;;)
    {
        MSG msg;
        // While the queue is empty, OnIdle is called with 0, 1, 2 and so on until it returns
        // FALSE. Then PumpMessage blocks in GetMessage, so a waiting thread uses no processor
        // time.
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do
        {
            if (!PumpMessage())
                return m_exitCode;
            if (IsIdleMessage(m_lastMessage))
            {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    // Messages without a window, or for the thread's own window, go to the tables here. TRUE keeps
    // PumpMessage from dispatching a handled message a second time.
    if (msg->hwnd == nullptr || msg->hwnd == m_threadHwnd.load())
    {
        CMsgCall call{msg->message, msg->wParam, msg->lParam, 0};
        return DispatchToTables(msg->message, 0, 0, call) ? TRUE : FALSE;
    }
    HWND stop = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    return CWnd::WalkPreTranslateTree(stop, msg);
}

CWinApp::CWinApp()
{
    // The first application object constructed becomes the current one; a later one does not
    // replace it.
    if (g_app == nullptr)
        g_app = this;
}

CWinApp::~CWinApp()
{
    // Cleared while g_app still points here; left to the member destructors, the templates would
    // go after it has become null.
    m_templates.clear();
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* CWinApp::GetApp()
{
    return g_app;
}

HINSTANCE CWinApp::GetInstanceHandle()
{
    if (g_app != nullptr && g_app->m_hInstance != nullptr)
        return g_app->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

int CWinApp::Main(HINSTANCE instance, const char* commandLine)
{
    m_hInstance = instance;
    m_lpCmdLine = commandLine != nullptr ? commandLine : "";
    AttachToCurrentThread();
    if (InitInstance())
        Run();
    // ExitInstance runs even if InitInstance failed, and its result, not that of Run, is what Main
    // returns.
    int code = ExitInstance();
    DetachFromCurrentThread();
    return code;
}
