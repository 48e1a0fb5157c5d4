#pragma once
// A window that shows part of an off-screen picture and owns a worker thread, which it stops
// (stop event, bounded wait) when its window is destroyed; the object itself waits for a
// worker still running when it goes.
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/handle.h"
#include "platform/classlib/wnd.h"

#include <atomic>
#include <functional>
#include <memory>

class CWorkerWnd : public CWnd
{
public:
    static constexpr DWORD kStopWaitMs = 5000;

    CWorkerWnd();
    ~CWorkerWnd() override;

    // Takes the picture of that size into the off-screen context.
    bool SetPicture(CBitmap picture, int width, int height);
    // The part painted; an empty rectangle (right - left at most 0) paints the whole picture.
    void SetSourceRect(const RECT& rect) { m_source = rect; }
    // Runs work on the worker thread; it should end soon after the stop event is set. False
    // when a worker already runs (or has outlived a stop) or the thread cannot be made.
    bool StartWorker(std::function<void(CWorkerWnd&)> work);

    // Copies the painted part to (0, 0) of dc.
    void DrawPicture(HDC dc) const;

    HANDLE GetStopEvent() const { return m_stopEvent; }
    bool IsRunning() const { return m_bRun.load(); }
    bool IsStopping() const { return m_bStopping.load(); }
    bool HasWorker() const { return m_thread.GetHandle() != nullptr; }

protected:
    void OnPaint();
    void OnDestroy();

private:
    // Signals the stop and waits up to waitMs; a worker still running is kept.
    void StopWorker(DWORD waitMs);
    static DWORD WINAPI WorkerMain(void* self);

    RECT m_source = {};
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    CBitmap m_picture;
    std::unique_ptr<CMemDC> m_pictureDC;
    CKernelHandle m_thread;
    CKernelHandle m_stopEvent;
    std::atomic<bool> m_bRun{false};
    std::atomic<bool> m_bStopping{false};
    std::function<void(CWorkerWnd&)> m_work;

    DECLARE_MESSAGE_MAP(CWorkerWnd)
};
