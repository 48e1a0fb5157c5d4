/*
 * Shows a picture in a window and runs one worker thread at a time beside it. StartWorker launches
 * the thread, whose function is given the window itself; StopWorker clears the run flag, signals
 * the stop event and waits. The thread uses this object, so it must end before the object does.
 */
#include "table/worker_wnd.h"

BEGIN_MESSAGE_MAP(CWorkerWnd, CWnd)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWorkerWnd::CWorkerWnd() : m_stopEvent(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

CWorkerWnd::~CWorkerWnd()
{
    // The object must not go while its worker runs.
    StopWorker(INFINITE);
}

bool CWorkerWnd::SetPicture(CBitmap picture, int width, int height)
{
    // The context goes first, because the old bitmap is still selected into it and GDI would not
    // delete it.
    m_pictureDC.reset();
    m_picture = std::move(picture);
    m_nPictureWidth = width;
    m_nPictureHeight = height;
    if (m_picture.GetHandle() == nullptr)
        return false;
    m_pictureDC = std::make_unique<CMemDC>();
    m_pictureDC->SelectObject(m_picture);
    return true;
}

bool CWorkerWnd::StartWorker(std::function<void(CWorkerWnd&)> work)
{
    if (HasWorker() || !work)
        return false;
    // The work and the run flag are set before the thread exists, since it may read them at once.
    m_work = std::move(work);
    m_bRun = true;
    m_thread.Attach(::CreateThread(nullptr, 0, &CWorkerWnd::WorkerMain, this, 0, nullptr));
    if (!HasWorker())
        m_bRun = false;
    return HasWorker();
}

DWORD WINAPI CWorkerWnd::WorkerMain(void* self)
{
    auto* window = static_cast<CWorkerWnd*>(self);
    window->m_work(*window);
    return 0;
}

void CWorkerWnd::DrawPicture(HDC dc) const
{
    if (!m_pictureDC)
        return;
    // A source without width means the whole picture; otherwise that part is copied unscaled to
    // the origin.
    if (m_source.right - m_source.left <= 0)
        ::BitBlt(dc, 0, 0, m_nPictureWidth, m_nPictureHeight, *m_pictureDC, 0, 0, SRCCOPY);
    else
        ::BitBlt(dc, 0, 0, m_source.right - m_source.left, m_source.bottom - m_source.top,
                 *m_pictureDC, m_source.left, m_source.top, SRCCOPY);
}

void CWorkerWnd::OnPaint()
{
    CPaintDC dc(m_hWnd);
    DrawPicture(dc);
}

void CWorkerWnd::OnDestroy()
{
    // This wait is bounded; after a timeout the thread is kept and the destructor waits for it
    // without limit.
    StopWorker(kStopWaitMs);
    Default();
}

void CWorkerWnd::StopWorker(DWORD waitMs)
{
    m_bRun = false;
    m_bStopping = true;
    ::SetEvent(m_stopEvent);
    // A worker that outlives the wait is kept, and its stop event stays set, until a later
    // stop sees it end: it still uses this object.
    if (HasWorker() && ::WaitForSingleObject(m_thread, waitMs) == WAIT_TIMEOUT)
        return;
    m_thread.Reset();
    ::ResetEvent(m_stopEvent);
    m_bStopping = false;
}
