#pragma once
// The framework's application class: start-up from the lobby's command line and exit, the
// room record and player records, the files and folders of the client, the communication
// thread, the connection to the server, web pages and processes, and the player queries.

#include "framework/hall_session.h"
#include "framework/install_keys.h"
#include "platform/classlib/async_socket.h"
#include "platform/classlib/user_objects.h"
#include "platform/classlib/win_thread.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>

class CGameClient;
class CGameCommThread;
class CGameNotifyDispatcher;
class CGameSkinConfig;

extern const char kTextStartFromHall[]; // "该程序必须从游戏大厅中启动,是否启动游戏大厅？"
extern const char kTextSocketInitFailed[]; // "Windows通信端口初始化失败。"
extern const char kTextCommThreadFailed[]; // "通讯线程创建失败。"
extern const char kTextConnecting[];       // "正在连接游戏服务器......"
extern const char kTextProxyFailedFormat[]; // "无法连接代理服务器【%s】，请检查设置是否正确。"
extern const char kTextServerFailed[]; // "无法连接游戏服务器，请稍后再试。"
extern const char kTextKeysMissing[];  // the installation's keys are missing

// One web page to open, handed to the worker thread and back to the window.
struct OpenUrlJob
{
    HWND window;
    char url[260];
};

class CGameApp : public CWinApp
{
public:
    CGameApp(const char* gameCode, int defaultPort, int majorVersion, int minorVersion);
    ~CGameApp() override;

    // The running application object, or null.
    static CGameApp* GetGameApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Hooks of the game.
    virtual int IsGameRunning();
    virtual CGameNotifyDispatcher* GetNotify() { return nullptr; }
    virtual CGameSkinConfig* GetSkin() { return nullptr; }
    virtual CGameClient* GetConnection() { return nullptr; }
    virtual int GetEnterValue() { return 0; }
    // The buffer for the enter-game and table-status replies, and its size in bytes.
    virtual uint8_t* GetEnterData(size_t* capacity);
    virtual void PlaySound(UINT soundId, DWORD flags);
    virtual void RestartSelf();
    virtual void LaunchHall();
    virtual void LeaveTable();
    virtual void RunSelf(const char* arguments);
    // Clears the main frame's table view; the frame's owner supplies it.
    virtual void ResetTableView() {}
    // Gives a chat line to the main frame's chat view; the frame's owner supplies it.
    virtual void OnChatText(const char*) {}

    // The lobby's command line, from the process's command line.
    BOOL ReadHallCommandLine();
    BOOL ReadHallCommandLineFrom(const char* commandLine);
    // The installation's lobby payload key (and the wire key's presence); false when either is
    // missing or malformed.
    virtual bool LoadHallKey();
    const InstallKey& GetHallKey() const { return m_hallKey; }
    bool HasHallKey() const { return m_bHallKey; }

    // The command-line values, the room record and the player records.
    CHallSession& Session() { return m_session; }
    const CHallSession& Session() const { return m_session; }
    BOOL SetRoomData(const uint8_t* record, size_t length);
    void ReportToHall(HWND window);
    void AnnounceFrame(HWND frame);

    BOOL StartCommThread();
    void StopCommThread();
    CGameCommThread* GetCommThread() const { return m_pCommThread; }
    void ShowWaitText(const char* text, BOOL show);
    BOOL ShowWaitTextFor(const char* text, int seconds);
    BOOL ConnectServer();
    void Disconnect();

    // Opens an http or https page in the browser on a worker thread; other addresses are
    // refused (false).
    bool OpenUrl(const char* url);
    void SetRestartFlag(BOOL flag) { m_bRestart = flag; }
    BOOL GetRestartFlag() const { return m_bRestart; }
    void SetResumeFlag(BOOL flag) { m_bResuming = flag; }
    BOOL IsResumingGame() const { return m_bResuming; }
    void SetDroppedFlag(BOOL flag) { m_bDropped = flag; }
    BOOL GetDroppedFlag() const { return m_bDropped; }
    void SetRequiredVersion(int major, int minor);

    void AppendChatText(const char* markup);
    void LoadPortraits();
    // The image of a user's portrait in both lists, -1 when none was loaded.
    int GetPortraitImage(int userId) const;
    CImageList& GetPortraits32() { return m_portraits32; }
    CImageList& GetPortraits16() { return m_portraits16; }

    std::string GetExeDir() const;
    std::string GetTempDir() const;
    std::string GetGameIniPath() const;
    std::string GetSkinIniPath() const;
    std::string GetHallDir() const;
    std::string GetHallIniPath() const;
    std::string GetUserDataPath() const;
    std::string GetPortraitDir() const;
    std::string GetAdvertUrl() const;
    std::string GetMoreSkinsUrl() const;

    int GetGameId() const { return m_session.CommandLine().gameId; }
    const char* GetServerHost() const { return m_session.CommandLine().serverHost; }
    int GetRoomId() const { return m_session.CommandLine().roomId; }
    HWND GetHallWnd() const;
    int GetUserId() const { return m_session.CommandLine().userId; }
    int GetTableNo() const { return m_session.CommandLine().tableNo; }
    int GetChairNo() const { return m_session.CommandLine().chairNo; }
    BOOL IsLooker() const { return m_session.CommandLine().looker != 0; }
    int GetServerPort() const { return m_session.CommandLine().serverPort; }
    const char* GetGameTitle() const { return m_session.CommandLine().gameTitle; }
    const char* GetGameCode() const { return m_gameCode.c_str(); }
    int GetOwnMajorVersion() const { return m_nOwnMajor; }
    int GetOwnMinorVersion() const { return m_nOwnMinor; }
    int GetDefaultPort() const { return m_nDefaultPort; }
    BOOL IsSmallScreen() const { return m_bSmallScreen; }

    const char* GetRoomName() const { return m_session.Room().roomName; }
    const char* GetNoticeHost() const { return m_session.Room().noticeHost; }
    const char* GetSeatPosition() const { return m_session.Room().position; }
    int GetRoomNo() const { return m_session.Room().roomNo; }
    int GetRoomOptions() const { return m_session.Room().options; }
    BOOL IsLeaveForbidden() const { return (GetRoomOptions() & ROOM_NO_LEAVE_IN_GAME) != 0; }
    int GetRoomParam1() const { return m_session.Room().param1; }
    int GetRoomParam2() const { return m_session.Room().param2; }
    int GetRoomParam3() const { return m_session.Room().param3; }
    int GetRoomParam4() const { return m_session.Room().param4; }
    int GetRoomParam5() const { return m_session.Room().param5; }
    int GetRoomParam6() const { return m_session.Room().param6; }
    int GetSeatCount() const { return m_session.GetSeatCount(); }

    const PlayerRecord* FindPlayer(int userId) const { return m_session.FindPlayer(userId); }
    int GetChairOf(int userId) const { return m_session.GetChairOf(userId); }
    int GetPortraitId(int userId) const { return m_session.GetPortraitId(userId); }
    BOOL IsFriend(int userId) const { return m_session.IsFriend(userId); }
    BOOL IsUnwelcome(int userId) const { return m_session.IsUnwelcome(userId); }
    BOOL IsKnown(int userId) const { return m_session.IsKnown(userId); }
    BOOL IsSpecialUser(int userId) const { return m_session.IsSpecialUser(userId); }
    BOOL IsLookerOnUser(int userId) const { return m_session.IsLookerOnUser(userId); }
    std::string GetPlayerName(int userId) const { return m_session.GetPlayerName(userId); }
    std::string GetPlayerDisplayName(int userId) const
    {
        return m_session.GetPlayerDisplayName(userId);
    }
    int GetSeatUserId(int seat) const { return m_session.GetSeatUserId(seat); }
    std::string GetSeatName(int seat) const { return m_session.GetSeatName(seat); }
    std::string GetSeatDisplayName(int seat) const { return m_session.GetSeatDisplayName(seat); }

protected:
    void SetHallKey(const InstallKey& key);
    // The process's whole command line.
    virtual const char* GetProcessCommandLine() const { return ::GetCommandLineA(); }
    // The message box of start-up; tests answer it.
    virtual int ShowMessage(const char* text, UINT type);
    // Waits while the communication thread shows a text.
    virtual void WaitShowing(DWORD milliseconds);

private:
    // Hands a copy of text to the communication thread's wait dialog; false when not posted.
    bool PostWaitText(const char* text, int seconds);

    BOOL m_bSmallScreen = FALSE;
    BOOL m_bRestart = FALSE;
    int m_nRequiredMajor = 0;
    int m_nRequiredMinor = 0;
    int m_nOwnMajor;
    int m_nOwnMinor;
    int m_nDefaultPort;
    std::string m_gameCode;
    BOOL m_bDropped = FALSE;
    BOOL m_bResuming = FALSE;
    CHallSession m_session;
    InstallKey m_hallKey = {};
    bool m_bHallKey = false;
    CImageList m_portraits32;
    CImageList m_portraits16;
    std::map<int, int> m_portraitImages;
    std::unique_ptr<CSocketStartup> m_socketStartup;
    CGameCommThread* m_pCommThread = nullptr;
};
