#pragma once
// User-interface threads with their message loops, and the application object (the process's
// first thread).

#include "platform/classlib/handle.h"
#include "platform/classlib/wnd.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class CDocTemplate;
struct CCommandLineInfo;

// Only the thread that called CreateThread may delete the object, and only after Stop()
// returned true or the thread ended; otherwise the destructor stops the thread and waits.
// Deleting it on its own thread is a misuse: it asserts and the thread is not waited for.
class CWinThread : public CCmdTarget
{
public:
    static constexpr DWORD kStopTimeout = 5000;

    CWinThread();
    ~CWinThread() override;

    // Starts a thread of its own that runs InitInstance, then Run unless InitInstance failed,
    // then ExitInstance.
    bool CreateThread();
    DWORD GetThreadId() const { return m_threadId; }
    // Posts to the thread's hidden window, so that every modal loop of the thread (message
    // boxes, menus, dialogs) dispatches it to the thread's table too.
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Waits for the thread started by CreateThread; the thread must be on its way out.
    void Join();
    // Ends the thread's loop (WM_QUIT) and waits up to timeoutMs for the thread to end; true
    // when it ended (or never ran). Not from the thread itself.
    bool Stop(DWORD timeoutMs = kStopTimeout);

    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; returns ExitInstance's code when WM_QUIT arrives.
    virtual int Run();
    virtual int ExitInstance() { return m_exitCode; }
    // Thread messages go to the thread's tables; window messages walk from their window up to
    // the main window (PreTranslateMessage of each object on the way).
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Gets and handles one message; false on WM_QUIT (its code is kept for ExitInstance).
    bool PumpMessage();
    // Runs while the queue is empty, with count 0, 1, ... since the last message that is not
    // an idle message; FALSE when nothing is left to do (the loop then waits for a message).
    // Pass 0 updates the main window's bars (WM_CLASSLIB_IDLE_UPDATE).
    virtual BOOL OnIdle(LONG count);
    // Messages after which idle processing does not start again (painting, caret blinks,
    // mouse moves that did not move).
    virtual BOOL IsIdleMessage(const MSG& msg);

    // The hidden window that receives the thread's posted messages.
    HWND GetThreadWindow() const { return m_threadHwnd.load(); }

    // The thread object running on the calling thread, or null.
    static CWinThread* GetCurrent();

    CWnd* m_pMainWnd = nullptr;

protected:
    // The thread's id and its hidden window, on the calling thread (before InitInstance).
    void AttachToCurrentThread();
    void DetachFromCurrentThread();

    int m_exitCode = 0;

private:
    class CThreadWnd;

    void ThreadMain();

    std::thread m_thread;
    DWORD m_threadId = 0;
    CKernelHandle m_started;
    CKernelHandle m_finished;
    std::unique_ptr<CThreadWnd> m_threadWnd;
    std::atomic<HWND> m_threadHwnd{nullptr}; // read by posting threads
    MSG m_lastMessage = {};
    POINT m_lastMousePoint = {-1, -1};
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

    // Document templates, owned by the application from here on.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const
    {
        return m_templates;
    }
    // A new document of the first template.
    virtual void OnFileNew();
    void ParseCommandLine(CCommandLineInfo& info);
    // FALSE when the start-up command failed.
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // Asks every document whether it may close.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    const char* m_lpCmdLine = "";
    HINSTANCE m_hInstance = nullptr;

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
