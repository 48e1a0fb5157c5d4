#include "platform/classlib/win_thread.h"

namespace
{
thread_local CWinThread* t_thread = nullptr;
CWinApp* g_app = nullptr;
} // namespace

CWinThread::~CWinThread()
{
    if (m_thread.joinable())
        m_thread.join();
    if (t_thread == this)
        t_thread = nullptr;
}

CWinThread* CWinThread::GetCurrent()
{
    return t_thread;
}

bool CWinThread::CreateThread()
{
    if (m_thread.joinable())
        return false;
    m_started = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (m_started == nullptr)
        return false;
    m_thread = std::thread([this] { ThreadMain(); });
    // The thread's queue exists once it has signalled, so posting to it cannot get lost.
    ::WaitForSingleObject(m_started, INFINITE);
    ::CloseHandle(m_started);
    m_started = nullptr;
    return true;
}

void CWinThread::ThreadMain()
{
    t_thread = this;
    m_threadId = ::GetCurrentThreadId();
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    ::SetEvent(m_started);
    if (InitInstance())
        Run();
    m_exitCode = ExitInstance();
    t_thread = nullptr;
}

void CWinThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostThreadMessageA(m_threadId, message, wParam, lParam);
}

bool CWinThread::PumpMessage()
{
    MSG msg;
    BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1)
    {
        m_exitCode = got == 0 ? static_cast<int>(msg.wParam) : -1;
        return false;
    }
    if (!PreTranslateMessage(&msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return true;
}

int CWinThread::Run()
{
    while (PumpMessage())
    {
    }
    return m_exitCode;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == nullptr)
    {
        CMsgCall call{msg->message, msg->wParam, msg->lParam, 0};
        return DispatchToTables(msg->message, 0, 0, call) ? TRUE : FALSE;
    }
    HWND stop = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    return CWnd::WalkPreTranslateTree(stop, msg);
}

CWinApp::CWinApp()
{
    if (g_app == nullptr)
        g_app = this;
}

CWinApp::~CWinApp()
{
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
    t_thread = this;
    if (InitInstance())
        Run();
    int code = ExitInstance();
    t_thread = nullptr;
    return code;
}
