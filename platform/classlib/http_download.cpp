/*
 * Reads URLs with WinINet, either directly through a session and its files or in the background
 * with CHttpDownload. Start gives each download a new CState, shared by the object, a detached
 * worker and, when a timeout is set, a detached timer thread. Whichever calls Finish first fixes
 * the result, posts the message and wakes Join; later results are dropped, and the worker stops at
 * its next check. The mutex guards the result fields, while the owner, window, message and timeout
 * are set before the threads start and are then only read.
 */
#include "platform/classlib/http_download.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
// Fetches from the server rather than the cache, stores nothing there, shows no dialogs and leaves
// cookies out.
constexpr DWORD kOpenFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                             INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES;

DWORD StatusCodeOf(HINTERNET file)
{
    DWORD code = 0;
    DWORD size = sizeof(code);
    // The number flag makes WinINet write the code as a DWORD instead of text. The caller gets 0
    // when there is no code to read.
    if (!::HttpQueryInfoA(file, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size,
                          nullptr))
        return 0;
    return code;
}
} // namespace

void CInternetHandle::Close()
{
    if (m_handle != nullptr)
    {
        ::InternetCloseHandle(m_handle);
        // Cleared so that a second Close does nothing.
        m_handle = nullptr;
    }
}

// Returns the number of bytes read, 0 at the end of the data and -1 on failure, so callers must
// tell 0 and -1 apart.
int CInternetFile::Read(void* buffer, int count)
{
    DWORD got = 0;
    if (!IsOpen() || count < 0 ||
        !::InternetReadFile(m_handle.Get(), buffer, static_cast<DWORD>(count), &got))
        return -1;
    return static_cast<int>(got);
}

DWORD CInternetFile::GetStatusCode() const
{
    return IsOpen() ? StatusCodeOf(m_handle.Get()) : 0;
}

CInternetSession::CInternetSession(const char* agent)
    : m_session(::InternetOpenA(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0))
{
}

CInternetFile CInternetSession::OpenURL(const char* url, DWORD flags)
{
    if (!IsOpen() || url == nullptr)
        return CInternetFile(nullptr);
    return CInternetFile(::InternetOpenUrlA(m_session.Get(), url, nullptr, 0, flags, 0));
}

// What the worker shares with the object; it outlives the object while a worker runs.
struct CHttpDownload::CState
{
    // Travels in the message's wParam as a value that identifies the download; the threads do not
    // use the object through it.
    CHttpDownload* owner = nullptr;
    HWND notify = nullptr;
    UINT message = 0;
    DWORD timeout = 0;

    std::mutex lock;
    std::condition_variable ended;
    bool finished = false; // the result is final and the message posted
    bool stopping = false; // cancelled or out of time: the worker's work is dropped
    CDownloadStatus status = CDownloadStatus::Done;
    DWORD httpStatus = 0;
    std::string body;

    bool Stopping()
    {
        std::lock_guard<std::mutex> hold(lock);
        return stopping;
    }

    // The first result wins: it is stored and, with post, the message posted. The worker's
    // handles are its own: a handle closed from here could be reused by WinINet before the
    // worker's next call on its value.
    void Finish(CDownloadStatus result, DWORD code, std::string&& bytes, bool post = true)
    {
        std::lock_guard<std::mutex> hold(lock);
        if (finished)
            return;
        finished = true;
        stopping = true;
        status = result;
        httpStatus = code;
        body = std::move(bytes);
        // Posted while the lock is held, so whoever Join wakes finds the message already posted,
        // and the destructor's Finish cannot overlap with a post.
        if (post && ::IsWindow(notify))
            ::PostMessageA(notify, message, reinterpret_cast<WPARAM>(owner), 0);
        ended.notify_all();
    }
};

CHttpDownload::CHttpDownload() = default;

CHttpDownload::~CHttpDownload()
{
    // The message would carry a pointer to this object: a download that ends with the object
    // tells nobody.
    if (m_state != nullptr)
        m_state->Finish(CDownloadStatus::Cancelled, 0, std::string(), false);
}

bool CHttpDownload::Start(const std::string& url, HWND notify, UINT message)
{
    if (m_state != nullptr)
    {
        // A running download is left alone and the call refused; a finished one is replaced.
        std::lock_guard<std::mutex> hold(m_state->lock);
        if (!m_state->finished)
            return false;
    }
    // A new state for each download keeps a worker that is still winding down from an earlier,
    // cancelled one away from the new result.
    auto state = std::make_shared<CState>();
    state->owner = this;
    state->notify = notify;
    state->message = message;
    state->timeout = m_timeout;
    state->status = CDownloadStatus::Running;
    try
    {
        // The thread captures copies of the shared pointer and the URL and never this, so it may
        // outlive the object.
        std::thread(
            [state, url]
            {
                DWORD code = 0;
                std::string body;
                CDownloadStatus result = Transfer(*state, url, code, body);
                state->Finish(result, code, std::move(body));
            })
            .detach();
        if (state->timeout != 0)
        {
            std::thread(
                [state]
                {
                    std::unique_lock<std::mutex> wait(state->lock);
                    // Testing finished covers both a download that ended before this wait began
                    // and a spurious wakeup.
                    if (state->ended.wait_for(wait, std::chrono::milliseconds(state->timeout),
                                              [&] { return state->finished; }))
                        return;
                    // Finish takes the same mutex, which cannot be locked twice by one thread. If
                    // the worker finishes in between, its result stands.
                    wait.unlock();
                    state->Finish(CDownloadStatus::Failed, 0, std::string());
                })
                .detach();
        }
    }
    catch (const std::system_error&)
    {
        // Reached when a thread cannot be started. If that was the timer, the worker already runs,
        // but its later result is dropped. Start still returns true, and the failure is reported
        // like that of any other download.
        state->Finish(CDownloadStatus::Failed, 0, std::string());
    }
    m_state = state;
    return true;
}

// Returns without waiting for the worker, and posts the message if the download had not finished
// yet.
void CHttpDownload::Cancel()
{
    if (m_state != nullptr)
        m_state->Finish(CDownloadStatus::Cancelled, 0, std::string());
}

void CHttpDownload::Join()
{
    if (m_state == nullptr)
        return;
    std::unique_lock<std::mutex> wait(m_state->lock);
    // Waits for a final result, not for the worker thread to exit; after Cancel it returns at
    // once.
    m_state->ended.wait(wait, [&] { return m_state->finished; });
}

CDownloadStatus CHttpDownload::GetStatus() const
{
    if (m_state == nullptr)
        return CDownloadStatus::Done;
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->status;
}

DWORD CHttpDownload::GetHttpStatus() const
{
    if (m_state == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->httpStatus;
}

// Gives an empty text until the download has finished. The reference remains usable after the lock
// is released because a finished body is not written again, but it belongs to the state, which the
// next Start replaces.
const std::string& CHttpDownload::GetBody() const
{
    static const std::string none;
    if (m_state == nullptr)
        return none;
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->finished ? m_state->body : none;
}

CDownloadStatus CHttpDownload::Transfer(CState& state, const std::string& url, DWORD& code,
                                        std::string& body)
{
    char host[INTERNET_MAX_HOST_NAME_LENGTH] = {};
    char path[INTERNET_MAX_URL_LENGTH] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    // Only plain http URLs are accepted; https fails here.
    if (!::InternetCrackUrlA(url.c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTP)
        return CDownloadStatus::Failed;

    // Declared in this order, the request is closed first and the session last.
    CInternetHandle session(
        ::InternetOpenA("classlib", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    // What is returned once the state is stopping does not matter, since Finish has already
    // recorded the cancel or the timeout.
    if (session.Get() == nullptr || state.Stopping())
        return CDownloadStatus::Failed;
    CInternetHandle connection(::InternetConnectA(session.Get(), host, parts.nPort, nullptr,
                                                  nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (connection.Get() == nullptr || state.Stopping())
        return CDownloadStatus::Failed;
    CInternetHandle request(::HttpOpenRequestA(connection.Get(), "GET",
                                               path[0] != '\0' ? path : "/", nullptr, nullptr,
                                               nullptr, kOpenFlags, 0));
    if (request.Get() == nullptr || state.Stopping())
        return CDownloadStatus::Failed;
    // Limits how long a silent server can hold up a read, and so how long a cancelled worker takes
    // to reach its next check.
    DWORD receive = CHttpDownload::kReceiveTimeout;
    ::InternetSetOptionA(request.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof(receive));
    if (!::HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0))
        return CDownloadStatus::Failed;
    code = StatusCodeOf(request.Get());
    char chunk[4096];
    for (;;)
    {
        if (state.Stopping())
            return CDownloadStatus::Cancelled;
        DWORD got = 0;
        if (!::InternetReadFile(request.Get(), chunk, sizeof(chunk), &got))
            return CDownloadStatus::Failed;
        // A successful read of no bytes marks the end of the body.
        if (got == 0)
            break;
        // Tested before appending: a body of exactly kMaxBody bytes passes and one more byte
        // fails. The status code and the bytes read so far still go to Finish.
        if (body.size() + got > CHttpDownload::kMaxBody)
            return CDownloadStatus::Failed;
        body.append(chunk, got);
    }
    // Status 204 gives Done and 404 gives HttpError; in both cases the body has been read and is
    // kept.
    return code >= 200 && code < 300 ? CDownloadStatus::Done : CDownloadStatus::HttpError;
}
