#pragma once
// HTTP GET on WinINet: an internet session, the files it opens, and a download that runs on
// a worker thread of its own and posts its result to a window.

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

// An internet handle, closed with the object.
class CInternetHandle
{
public:
    CInternetHandle() = default;
    explicit CInternetHandle(HINTERNET handle) : m_handle(handle) {}
    ~CInternetHandle() { Close(); }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;

    HINTERNET Get() const { return m_handle; }
    void Close();

private:
    HINTERNET m_handle = nullptr;
};

// A file opened from an address: read the body in chunks.
class CInternetFile
{
public:
    explicit CInternetFile(HINTERNET handle) : m_handle(handle) {}

    bool IsOpen() const { return m_handle.Get() != nullptr; }
    // Bytes read (0 at the end), or -1 on a failure.
    int Read(void* buffer, int count);
    // The HTTP status code, or 0 when it is not known.
    DWORD GetStatusCode() const;
    void Close() { m_handle.Close(); }

private:
    CInternetHandle m_handle;
};

// InternetOpen with the default settings (preconfigured proxy), for one thread's use.
class CInternetSession
{
public:
    explicit CInternetSession(const char* agent = "classlib");

    bool IsOpen() const { return m_session.Get() != nullptr; }
    HINTERNET Get() const { return m_session.Get(); }
    // Opens an http:// address; an unopened file when it cannot be opened.
    CInternetFile OpenURL(const char* url, DWORD flags = INTERNET_FLAG_RELOAD);
    void Close() { m_session.Close(); }

private:
    CInternetHandle m_session;
};

enum class CDownloadStatus
{
    Running,
    Done,      // the server answered 2xx; the body is complete
    HttpError, // the server answered another status
    Failed,    // no answer: the address could not be opened or the transfer broke
    Cancelled
};

// One GET on a thread of its own. When it ends (done, failed or cancelled) it posts message
// to the window with wParam the download and lParam 0, unless the window no longer exists.
// The object must outlive the thread: the destructor cancels and waits for it.
class CHttpDownload
{
public:
    CHttpDownload() = default;
    ~CHttpDownload();
    CHttpDownload(const CHttpDownload&) = delete;
    CHttpDownload& operator=(const CHttpDownload&) = delete;

    // Bodies larger than this fail the download.
    static constexpr std::size_t kMaxBody = 16 * 1024 * 1024;

    // Starts the download; false when one is already running or the thread cannot start.
    bool Start(const std::string& url, HWND notify, UINT message);
    // Asks the thread to stop; a blocked request is aborted by closing its handles.
    void Cancel();
    // Waits for the thread.
    void Join();
    // A receive and connect timeout in milliseconds for the next downloads (0: WinINet's).
    void SetTimeout(DWORD milliseconds) { m_timeout = milliseconds; }

    // Valid once the message has arrived (or after Join).
    CDownloadStatus GetStatus() const { return m_status.load(); }
    DWORD GetHttpStatus() const { return m_httpStatus; }
    const std::string& GetBody() const { return m_body; }

private:
    void Run(std::string url, HWND notify, UINT message);
    CDownloadStatus Transfer(const std::string& url);
    bool Track(HINTERNET handle);

    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<CDownloadStatus> m_status{CDownloadStatus::Done};
    std::mutex m_lock; // guards m_open against Cancel
    HINTERNET m_open[2] = {nullptr, nullptr};
    DWORD m_timeout = 0;
    DWORD m_httpStatus = 0;
    std::string m_body;
};
