#pragma once
// HTTP GET on WinINet: an internet session, the files it opens, and a download that runs on
// a worker thread of its own and posts its result to a window.

#include <windows.h>
#include <wininet.h>

#include <cstddef>
#include <memory>
#include <string>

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

// One GET on a thread of its own. When it ends (done, failed, timed out or cancelled) it posts
// message to the window with wParam the download and lParam 0, once, unless the window no
// longer exists; a download ended by destroying the object posts nothing. A cancel or the bound
// ends the download at once: the worker may still be waiting inside WinINet (until the server
// answers or the receive bound), but touches nothing of the object any more (it holds its own
// state), and closes its handles itself.
class CHttpDownload
{
public:
    CHttpDownload();
    ~CHttpDownload();
    CHttpDownload(const CHttpDownload&) = delete;
    CHttpDownload& operator=(const CHttpDownload&) = delete;

    // Bodies larger than this fail the download.
    static constexpr std::size_t kMaxBody = 16 * 1024 * 1024;
    // How long WinINet waits for the server's next bytes.
    static constexpr DWORD kReceiveTimeout = 30000;

    // Starts the download; false when one is already running or the thread cannot start.
    bool Start(const std::string& url, HWND notify, UINT message);
    // Ends the download as cancelled (posting its message now); the worker drops its request.
    void Cancel();
    // Waits until the download has ended.
    void Join();
    // A bound in milliseconds on each of the next downloads as a whole (0: none); a download
    // that takes longer fails.
    void SetTimeout(DWORD milliseconds) { m_timeout = milliseconds; }

    // Valid once the message has arrived (or after Join).
    CDownloadStatus GetStatus() const;
    DWORD GetHttpStatus() const;
    const std::string& GetBody() const;

private:
    struct CState;
    static CDownloadStatus Transfer(CState& state, const std::string& url, DWORD& code,
                                    std::string& body);

    std::shared_ptr<CState> m_state;
    DWORD m_timeout = 0;
};
