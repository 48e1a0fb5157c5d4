#include "platform/classlib/http_download.h"

namespace
{
constexpr DWORD kOpenFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                             INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES;

DWORD StatusCodeOf(HINTERNET file)
{
    DWORD code = 0;
    DWORD size = sizeof(code);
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
        m_handle = nullptr;
    }
}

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

CHttpDownload::~CHttpDownload()
{
    Cancel();
    Join();
}

bool CHttpDownload::Start(const std::string& url, HWND notify, UINT message)
{
    if (m_status.load() == CDownloadStatus::Running)
        return false;
    Join();
    m_cancel = false;
    m_httpStatus = 0;
    m_body.clear();
    m_status = CDownloadStatus::Running;
    try
    {
        m_thread = std::thread([this, url, notify, message] { Run(url, notify, message); });
    }
    catch (const std::system_error&)
    {
        m_status = CDownloadStatus::Failed;
        return false;
    }
    return true;
}

void CHttpDownload::Cancel()
{
    m_cancel = true;
    std::lock_guard<std::mutex> hold(m_lock);
    // Closing the handles aborts a request that is waiting for the server.
    for (HINTERNET& handle : m_open)
    {
        if (handle != nullptr)
        {
            ::InternetCloseHandle(handle);
            handle = nullptr;
        }
    }
}

void CHttpDownload::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CHttpDownload::Track(HINTERNET handle)
{
    std::lock_guard<std::mutex> hold(m_lock);
    HINTERNET& slot = m_open[0] == nullptr ? m_open[0] : m_open[1];
    slot = handle;
    if (!m_cancel.load())
        return true;
    ::InternetCloseHandle(handle);
    slot = nullptr;
    return false;
}

void CHttpDownload::Run(std::string url, HWND notify, UINT message)
{
    const CDownloadStatus status = Transfer(url);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        for (HINTERNET& handle : m_open)
        {
            if (handle != nullptr)
            {
                ::InternetCloseHandle(handle);
                handle = nullptr;
            }
        }
    }
    m_status = m_cancel.load() ? CDownloadStatus::Cancelled : status;
    if (::IsWindow(notify))
        ::PostMessageA(notify, message, reinterpret_cast<WPARAM>(this), 0);
}

CDownloadStatus CHttpDownload::Transfer(const std::string& url)
{
    HINTERNET session =
        ::InternetOpenA("classlib", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (session == nullptr)
        return CDownloadStatus::Failed;
    if (!Track(session))
        return CDownloadStatus::Cancelled;
    if (m_timeout != 0)
    {
        DWORD timeout = m_timeout;
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                             INTERNET_OPTION_SEND_TIMEOUT})
            ::InternetSetOptionA(session, option, &timeout, sizeof(timeout));
    }
    HINTERNET file = ::InternetOpenUrlA(session, url.c_str(), nullptr, 0, kOpenFlags, 0);
    if (file == nullptr)
        return CDownloadStatus::Failed;
    if (!Track(file))
        return CDownloadStatus::Cancelled;
    m_httpStatus = StatusCodeOf(file);
    char chunk[4096];
    for (;;)
    {
        if (m_cancel.load())
            return CDownloadStatus::Cancelled;
        DWORD got = 0;
        if (!::InternetReadFile(file, chunk, sizeof(chunk), &got))
            return CDownloadStatus::Failed;
        if (got == 0)
            break;
        if (m_body.size() + got > kMaxBody)
            return CDownloadStatus::Failed;
        m_body.append(chunk, got);
    }
    return m_httpStatus >= 200 && m_httpStatus < 300 ? CDownloadStatus::Done
                                                     : CDownloadStatus::HttpError;
}
