// HTTP downloads on a worker thread against Python's http.server on loopback, a server that
// never answers, and a cancel.
#include "platform/classlib/http_download.h"
#include "platform/classlib/wnd.h"
#include "tests/platform/message_pump.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
constexpr UINT kDownloaded = WM_APP + 80;
constexpr UINT kMark = WM_APP + 81;

// Receives the downloads' results.
class CResultWnd : public CWnd
{
public:
    // Only compared with the address of the expected download, never dereferenced.
    CHttpDownload* m_finished = nullptr;
    int m_results = 0;
    bool m_marked = false;

protected:
    LRESULT OnDownloaded(WPARAM wParam, LPARAM)
    {
        m_finished = reinterpret_cast<CHttpDownload*>(wParam);
        ++m_results;
        return 0;
    }
    LRESULT OnMark(WPARAM, LPARAM)
    {
        m_marked = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP(CResultWnd)
};

BEGIN_MESSAGE_MAP(CResultWnd, CWnd)
ON_MESSAGE(kDownloaded, OnDownloaded)
ON_MESSAGE(kMark, OnMark)
END_MESSAGE_MAP()

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line ends as they are, so the text can be compared byte for byte with what
    // the server sent. A file that can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HttpDownload : public testing::Test
{
protected:
    void SetUp() override
    {
        // Looked up in the current directory. If the file is missing, m_port keeps its 0 and the
        // check below stops the test.
        std::ifstream in("http_server.port");
        in >> m_port;
        ASSERT_NE(m_port, 0) << "http_server.port missing";
        ASSERT_TRUE(m_window.CreateMessageWindow(CWnd::DefaultClassName()));
    }

    // A port of 0 stands for the fixture's own server; the tests with a SilentServer pass its
    // port.
    std::string Url(const std::string& path, int port = 0) const
    {
        return "http://127.0.0.1:" + std::to_string(port != 0 ? port : m_port) + path;
    }

    // The result is posted to a window of this thread, so messages must be pumped for it to
    // arrive. Join comes before the caller reads the status, when the worker has ended. An ASSERT
    // in here leaves only this helper; the calling test goes on.
    void WaitFor(CHttpDownload& download)
    {
        PumpMessagesUntil([&] { return m_window.m_results > 0; });
        if (m_window.m_results == 0)
            download.Cancel(); // the failure below, not a hang
        download.Join();
        ASSERT_EQ(m_window.m_results, 1);
        EXPECT_EQ(m_window.m_finished, &download);
    }

    int m_port = 0;
    CResultWnd m_window;
};

TEST_F(HttpDownload, BodiesAndStatusesOfTheServer)
{
    const std::string notice = ReadFile(TEST_FIXTURE_DIR "/platform/fixtures/http/notice.txt");
    ASSERT_FALSE(notice.empty());
    const struct
    {
        const char* path;
        CDownloadStatus status;
        DWORD httpStatus;
        std::string body;
    } cases[] = {{"/notice.txt", CDownloadStatus::Done, 200, notice},
                 {"/empty.txt", CDownloadStatus::Done, 200, ""},
                 {"/missing.txt", CDownloadStatus::HttpError, 404, ""}};
    for (const auto& c : cases)
    {
        // The window serves all the cases, so the count of the previous one must go, or WaitFor
        // would return at once.
        m_window.m_results = 0;
        CHttpDownload download;
        ASSERT_TRUE(download.Start(Url(c.path), m_window, kDownloaded)) << c.path;
        WaitFor(download);
        EXPECT_EQ(download.GetStatus(), c.status) << c.path;
        EXPECT_EQ(download.GetHttpStatus(), c.httpStatus) << c.path;
        // A 404 comes with the server's own error page, so bodies are compared for finished
        // downloads only.
        if (c.status == CDownloadStatus::Done)
        {
            EXPECT_EQ(download.GetBody(), c.body) << c.path;
        }
    }
}

// Accepts connections (the system's backlog does) and never answers.
class SilentServer
{
public:
    // Binds to port 0, which lets the system choose a free one, and reads the choice back with
    // getsockname. If a step fails, m_port stays 0, which the tests check before they use the
    // server.
    SilentServer()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local = {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof(local);
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0 &&
            listen(m_socket, 5) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) == 0)
            m_port = ntohs(local.sin_port);
    }
    ~SilentServer()
    {
        // Still invalid in a test that doesn't call AcceptOne.
        if (m_client != INVALID_SOCKET)
            closesocket(m_client);
        closesocket(m_socket);
        WSACleanup();
    }
    int Port() const { return m_port; }
    // Waits for a client to connect; the connection stays open and unanswered.
    bool AcceptOne()
    {
        m_client = accept(m_socket, nullptr, nullptr);
        return m_client != INVALID_SOCKET;
    }

private:
    SOCKET m_client = INVALID_SOCKET;
    SOCKET m_socket = INVALID_SOCKET;
    int m_port = 0;
};

TEST_F(HttpDownload, AServerThatNeverAnswersFailsTheDownloadAtItsBound)
{
    SilentServer silent;
    ASSERT_NE(silent.Port(), 0);
    CHttpDownload download;
    // One second, far below the 20 seconds that WaitFor pumps, so the failure comes from the
    // download's own limit and not from the helper's Cancel.
    download.SetTimeout(1000);
    ASSERT_TRUE(download.Start(Url("/notice.txt", silent.Port()), m_window, kDownloaded));
    WaitFor(download);
    EXPECT_EQ(download.GetStatus(), CDownloadStatus::Failed);
    EXPECT_TRUE(download.GetBody().empty());
}

TEST_F(HttpDownload, CancelEndsAWaitingDownload)
{
    SilentServer silent;
    ASSERT_NE(silent.Port(), 0);
    CHttpDownload download;
    ASSERT_TRUE(download.Start(Url("/notice.txt", silent.Port()), m_window, kDownloaded));
    // Once the connection is accepted, the cancel meets a request that is waiting for its answer,
    // not one that has yet to start.
    ASSERT_TRUE(silent.AcceptOne());
    download.Cancel();
    WaitFor(download);
    EXPECT_EQ(download.GetStatus(), CDownloadStatus::Cancelled);
}

TEST_F(HttpDownload, ADownloadDestroyedWhileRunningPostsNothing)
{
    // Its message would name an object that is gone.
    SilentServer silent;
    ASSERT_NE(silent.Port(), 0);
    {
        // Leaves the scope with the request still unanswered, so the destructor has to end the
        // worker by itself.
        CHttpDownload download;
        ASSERT_TRUE(download.Start(Url("/notice.txt", silent.Port()), m_window, kDownloaded));
        ASSERT_TRUE(silent.AcceptOne());
    }
    // What the destruction posted would be ahead of the mark.
    m_window.PostMessage(kMark);
    PumpMessagesUntil([&] { return m_window.m_marked; });
    // Without this check a pump that ran out of time would pass as "nothing was posted".
    ASSERT_TRUE(m_window.m_marked);
    EXPECT_EQ(m_window.m_results, 0);
}

TEST_F(HttpDownload, SessionReadsAFileInChunks)
{
    CInternetSession session;
    ASSERT_TRUE(session.IsOpen());
    CInternetFile file = session.OpenURL(Url("/notice.txt").c_str());
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetStatusCode(), 200u);
    std::string body;
    // Smaller than the file, so the body has to be put together from several reads.
    char chunk[7];
    // The length comes from Read, because the chunk has no terminating zero; a result of zero or
    // less ends the loop.
    for (int got; (got = file.Read(chunk, sizeof(chunk))) > 0;)
        body.append(chunk, static_cast<size_t>(got));
    EXPECT_EQ(body, ReadFile(TEST_FIXTURE_DIR "/platform/fixtures/http/notice.txt"));
}
} // namespace
