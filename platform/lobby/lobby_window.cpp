/*
 * Runs the lobby's side of the exchange with one client process. CreateLobby has to come before
 * StartClient, because the command line carries this window's handle. The client answers with its
 * own frame window, which OnGameWindow stores before it sends the room record and the configured
 * follow-up actions. The buttons and those actions share the same Send methods, and these all end
 * in SendRecord, which encodes the bytes and passes them by WM_COPYDATA. A watcher thread waits
 * for the client to exit and posts the news back to the window.
 */
#include "platform/lobby/lobby_window.h"

#include "framework/game_messages.h"
#include "framework/hall_cipher.h"

#include <cstdarg>
#include <cstring>

namespace
{
constexpr UINT kLinesId = 100;
constexpr UINT kLookerId = 101;
constexpr UINT kInfoId = 102;
constexpr UINT kLeftId = 103;
constexpr int kButtonHeight = 28;
} // namespace

// Converts by way of UTF-16, calling each API function twice: first for the size, then for the
// text. A length of -1 makes the sizes include the terminator. If a size comes back as 0, the
// one-element zeroed buffer stands in and the result is an empty string.
std::string ToClientCodePage(const std::string& utf8)
{
    if (utf8.empty())
        return std::string();
    int wide = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> text(static_cast<size_t>(wide > 0 ? wide : 1));
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), wide);
    int narrow = ::WideCharToMultiByte(936, 0, text.data(), -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> out(static_cast<size_t>(narrow > 0 ? narrow : 1));
    ::WideCharToMultiByte(936, 0, text.data(), -1, out.data(), narrow, nullptr, nullptr);
    return out.data();
}

// The kClientEnded entry brings the watcher's notice to the thread that owns the window, which
// matters because DestroyWindow works only from that thread.
BEGIN_MESSAGE_MAP(CLobbyWindow, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_HALL_GAME_WINDOW, OnGameWindow)
ON_MESSAGE(WM_COPYDATA, OnCopyDataMessage)
ON_MESSAGE(WM_HALL_NOTIFY, OnHallNotify)
ON_MESSAGE(WM_HALL_SHOW_PLAYER, OnShowPlayer)
ON_MESSAGE(kClientEnded, OnClientEnded)
ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
ON_BN_CLICKED(kLookerId, OnLookerButton)
ON_BN_CLICKED(kInfoId, OnInfoButton)
ON_BN_CLICKED(kLeftId, OnLeftButton)
END_MESSAGE_MAP()

CLobbyWindow::CLobbyWindow(const LobbyOptions& options, const TableConfig& config)
    : m_options(options), m_config(config)
{
    if (!m_options.logPath.empty())
        m_log = std::fopen(m_options.logPath.c_str(), "a");
}

CLobbyWindow::~CLobbyWindow()
{
    // The watcher thread reads this object and the client's handle until it returns, so it has to
    // finish first. The wait has no limit and lasts as long as the client runs.
    if (m_hWatcher != nullptr)
    {
        ::WaitForSingleObject(m_hWatcher, INFINITE);
        ::CloseHandle(m_hWatcher);
    }
    if (m_hClient != nullptr)
        ::CloseHandle(m_hClient);
    if (m_log != nullptr)
        std::fclose(m_log);
    ::SecureZeroMemory(m_config.wireKey, sizeof(m_config.wireKey));
    ::SecureZeroMemory(m_config.lobbyKey, sizeof(m_config.lobbyKey));
}

bool CLobbyWindow::CreateLobby()
{
    static const char kClass[] = "StandInLobby";
    RegisterWindowClass(kClass);
    // RECT holds corners, not a size: 80 + 560 puts the right edge at 640 for a window 560 wide.
    return CreateEx(0, kClass, "游戏大厅", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    RECT{80, 80, 80 + 560, 80 + 360}, nullptr, 0);
}

int CLobbyWindow::OnCreate(CREATESTRUCT*)
{
    // A placeholder size for the controls; the WM_SIZE that follows creation gives them their real
    // places through OnSize.
    RECT none{0, 0, 10, 10};
    m_lines.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | ES_MULTILINE | ES_READONLY |
                       ES_AUTOVSCROLL,
                   none, this, kLinesId);
    m_lookerButton.Create("旁观者进入", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this,
                          kLookerId);
    m_infoButton.Create("玩家资料", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, kInfoId);
    m_leftButton.Create("玩家离开", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, kLeftId);
    ::SendMessageA(m_lines, WM_SETFONT,
                   reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
    for (HWND button :
         {m_lookerButton.GetSafeHwnd(), m_infoButton.GetSafeHwnd(), m_leftButton.GetSafeHwnd()})
        ::SendMessageA(button, WM_SETFONT,
                       reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
    return 0;
}

void CLobbyWindow::OnSize(UINT, int cx, int cy)
{
    // The last button takes what the division leaves over: at a width of 562 the first two get 187
    // each and the third 188, so no gap shows at the right edge.
    int third = cx / 3;
    m_lines.MoveWindow(0, 0, cx, cy - kButtonHeight);
    m_lookerButton.MoveWindow(0, cy - kButtonHeight, third, kButtonHeight);
    m_infoButton.MoveWindow(third, cy - kButtonHeight, third, kButtonHeight);
    m_leftButton.MoveWindow(2 * third, cy - kButtonHeight, cx - 2 * third, kButtonHeight);
}

void CLobbyWindow::Log(const char* format, ...)
{
    // Longer messages are cut to 511 characters, since vsnprintf keeps room for the terminator.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    if (m_log != nullptr)
    {
        std::fprintf(m_log, "%s\n", line);
        // Flushing after each line keeps the log complete up to the last message if the process
        // ends abruptly.
        std::fflush(m_log);
    }
    // Messages can be logged before the edit control exists; those go to the log file alone.
    if (m_lines.GetSafeHwnd() != nullptr)
    {
        // Selecting the empty range at the end turns ReplaceSel into an append.
        int end = ::GetWindowTextLengthA(m_lines);
        m_lines.SetSel(end, end);
        m_lines.ReplaceSel((std::string(line) + "\r\n").c_str());
    }
}

bool CLobbyWindow::StartClient()
{
    // A looker takes its user and its watched chair from the first LOOKER entry, not from
    // m_options.chair. The at() calls throw std::out_of_range when the table has no such entry.
    int userId = m_options.looker ? m_config.lookers.at(0).userId
                                  : m_config.chairs.at(m_options.chair).userId;
    int chair = m_options.looker ? m_config.lookers.at(0).chair : m_options.chair;
    // Port 0 in the table file means not set, so the lobby's default takes its place.
    int port = m_config.port != 0 ? m_config.port : m_options.defaultPort;
    std::string line =
        MakeClientCommandLine(m_config, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hWnd)),
                              userId, chair, m_options.looker, port, ToClientCodePage);
    std::string folder = m_options.clientPath;
    size_t slash = folder.find_last_of("\\/");
    // The client starts in its own folder, with the trailing slash kept: "C:\game\client.exe"
    // gives "C:\game\". A path without a slash gives an empty folder, and the client then inherits
    // the lobby's current directory.
    folder = slash != std::string::npos ? folder.substr(0, slash + 1) : std::string();
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a writable, terminated buffer, hence the copy. The program path is
    // passed separately, so this text starts directly with the first '|' field.
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    if (!::CreateProcessA(m_options.clientPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          0, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup,
                          &process))
    {
        Log("CLIENT_FAILED error=%lu", ::GetLastError());
        return false;
    }
    ::CloseHandle(process.hThread);
    m_hClient = process.hProcess;
    Log("CLIENT_STARTED user=%d chair=%d looker=%d port=%d", userId, chair,
        m_options.looker ? 1 : 0, port);
    // Started only after m_hClient is set, because the thread reads that member at once.
    m_hWatcher = ::CreateThread(nullptr, 0, WatchClient, this, 0, nullptr);
    return true;
}

// Touches neither the log nor the controls; it only waits and posts the exit code as wParam for
// OnClientEnded.
DWORD WINAPI CLobbyWindow::WatchClient(LPVOID parameter)
{
    auto* self = static_cast<CLobbyWindow*>(parameter);
    ::WaitForSingleObject(self->m_hClient, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(self->m_hClient, &code);
    ::PostMessageA(self->m_hWnd, kClientEnded, code, 0);
    return 0;
}

void CLobbyWindow::SendRecord(uint32_t kind, const void* record, size_t length)
{
    // The frame is unknown until WM_HALL_GAME_WINDOW arrives, and it may have closed since. Either
    // way the record is dropped with a log line and is not queued for later.
    if (m_hClientFrame == nullptr || !::IsWindow(m_hClientFrame))
    {
        Log("NOT_SENT kind=%u no client window", kind);
        return;
    }
    // The encoded copy must stay alive until the send returns, as WM_COPYDATA lends the buffer
    // only for the duration of the call. The 5000 ms limit keeps a client that does not respond
    // from blocking the lobby for good.
    std::vector<uint8_t> sealed = EncodeHallRecord(m_config.lobbyKey, record, length);
    COPYDATASTRUCT data{};
    data.dwData = kind;
    data.cbData = static_cast<DWORD>(sealed.size());
    data.lpData = sealed.data();
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(m_hClientFrame, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd),
                          reinterpret_cast<LPARAM>(&data), 0, 5000, &answer);
    Log("SENT kind=%u bytes=%u", kind, static_cast<unsigned>(sealed.size()));
}

void CLobbyWindow::SendLookerEnter()
{
    TablePlayer looker;
    // The id uses the counter before the increment and the name uses it after: the first looker is
    // 9000 with number 1, the second 9001 with number 2.
    looker.userId = 9000 + m_nLookersSent++;
    looker.name = "旁观者" + std::to_string(m_nLookersSent);
    looker.chair = 0;
    // The name is built here, already in the client's code page.
    PlayerRecord record =
        MakePlayerRecord(looker, true, [](const std::string& text) { return text; });
    SendRecord(COPYDATA_LOOKER_ENTER, &record, sizeof(record));
}

void CLobbyWindow::SendPlayerInfo()
{
    // When the client is looking on, the record describes chair 0's player instead of the client's
    // own seat.
    const TablePlayer& player = m_config.chairs.at(m_options.looker ? 0 : m_options.chair);
    PlayerRecord record = MakePlayerRecord(player, false, ToClientCodePage);
    SendRecord(COPYDATA_PLAYER_INFO, &record, sizeof(record));
}

void CLobbyWindow::SendPlayerLeft()
{
    // Picks a seat other than the configured one: chair 1 when that is 0, otherwise chair 0.
    int chair = m_options.chair == 0 ? 1 : 0;
    PlayerLeftInfo info =
        MakePlayerLeft(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hWnd)), m_config, chair);
    SendRecord(COPYDATA_PLAYER_LEFT, &info, sizeof(info));
}

void CLobbyWindow::RunAction(const std::string& action)
{
    if (action == "looker")
        SendLookerEnter();
    else if (action == "info")
        SendPlayerInfo();
    else if (action == "left")
        SendPlayerLeft();
    else
        Log("UNKNOWN_ACTION");
}

LRESULT CLobbyWindow::OnGameWindow(WPARAM wParam, LPARAM lParam)
{
    // Stored first, because SendRecord needs it for the room record and the actions below.
    m_hClientFrame = reinterpret_cast<HWND>(wParam);
    Log("GAME_WINDOW table=%d window=%s", static_cast<int>(lParam),
        ::IsWindow(m_hClientFrame) ? "valid" : "invalid");
    std::vector<uint8_t> room = MakeRoomRecord(m_config, ToClientCodePage);
    SendRecord(COPYDATA_ROOM_INFO, room.data(), room.size());
    ::SecureZeroMemory(room.data(), room.size());
    // These follow the room record in the order given, and they run again each time the client
    // announces its window.
    for (const auto& action : m_options.then)
        RunAction(action);
    return 0;
}

LRESULT CLobbyWindow::OnCopyDataMessage(WPARAM wParam, LPARAM lParam)
{
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data == nullptr)
        return FALSE;
    // The exact size is checked before the copy, so the memcpy below stays within the sender's
    // data. Other kinds or sizes are logged and answered with FALSE.
    if ((data->dwData != COPYDATA_GAME_STATUS && data->dwData != COPYDATA_GAME_STATUS_DROPPED) ||
        data->cbData != sizeof(HallStatusReport) || data->lpData == nullptr)
    {
        Log("COPYDATA_IGNORED kind=%u bytes=%u", static_cast<unsigned>(data->dwData),
            static_cast<unsigned>(data->cbData));
        return FALSE;
    }
    HallStatusReport report;
    std::memcpy(&report, data->lpData, sizeof(report));
    Log("STATUS kind=%u sender=%s window=%s user=%d table=%d chair=%d major=%d looker=%d "
        "dropped=%d game=%d minor=%d",
        static_cast<unsigned>(data->dwData), wParam != 0 ? "window" : "none",
        report.mainWindow != 0 ? "set" : "none", report.userId, report.tableNo, report.chair,
        report.requiredMajor, report.looker, report.dropped, report.gameId, report.requiredMinor);
    return TRUE;
}

LRESULT CLobbyWindow::OnHallNotify(WPARAM, LPARAM lParam)
{
    Log("NOTIFY value=%ld", static_cast<long>(lParam));
    return 0;
}

LRESULT CLobbyWindow::OnShowPlayer(WPARAM, LPARAM lParam)
{
    Log("SHOW_PLAYER user=%ld", static_cast<long>(lParam));
    return 0;
}

LRESULT CLobbyWindow::OnClientEnded(WPARAM wParam, LPARAM)
{
    Log("CLIENT_ENDED code=%lu", static_cast<unsigned long>(wParam));
    // Destroying the window leads to OnDestroyMessage, whose quit message ends the message loop.
    // Without the option the window stays open after the client has gone.
    if (m_options.exitWithClient)
        DestroyWindow();
    return 0;
}

LRESULT CLobbyWindow::OnDestroyMessage(WPARAM, LPARAM)
{
    ::PostQuitMessage(0);
    return Default();
}

void CLobbyWindow::OnLookerButton()
{
    SendLookerEnter();
}

void CLobbyWindow::OnInfoButton()
{
    SendPlayerInfo();
}

void CLobbyWindow::OnLeftButton()
{
    SendPlayerLeft();
}
