#pragma once
// User-interface threads with their message loops, and the application object (the process's
// first thread).

#include "platform/classlib/wnd.h"

#include <thread>

class CWinThread : public CCmdTarget
{
public:
    CWinThread() = default;
    ~CWinThread() override;

    // Starts a thread of its own that runs InitInstance, then Run unless InitInstance failed,
    // then ExitInstance.
    bool CreateThread();
    DWORD GetThreadId() const { return m_threadId; }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Waits for the thread started by CreateThread; the thread must be on its way out.
    void Join();

    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; returns ExitInstance's code when WM_QUIT arrives.
    virtual int Run();
    virtual int ExitInstance() { return m_exitCode; }
    // Thread messages go to the thread's tables; window messages walk from their window up to
    // the main window (PreTranslateMessage of each object on the way).
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Gets and handles one message; false on WM_QUIT (its code is kept for ExitInstance).
    bool PumpMessage();

    // The thread object running on the calling thread, or null.
    static CWinThread* GetCurrent();

    CWnd* m_pMainWnd = nullptr;

protected:
    int m_exitCode = 0;

private:
    void ThreadMain();

    std::thread m_thread;
    DWORD m_threadId = 0;
    HANDLE m_started = nullptr;
};

class CWinApp : public CWinThread
{
public:
    CWinApp();
    ~CWinApp() override;

    // The one application object of the process.
    static CWinApp* GetApp();
    static HINSTANCE GetInstanceHandle();

    // Runs the application on the calling thread: InitInstance, Run, ExitInstance.
    int Main(HINSTANCE instance, const char* commandLine);

    const char* m_lpCmdLine = "";
    HINSTANCE m_hInstance = nullptr;
};
