#pragma once
// The game's application object: the framework's application with the edition's values, the
// game's skin configuration and options, server client, notification dispatcher and game
// state; the sound gate, the main window's creation and a few helpers of the table's windows.
#include "framework/game_app.h"
#include "framework/game_notify.h"
#include "table/game_options.h"
#include "table/table_connection.h"
#include "table/table_skin.h"
#include "table/table_state.h"
#include "table/thread_hook.h"

#include <memory>
#include <string>

class CGameFrameWnd;
class CGameTableView;
class CMainApp;
struct CRuntimeClass;

// Texts of the timed message's buttons.
extern const char kTextButtonOk[];     // "确定"
extern const char kTextButtonCancel[]; // "取消"
constexpr UINT kMainTemplateId = 128;
constexpr size_t kCentredBoxTextSize = 1024;

// The game state's view of the application; the table view's answers come through the
// application's hooks.
class CAppTableContext : public CTableContext
{
public:
    explicit CAppTableContext(CMainApp& app) : m_app(app) {}

    int GetChairNo() const override;
    bool IsSmallScreen() const override;
    CTableView* GetTableView() const override;
    bool GetViewSize(int& width, int& height) const override;
    bool IsLooker() const override;
    bool IsDelegated() const override;
    void ShowTimedMessage(const char* text, int seconds) override;
    void ForceDelegation() override;
    std::string GetSeatName(int chair) const override;
    void RedrawInfoPanel() override;

private:
    CMainApp& m_app;
};

class CMainApp : public CGameApp
{
public:
    CMainApp();
    ~CMainApp() override;

    // The running application object, or null.
    static CMainApp* GetMainApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    int IsGameRunning() override;
    CGameNotifyDispatcher* GetNotify() override { return m_pNotify.get(); }
    CGameSkinConfig* GetSkin() override { return &m_skin; }
    CGameClient* GetConnection() override { return &m_connection; }
    int GetEnterValue() override { return 0; }
    // The game state's current record.
    uint8_t* GetEnterData(size_t* capacity) override;
    // Plays the sound resource unless the options mute it.
    void PlaySound(UINT soundId, DWORD flags) override;

    // The "GAMESET" options of the game settings file, in the keys' order; missing keys give
    // the defaults.
    void LoadSettings();
    void SaveSettings();

    // The countdown message dialog with "确定" and "取消"; flags is its icon kind. 1 for the
    // first button, 2 for the second.
    virtual INT_PTR ShowTimedMessage(const char* text, int seconds, int flags);
    // A message box that centres itself on the table view when it first activates; texts
    // are cut to 1023 characters.
    int CenteredMessageBox(HWND parent, const char* text, const char* caption, UINT type);
    // Shows or hides a control, always hides it for a looker-on; enabled only while shown.
    void ShowForPlayers(CWnd* window, BOOL show);
    // Draws bitmap at (x, y) through its monochrome mask; a width or height of 0 means the
    // bitmap's own.
    void DrawMaskedBitmap(HDC dc, HBITMAP bitmap, HBITMAP mask, int x, int y, int width = 0,
                          int height = 0);
    // See CutFileName; out holds MAX_PATH bytes.
    static int CutFileName(const char* path, char* out);

    CTableSkin& GetTableSkin() { return m_skin; }
    GameOptions& GetOptions() { return m_skin.GetOptions(); }
    const GameOptions& GetOptions() const { return m_skin.GetOptions(); }
    CTableConnection& GetTableConnection() { return m_connection; }
    CTableState& GetTableState() { return m_state; }
    const CTableState& GetTableState() const { return m_state; }
    // Sends a chat line to the main frame's chat pane; dropped without one.
    void OnChatText(const char* markup) override;
    // Clears the main frame's table pane.
    void ResetTableView() override;
    // Replaces the notification dispatcher (the game's own, once it exists).
    void SetNotify(std::unique_ptr<CGameNotifyDispatcher> notify) { m_pNotify = std::move(notify); }

    // The main frame and its table pane, null without them.
    CGameFrameWnd* GetMainFrame() const;
    virtual CGameTableView* GetFrameTableView() const;

    // The game's table view of the main frame, null without one; the game state's questions
    // go on to it.
    virtual CTableView* GetTableView() const;
    virtual bool IsOwnSeatDelegated() const;
    virtual void ForceDelegation();
    virtual void RedrawInfoPanel();

protected:
    // The single-document template, the new document with its frame and view, and the
    // frame's announcement, placement and caption.
    virtual BOOL CreateMainWindow();
    // The run-time class of the main frame.
    virtual const CRuntimeClass* GetMainFrameClass() const;
    // The settings file the options live in; the game settings file by default.
    virtual std::string GetOptionsFile() const { return GetGameIniPath(); }
    // The platform's sound call; tests listen here.
    virtual BOOL PlaySoundResource(UINT soundId, DWORD flags);

private:
    static LRESULT CALLBACK CentredBoxHook(int code, WPARAM wParam, LPARAM lParam);

    CTableSkin m_skin;
    CTableConnection m_connection;
    std::unique_ptr<CGameNotifyDispatcher> m_pNotify;
    CAppTableContext m_context;
    CTableState m_state;
    // The centred message box's hook (one box at a time on the user-interface thread) and
    // whether it has moved the box yet.
    CThreadHook m_centredBoxHook;
    bool m_bCentredBoxMoved = false;
};
