/*
 * Runs a message loop on its own thread that forwards socket notifications to the main window and
 * shows or hides the wait text. WM_GAME_COMM_SET_FRAME supplies the target window; notifications
 * handled before it are freed and counted. Messages carry raw pointers, so each handler must pass
 * them on or free them, and ExitInstance drains what is still queued.
 */
#include "framework/comm_thread.h"

#include "core/msg_socket.h"
#include "framework/game_messages.h"
#include "resources/resource_ids.h"

#include <memory>

BEGIN_MESSAGE_MAP(CGameCommThread, CWinThread)
ON_THREAD_MESSAGE(WM_GAME_COMM_SET_FRAME, OnSetFrame)
ON_THREAD_MESSAGE(WM_GAME_COMM_QUIT, OnQuit)
ON_THREAD_MESSAGE(WM_SOCKET_MESSAGE, OnSocketMessage)
ON_THREAD_MESSAGE(WM_GAME_WAIT_TEXT, OnWaitText)
END_MESSAGE_MAP()

CGameCommThread::~CGameCommThread()
{
    // The thread has ended (its owner joined it) before the object goes.
    Join();
}

BOOL CGameCommThread::InitInstance()
{
    if (!m_hiddenWnd.CreateEx(0, CWnd::DefaultClassName(), "", 0,
                              RECT{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0}, nullptr, 0))
        return FALSE;
    m_pMainWnd = &m_hiddenWnd;
    m_waitDlg.Create(IDD_GAME_WAIT, &m_hiddenWnd);
    return TRUE;
}

int CGameCommThread::ExitInstance()
{
    DrainQueue();
    return CWinThread::ExitInstance();
}

void CGameCommThread::OnSetFrame(WPARAM wParam, LPARAM)
{
    m_hMainWnd = reinterpret_cast<HWND>(wParam);
}

void CGameCommThread::OnQuit(WPARAM, LPARAM)
{
    // A window can be destroyed only by the thread that created it, so this happens here, the
    // dialog before its hidden parent.
    if (m_waitDlg.GetSafeHwnd() != nullptr)
        m_waitDlg.DestroyWindow();
    if (m_hiddenWnd.GetSafeHwnd() != nullptr)
        m_hiddenWnd.DestroyWindow();
    m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
}

void CGameCommThread::OnSocketMessage(WPARAM wParam, LPARAM lParam)
{
    auto* envelope = reinterpret_cast<MsgEnvelope*>(wParam);
    auto* message = reinterpret_cast<SocketMsg*>(lParam);
    // Once the post succeeds the records belong to the receiver and must not be touched here.
    // Otherwise they are still owned here and are freed below.
    if (m_hMainWnd != nullptr && ::IsWindow(m_hMainWnd) &&
        ::PostMessageA(m_hMainWnd, WM_SOCKET_MESSAGE, wParam, lParam))
        return;
    DeleteSocketRecords(envelope, message);
    InterlockedIncrement(&m_nDropped);
}

void CGameCommThread::OnWaitText(WPARAM wParam, LPARAM lParam)
{
    // Takes ownership first, so the text is freed even when there is no dialog. A null text means
    // hide.
    std::unique_ptr<char[]> text(reinterpret_cast<char*>(wParam));
    if (m_waitDlg.GetSafeHwnd() == nullptr)
        return;
    if (text == nullptr)
        m_waitDlg.HideText();
    else
        m_waitDlg.ShowText(text.get(), static_cast<int>(lParam));
}

void CGameCommThread::DrainQueue()
{
    MSG msg;
    // Messages are removed without being dispatched, so the handlers do not run and the pointers
    // have to be freed here.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // Thread messages come by id or through the thread's hidden window.
        if (msg.hwnd != nullptr && msg.hwnd != GetThreadWindow())
            continue;
        if (msg.message == WM_SOCKET_MESSAGE)
        {
            DeleteSocketRecords(reinterpret_cast<MsgEnvelope*>(msg.wParam),
                                reinterpret_cast<SocketMsg*>(msg.lParam));
            InterlockedIncrement(&m_nDropped);
        }
        else if (msg.message == WM_GAME_WAIT_TEXT)
        {
            // Taking ownership is enough: the text is freed at the end of this block.
            std::unique_ptr<char[]> text(reinterpret_cast<char*>(msg.wParam));
        }
    }
}
