/*
 * Runs a game client from the lobby's command line to its exit. InitInstance parses that line into
 * the session, loads the installation key, prepares sockets, starts the communication thread and
 * ends in ConnectServer; a failed check on the way returns FALSE. The communication thread is sent
 * the wait texts as heap copies, so the main thread can block in a connect or a sleep while one is
 * shown. The session supplies the values for reports to the lobby, for the user's files and for
 * the restart command line. ExitInstance and the destructor both stop the thread.
 */
#include "framework/game_app.h"

#include "controls/chat_rich_edit.h"
#include "core/daily_log.h"
#include "core/msg_socket.h"
#include "core/utils.h"
#include "framework/comm_thread.h"
#include "framework/game_client.h"
#include "framework/game_messages.h"
#include "framework/game_paths.h"
#include "framework/game_skin_config.h"
#include "framework/install_keys.h"
#include "framework/system_utilities.h"
#include "framework/wait_cursor.h"
#include "platform/classlib/gdi.h"
#include "resources/resource_ids.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

const char kTextStartFromHall[] = "该程序必须从游戏大厅中启动,是否启动游戏大厅？";
const char kTextSocketInitFailed[] = "Windows通信端口初始化失败。";
const char kTextCommThreadFailed[] = "通讯线程创建失败。";
const char kTextConnecting[] = "正在连接游戏服务器......";
const char kTextProxyFailedFormat[] = "无法连接代理服务器【%s】，请检查设置是否正确。";
const char kTextServerFailed[] = "无法连接游戏服务器，请稍后再试。";
const char kTextKeysMissing[] = "安装设置缺少通信密钥，请重新安装游戏大厅。";

namespace
{
constexpr uint32_t kLogFlags = 0xA001D;
constexpr int kSmallScreenWidth = 801;
constexpr COLORREF kPortraitMask = 0x808000;
constexpr int kUrlWaitSeconds = 20;
constexpr size_t kUrlShownChars = 32;

// Owns the job from its first line, so the job is freed on return unless the window takes it over.
DWORD WINAPI OpenUrlThread(LPVOID parameter)
{
    std::unique_ptr<OpenUrlJob> job(static_cast<OpenUrlJob*>(parameter));
    CWaitCursor cursor;
    std::string argument = QuoteUrlArgument(job->url);
    ::ShellExecuteA(nullptr, "open", "iexplore", argument.c_str(), nullptr, SW_SHOWNORMAL);
    HWND window = job->window;
    // Once the message is posted, the receiving window owns the job and must delete it. With no
    // window, or when posting fails, the job stays here and is freed.
    if (window != nullptr &&
        ::PostMessageA(window, WM_GAME_URL_OPENED, reinterpret_cast<WPARAM>(job.get()), 0))
        job.release();
    return 0;
}

// Starts a program by its path (never searched for), with the given arguments.
void StartProgram(const std::string& path, const std::string& commandLine, WORD show)
{
    if (path.empty())
        return;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a non-const command line, so it gets a writable, terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (::CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process))
    {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
}

std::string GetModulePath()
{
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result equal to the buffer size means that the path was cut. An empty string is returned
    // then, and StartProgram does nothing with an empty path.
    return length > 0 && length < MAX_PATH ? std::string(path) : std::string();
}
} // namespace

CGameApp::CGameApp(const char* gameCode, int defaultPort, int majorVersion, int minorVersion)
    : m_nOwnMajor(majorVersion), m_nOwnMinor(minorVersion), m_nDefaultPort(defaultPort),
      m_gameCode(gameCode != nullptr ? gameCode : "")
{
    // Widths up to 800 pixels count as small.
    m_bSmallScreen = ::GetSystemMetrics(SM_CXSCREEN) < kSmallScreenWidth;
    m_portraits32.Create(32, 32, ILC_COLORDDB | ILC_MASK, 4, 1);
    m_portraits16.Create(16, 16, ILC_COLORDDB | ILC_MASK, 4, 1);
}

// The restart comes after the thread has ended and while m_session still exists, because the new
// command line is built from it. A virtual call in a destructor does not reach derived classes, so
// this class's RestartSelf runs.
CGameApp::~CGameApp()
{
    StopCommThread();
    if (m_bRestart)
        RestartSelf();
    ::SecureZeroMemory(m_hallKey, sizeof(m_hallKey));
}

CGameApp* CGameApp::GetGameApp()
{
    // Null both when there is no application object and when it is of another class.
    return dynamic_cast<CGameApp*>(CWinApp::GetApp());
}

int CGameApp::ShowMessage(const char* text, UINT type)
{
    return ::MessageBoxA(nullptr, text, GetGameTitle(), type);
}

void CGameApp::WaitShowing(DWORD milliseconds)
{
    ::Sleep(milliseconds);
}

// The order matters: the command line supplies the server address and the lobby's window, sockets
// must be ready before connecting, and the communication thread must run before ConnectServer
// shows its texts through it.
BOOL CGameApp::InitInstance()
{
    InitLog("Game", kLogFlags);
    if (CGameSkinConfig* skin = GetSkin())
        skin->Load();
    if (!ReadHallCommandLine())
        return FALSE;
    if (!LoadHallKey())
    {
        WriteLog("installation keys missing or malformed");
        ShowMessage(kTextKeysMissing, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    RegisterSocketWindowClass();
    m_socketStartup = std::make_unique<CSocketStartup>();
    if (!m_socketStartup->IsReady())
    {
        ShowMessage(kTextSocketInitFailed, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    LoadRichEdit20();
    if (!StartCommThread())
        return FALSE;
    return ConnectServer();
}

int CGameApp::ExitInstance()
{
    if (CGameSkinConfig* skin = GetSkin())
        skin->Unload();
    ExitLog();
    UnregisterSocketWindowClass();
    // The destructor calls this again, which does nothing because the pointer is null by then.
    StopCommThread();
    return CWinApp::ExitInstance();
}

int CGameApp::IsGameRunning()
{
    return 0;
}

// Without an override there is no buffer: null is returned and the capacity is set to 0.
uint8_t* CGameApp::GetEnterData(size_t* capacity)
{
    if (capacity != nullptr)
        *capacity = 0;
    return nullptr;
}

void CGameApp::PlaySound(UINT, DWORD) {}

BOOL CGameApp::ReadHallCommandLine()
{
    // The lobby passes its fields as the whole command line, without a program name.
    return ReadHallCommandLineFrom(GetProcessCommandLine());
}

BOOL CGameApp::ReadHallCommandLineFrom(const char* commandLine)
{
    if (!ParseHallCommandLine(commandLine, m_nDefaultPort, m_session.CommandLine()))
    {
        if (ShowMessage(kTextStartFromHall, MB_YESNO | MB_ICONINFORMATION) == IDYES)
            LaunchHall();
        return FALSE;
    }
    m_bResuming = FALSE;
    return TRUE;
}

bool CGameApp::LoadHallKey()
{
    uint8_t wire[kInstallKeyBytes];
    // The wire key is read only to learn whether it is present and well formed, and its bytes are
    // wiped at once. It is not read at all when the lobby key fails.
    bool ok = ReadInstallKey("LobbyKey", m_hallKey) && ReadInstallKey("WireKey", wire);
    ::SecureZeroMemory(wire, sizeof(wire));
    m_bHallKey = ok;
    return ok;
}

void CGameApp::SetHallKey(const InstallKey& key)
{
    std::memcpy(m_hallKey, key, sizeof(m_hallKey));
    m_bHallKey = true;
}

HWND CGameApp::GetHallWnd() const
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(m_session.CommandLine().hallWindow));
}

// A refused record is logged with its check code and reported as FALSE.
BOOL CGameApp::SetRoomData(const uint8_t* record, size_t length)
{
    RoomDataCheck check = m_session.SetRoomData(record, length);
    if (check != RoomDataCheck::Ok)
        WriteLog("room record refused (%d)", static_cast<int>(check));
    return check == RoomDataCheck::Ok;
}

void CGameApp::SetRequiredVersion(int major, int minor)
{
    m_nRequiredMajor = major;
    m_nRequiredMinor = minor;
}

// Tells the lobby how the game stands; a null window is passed when start-up failed. Nothing is
// sent when a restart is due. The required version goes into the report, so SetRequiredVersion has
// to be called first.
void CGameApp::ReportToHall(HWND window)
{
    if (m_bRestart)
        return;
    // Window handles have only 32 significant bits, even in 64-bit processes, so the cast loses
    // nothing.
    HallStatusReport report =
        m_session.MakeStatusReport(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)),
                                   m_nRequiredMajor, m_nRequiredMinor, m_bDropped != FALSE);
    COPYDATASTRUCT data{};
    data.dwData = m_bDropped ? COPYDATA_GAME_STATUS_DROPPED : COPYDATA_GAME_STATUS;
    data.cbData = sizeof(report);
    data.lpData = &report;
    HWND hall = GetHallWnd();
    // WM_COPYDATA must be sent, not posted, because the report lives on this stack frame only
    // until the call returns. The timeout limits the wait for a lobby that does not answer.
    if (hall != nullptr && ::IsWindow(hall))
        ::SendMessageTimeoutA(hall, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                              reinterpret_cast<LPARAM>(&data), 0, kHallTimeoutMs, nullptr);
}

// Gives the frame's handle to the communication thread and to the lobby, which also receives the
// table number.
void CGameApp::AnnounceFrame(HWND frame)
{
    if (m_pCommThread != nullptr)
        m_pCommThread->PostThreadMessage(WM_GAME_COMM_SET_FRAME, reinterpret_cast<WPARAM>(frame),
                                         0);
    HWND hall = GetHallWnd();
    if (hall != nullptr && ::IsWindow(hall))
        ::SendMessageTimeoutA(hall, WM_HALL_GAME_WINDOW, reinterpret_cast<WPARAM>(frame),
                              static_cast<LPARAM>(GetTableNo()), 0, kHallTimeoutMs, nullptr);
}

BOOL CGameApp::StartCommThread()
{
    // A second call keeps the running thread.
    if (m_pCommThread != nullptr)
        return TRUE;
    auto thread = std::make_unique<CGameCommThread>();
    if (!thread->CreateThread())
    {
        ShowMessage(kTextCommThreadFailed, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    // Ownership moves to the raw member only once the thread runs; on the failure path above, the
    // unique_ptr deletes the object. StopCommThread deletes it later.
    m_pCommThread = thread.release();
    return TRUE;
}

void CGameApp::StopCommThread()
{
    if (m_pCommThread == nullptr)
        return;
    // The thread always ends on this message: it is waited for, never cut off, and its object
    // is deleted only once it has ended.
    if (m_pCommThread->PostThreadMessage(WM_GAME_COMM_QUIT, 0, 0))
        m_pCommThread->Join();
    delete m_pCommThread;
    m_pCommThread = nullptr;
}

// A null pointer in the message is the order to hide. Showing a null text is different:
// PostWaitText then posts an empty string, not a null pointer.
void CGameApp::ShowWaitText(const char* text, BOOL show)
{
    if (show)
        PostWaitText(text, 0);
    else if (m_pCommThread != nullptr)
        m_pCommThread->PostThreadMessage(WM_GAME_WAIT_TEXT, 0, 0);
}

BOOL CGameApp::ShowWaitTextFor(const char* text, int seconds)
{
    return PostWaitText(text, seconds) ? TRUE : FALSE;
}

// Posts a heap copy because the caller's text may be gone before the other thread reads it, as
// with the local buffers in OpenUrl and ConnectServer. The seconds travel as the second message
// parameter.
bool CGameApp::PostWaitText(const char* text, int seconds)
{
    if (m_pCommThread == nullptr)
        return false;
    size_t length = text != nullptr ? std::strlen(text) : 0;
    // make_unique zero-fills the array, so the copied text is terminated without a further write.
    auto copy = std::make_unique<char[]>(length + 2);
    if (text != nullptr)
        std::memcpy(copy.get(), text, length);
    // If posting fails, copy still owns the text and frees it.
    if (!m_pCommThread->PostThreadMessage(WM_GAME_WAIT_TEXT, reinterpret_cast<WPARAM>(copy.get()),
                                          seconds))
        return false;
    // The communication thread owns the text from here.
    copy.release();
    return true;
}

// Returns TRUE only when the connection is made and the version check passes. The other outcomes
// show their reason and send the lobby a report with a null window, except for a missing client,
// which returns FALSE silently. The proxy settings are loaded before Connect is called.
BOOL CGameApp::ConnectServer()
{
    CGameClient* client = GetConnection();
    if (client == nullptr)
        return FALSE;
    ShowWaitText(kTextConnecting, TRUE);
    client->LoadProxySettings(GetHallIniPath().c_str());
    if (!client->Initialize())
    {
        ShowWaitText(nullptr, FALSE);
        WriteLog("wire key missing or malformed");
        ShowMessage(kTextKeysMissing, MB_OK | MB_ICONSTOP);
        ReportToHall(nullptr);
        return FALSE;
    }
    // Without a communication thread, 0 is passed as the thread to notify.
    if (m_pCommThread != nullptr)
        client->SetNotifyThread(*m_pCommThread);
    else
        client->SetNotifyThread(0);
    int proxyFailed = 0;
    if (client->Connect("", GetServerHost(), GetServerPort(), &proxyFailed))
    {
        std::string text;
        int major = 0;
        int minor = 0;
        if (client->CheckVersion(text, &major, &minor))
        {
            ShowWaitText(nullptr, FALSE);
            return TRUE;
        }
        // Stored before the report at the end, which carries these numbers to the lobby.
        SetRequiredVersion(major, minor);
        ShowWaitText(text.c_str(), TRUE);
        // Blocks so that the text can be read before start-up ends; the communication thread, not
        // this one, is in charge of showing it.
        WaitShowing(3000);
    }
    else
    {
        if (proxyFailed)
        {
            char text[256];
            std::snprintf(text, sizeof(text), kTextProxyFailedFormat, client->GetProxyHost());
            ShowWaitText(text, TRUE);
        }
        else
        {
            ShowWaitText(kTextServerFailed, TRUE);
        }
        WaitShowing(2000);
    }
    ReportToHall(nullptr);
    return FALSE;
}

void CGameApp::Disconnect()
{
    if (CGameClient* client = GetConnection())
        client->Disconnect();
}

// Hands the page to a worker thread, so that starting the browser does not hold up the caller.
// True means that the worker was started, not that the page was opened.
bool CGameApp::OpenUrl(const char* url)
{
    if (!IsOpenableUrl(url))
    {
        WriteLog("refused to open an address that is not http or https");
        return false;
    }
    CWaitCursor cursor;
    // Only the first 32 bytes are shown, which also lets the sentence fit into text.
    std::string shown(url, std::min(std::strlen(url), kUrlShownChars));
    char text[128];
    std::snprintf(text, sizeof(text), "正在打开%s...", shown.c_str());
    ShowWaitTextFor(text, kUrlWaitSeconds);
    auto job = std::make_unique<OpenUrlJob>();
    CWinThread* thread = CWinThread::GetCurrent();
    // May be null when the thread has no main window; the worker then frees the job itself.
    job->window = thread != nullptr && thread->m_pMainWnd != nullptr
                      ? thread->m_pMainWnd->GetSafeHwnd()
                      : nullptr;
    // make_unique zeroed the job and the last byte is left alone, so the copied address stays
    // terminated.
    std::strncpy(job->url, url, sizeof(job->url) - 1);
    HANDLE worker = ::CreateThread(nullptr, 0, OpenUrlThread, job.get(), 0, nullptr);
    if (worker != nullptr)
    {
        // The worker owns the job as soon as it exists. release() merely drops the pointer, so it
        // does no harm if the job has already been freed.
        job.release();
        ::CloseHandle(worker);
    }
    return worker != nullptr;
}

void CGameApp::RestartSelf()
{
    StartProgram(GetModulePath(), BuildRestartCommandLine(m_session.CommandLine()),
                 SW_SHOWMAXIMIZED);
}

void CGameApp::LaunchHall()
{
    StartProgram(GetHallExePath(), std::string(), SW_SHOWNORMAL);
}

void CGameApp::RunSelf(const char* arguments)
{
    std::string path = GetModulePath();
    // The quoted path comes first as the usual program name, so that spaces in it do not split the
    // arguments.
    StartProgram(path, "\"" + path + "\" " + (arguments != nullptr ? arguments : ""),
                 SW_SHOWMAXIMIZED);
}

// The server is told before the connection is closed, since the message needs that connection.
void CGameApp::LeaveTable()
{
    if (CGameClient* client = GetConnection())
        client->LeaveTable(GetUserId(), GetChairNo());
    ResetTableView();
    Disconnect();
}

void CGameApp::AppendChatText(const char* markup)
{
    OnChatText(markup);
}

// Adds a picture for each seat to the 32-pixel list and derives the 16-pixel one from it. A user
// is entered in the map only when both lists gave the same index, because GetPortraitImage returns
// one index for both.
void CGameApp::LoadPortraits()
{
    std::string folder = GetPortraitDir();
    int seats = std::min(GetSeatCount(), kMaxSeatRecords);
    for (int i = 0; i < seats; ++i)
    {
        const PlayerRecord& record = m_session.Seat(i);
        std::string file = MakePortraitFile(folder, record.portrait);
        int index = -1;
        CBitmap picture;
        if (PathExists(file.c_str(), 0))
            picture.Attach(static_cast<HBITMAP>(
                ::LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
        if (picture.GetHandle() != nullptr)
            index = m_portraits32.Add(picture, kPortraitMask);
        // Covers a missing file, an unreadable bitmap and a failed Add alike; the system's
        // application icon stands in if the resource is not found.
        if (index < 0)
        {
            HICON icon = ::LoadIconA(GetInstanceHandle(), MAKEINTRESOURCEA(IDI_DEFAULT_PORTRAIT));
            if (icon == nullptr)
                icon = ::LoadIconA(nullptr, IDI_APPLICATION);
            index = m_portraits32.AddIcon(icon);
        }
        if (index < 0)
            continue;
        CIcon small(::ImageList_GetIcon(m_portraits32, index, ILD_NORMAL));
        int smallIndex = small.GetHandle() != nullptr ? m_portraits16.AddIcon(small) : -1;
        // Seats with user id 0 still add an image but get no map entry.
        if (record.userId != 0 && smallIndex == index)
            m_portraitImages[record.userId] = index;
    }
}

int CGameApp::GetPortraitImage(int userId) const
{
    auto found = m_portraitImages.find(userId);
    return found != m_portraitImages.end() ? found->second : -1;
}

std::string CGameApp::GetExeDir() const
{
    char folder[kMaxPathChars] = {};
    GetModuleDir(folder);
    return folder;
}

std::string CGameApp::GetTempDir() const
{
    // Creates the folder on each call; when it already exists, CreateDirectoryA merely fails, so
    // its result is not checked.
    std::string folder = MakeTempDir(GetExeDir());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string CGameApp::GetGameIniPath() const
{
    return MakeGameIniPath(GetExeDir(), m_gameCode);
}

// Empty when the setting is absent.
std::string CGameApp::GetSkinIniPath() const
{
    char path[260] = {};
    ::GetPrivateProfileStringA("SKIN", "Path", "", path, sizeof(path), GetGameIniPath().c_str());
    return path;
}

// Derived from the lobby program's path; the lobby's settings, user data and portraits are all
// located from this folder.
std::string CGameApp::GetHallDir() const
{
    char folder[kMaxPathChars] = {};
    GetPathPart(GetHallExePath().c_str(), PATH_DRIVE | PATH_FOLDER, folder);
    return folder;
}

std::string CGameApp::GetHallIniPath() const
{
    return MakeHallIniPath(GetHallDir());
}

// Depends on the user id, so the command line must have been parsed.
std::string CGameApp::GetUserDataPath() const
{
    return MakeUserDataPath(GetHallDir(), GetUserId());
}

std::string CGameApp::GetPortraitDir() const
{
    return MakePortraitDir(GetHallDir());
}

// An absent setting is passed on as an empty string, together with the room's advertHost and the
// game id.
std::string CGameApp::GetAdvertUrl() const
{
    char setting[260] = {};
    ::GetPrivateProfileStringA("ADVERT", "WWW3", "", setting, sizeof(setting),
                               GetGameIniPath().c_str());
    return MakeAdvertUrl(setting, m_session.Room().advertHost, GetGameId());
}

std::string CGameApp::GetMoreSkinsUrl() const
{
    return MakeMoreSkinsUrl(GetWebRoot(), m_gameCode);
}
