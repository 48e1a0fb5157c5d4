#pragma once
// The stand-in lobby's window: starts the client, answers its messages, sends it the room
// record and the later records, and shows and logs what crosses.

#include "platform/classlib/controls.h"
#include "platform/classlib/handle.h"
#include "platform/lobby/lobby_records.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct CFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LobbyOptions
{
    std::string configPath;
    std::string clientPath;
    std::string logPath;
    int chairCount = 6;
    int defaultPort = 21260;
    int chair = 0;       // the chair taken, or watched when looking on
    bool looker = false; // take LOOKER0's place instead of the chair's
    bool exitWithClient = false;
    std::vector<std::string> then; // records sent after the room record: looker, info, left
};

class CLobbyWindow : public CWnd
{
public:
    CLobbyWindow(const LobbyOptions& options, const TableConfig& config);
    ~CLobbyWindow() override;

    bool CreateLobby();
    // Starts the client with the table's command line; false when it cannot be started.
    bool StartClient();
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    static constexpr UINT kClientEnded = WM_APP + 1;

    void SendRecord(uint32_t kind, const void* record, size_t length);
    void SendLookerEnter();
    void SendPlayerInfo();
    void SendPlayerLeft();
    void RunAction(const std::string& action);
    static DWORD WINAPI WatchClient(LPVOID self);

    int OnCreate(CREATESTRUCT*);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnGameWindow(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyDataMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnHallNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPlayer(WPARAM wParam, LPARAM lParam);
    LRESULT OnClientEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    void OnLookerButton();
    void OnInfoButton();
    void OnLeftButton();

    LobbyOptions m_options;
    TableConfig m_config;
    std::unique_ptr<std::FILE, CFileCloser> m_log;
    CEdit m_lines;
    CButton m_lookerButton;
    CButton m_infoButton;
    CButton m_leftButton;
    HWND m_hClientFrame = nullptr;
    CKernelHandle m_client;
    CKernelHandle m_watcher; // waited for before the client's handle is closed
    int m_nLookersSent = 0;

    DECLARE_MESSAGE_MAP(CLobbyWindow)
};

// UTF-8 to code page 936.
std::string ToClientCodePage(const std::string& utf8);
