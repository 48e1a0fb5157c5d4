#pragma once
// The application object with the platform's edges answered by the test, and a visible host
// window with a button and a table pane of known size.
#include "editions/edition.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_table_view.h"
#include "resources/resource_ids.h"
#include "table/main_app.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// An absolute path in the test's working folder (the profile calls take relative names as
// names in the Windows folder), prefixed with the edition's game code: both editions' tests
// run at once in the same folder.
inline std::string TestFilePath(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    std::string path = folder;
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + edition::kGameCode + "_" + name;
}

// Drops what earlier tests left in the thread's queue (a destroyed main window's quit).
inline void DrainThreadQueue()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message != WM_QUIT)
            ::DispatchMessageA(&msg);
    }
}

class CTestMainApp : public CMainApp
{
public:
    using CMainApp::CreateMainWindow;
    // The thread's main window is set as it is in a running program.
    void AttachThread() { AttachToCurrentThread(); }
    void DetachThread() { DetachFromCurrentThread(); }

    CGameTableView* GetFrameTableView() const override
    {
        return m_pTableView != nullptr ? m_pTableView : CMainApp::GetFrameTableView();
    }

    std::string m_optionsFile;
    std::string m_commandLine;
    std::vector<std::pair<UINT, DWORD>> m_sounds;
    int m_questions = 0;
    CGameTableView* m_pTableView = nullptr;
    const CRuntimeClass* m_pFrameClass = RUNTIME_CLASS(CGameFrameWnd);

protected:
    // The framework's frame, without the game's panes, unless a test asks for another.
    const CRuntimeClass* GetMainFrameClass() const override { return m_pFrameClass; }
    std::string GetOptionsFile() const override { return m_optionsFile; }
    BOOL PlaySoundResource(UINT soundId, DWORD flags) override
    {
        m_sounds.emplace_back(soundId, flags);
        return TRUE;
    }
    const char* GetProcessCommandLine() const override { return m_commandLine.c_str(); }
    int ShowMessage(const char*, UINT) override
    {
        ++m_questions;
        return IDNO;
    }
};

class CTestHost : public CWnd
{
public:
    static constexpr int kViewWidth = 640;
    static constexpr int kViewHeight = 480;
    static constexpr UINT kButtonId = 1068;

    CTestHost()
    {
        CreateEx(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 700, 540}, nullptr, 0);
        m_button.Create("BUTTON", "button", WS_VISIBLE | BS_PUSHBUTTON, RECT{4, 4, 80, 28}, this,
                        kButtonId);
        m_view = std::make_unique<CGameTableView>(IDD_ADVERT_VIEW);
        m_view->Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 40, kViewWidth, 40 + kViewHeight},
                       this, 1, nullptr);
    }
    // The view's object goes first: destroying it destroys its window without the view's
    // self-deletion.
    ~CTestHost() override
    {
        m_view.reset();
        DestroyWindow();
    }

    // The table pane's client size.
    SIZE ViewSize() const
    {
        RECT client{};
        ::GetClientRect(m_view->GetSafeHwnd(), &client);
        return {client.right, client.bottom};
    }

    CWnd m_button;
    std::unique_ptr<CGameTableView> m_view;
};
