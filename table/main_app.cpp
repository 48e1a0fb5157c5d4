/*
 * Starts the game client, owns its long-lived objects and links the game state to the windows.
 * InitInstance loads the options, starts the framework and creates the main frame; ExitInstance
 * writes the options back. The game state asks its questions through CAppTableContext, which
 * passes them to CMainApp, and those about the table go on to the current table view. Views are
 * looked up at each call rather than stored, so calls made before the frame exists get a null or
 * default answer.
 */
#include "table/main_app.h"

#include "editions/edition.h"
#include "framework/drawing_utilities.h"
#include "framework/game_chat_view.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_message_dlg.h"
#include "framework/game_table_view.h"
#include "framework/game_view.h"
#include "framework/system_utilities.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/doc_template.h"
#include "platform/skinlib/pelskin.h"
#include "table/table_view.h"
#include "table/main_frame.h"

#include <cstdio>
#include <cstring>

const char kTextButtonOk[] = "确定";
const char kTextButtonCancel[] = "取消";

int CAppTableContext::GetChairNo() const
{
    return m_app.GetChairNo();
}

bool CAppTableContext::IsSmallScreen() const
{
    return m_app.IsSmallScreen() != FALSE;
}

CTableView* CAppTableContext::GetTableView() const
{
    return m_app.GetTableView();
}

bool CAppTableContext::GetViewSize(int& width, int& height) const
{
    CGameTableView* view = m_app.GetFrameTableView();
    RECT client{};
    if (view == nullptr || !::GetClientRect(view->GetSafeHwnd(), &client))
    {
        // A caller that ignores the result still sees -1 by -1, which cannot be taken for a real
        // client size.
        width = height = -1;
        return false;
    }
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}

bool CAppTableContext::IsLooker() const
{
    return m_app.IsLooker() != FALSE;
}

bool CAppTableContext::IsDelegated() const
{
    return m_app.IsOwnSeatDelegated();
}

void CAppTableContext::ShowTimedMessage(const char* text, int seconds)
{
    // The button pressed is not reported back to the game state.
    m_app.ShowTimedMessage(text, seconds, 0);
}

void CAppTableContext::ForceDelegation()
{
    m_app.ForceDelegation();
}

std::string CAppTableContext::GetSeatName(int chair) const
{
    return m_app.GetSeatName(chair);
}

void CAppTableContext::RedrawInfoPanel()
{
    m_app.RedrawInfoPanel();
}

CMainApp::CMainApp()
    : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
               edition::kMinorVersion),
      m_pNotify(std::make_unique<CGameNotifyDispatcher>()), m_context(*this), m_state(m_context)
{
    // The connection and the state are both members, so the pointer is set here, once m_state has
    // been constructed. m_context has to stay declared before m_state, which receives it in its
    // constructor.
    m_connection.SetTableState(&m_state);
}

CMainApp::~CMainApp() = default;

CMainApp* CMainApp::GetMainApp()
{
    // The dynamic cast also gives null when the running application is of another class, so
    // callers must check.
    return dynamic_cast<CMainApp*>(CWinApp::GetApp());
}

BOOL CMainApp::InitInstance()
{
    // The options are read before the main window is created, so its views start with the stored
    // values.
    LoadSettings();
    if (!CGameApp::InitInstance())
        return FALSE;
    if (!CreateMainWindow())
        return FALSE;
    return TRUE;
}

int CMainApp::ExitInstance()
{
    // Saving comes before the framework's own shutdown.
    SaveSettings();
    return CGameApp::ExitInstance();
}

const CRuntimeClass* CMainApp::GetMainFrameClass() const
{
    return RUNTIME_CLASS(CMainFrame);
}

void CMainApp::ResetTableView()
{
    if (CGameTableView* view = GetFrameTableView())
        view->ResetTable();
}

void CMainApp::OnChatText(const char* markup)
{
    CGameFrameWnd* frame = GetMainFrame();
    CGameChatView* chat = frame != nullptr ? frame->GetChatView() : nullptr;
    // SendMessage returns only after the pane has handled the text, so markup need not outlive
    // this call. A posted message would need a copy.
    if (chat != nullptr && markup != nullptr)
        chat->SendMessage(WM_GAME_CHAT_TEXT, reinterpret_cast<WPARAM>(markup), 0);
}

BOOL CMainApp::CreateMainWindow()
{
    AddDocTemplate(new CSingleDocTemplate(kMainTemplateId, RUNTIME_CLASS(CGameDoc),
                                          GetMainFrameClass(), RUNTIME_CLASS(CGameView)));
    CCommandLineInfo command;
    ParseCommandLine(command);
    // Whatever the command line asked for, a new document is opened, because that is what creates
    // the frame and its views.
    command.m_nShellCommand = CCommandLineInfo::ShellCommand::FileNew;
    if (!ProcessShellCommand(command) || m_pMainWnd == nullptr)
        return FALSE;
    // CMainFrame::OnCreate made the frame topmost. The SetWindowPos call below takes that back,
    // and the frame is then maximised, painted and brought to the foreground.
    const HWND frame = m_pMainWnd->GetSafeHwnd();
    AnnounceFrame(frame);
    ::SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::ShowWindow(frame, SW_SHOWMAXIMIZED);
    ::UpdateWindow(frame);
    ::SetForegroundWindow(frame);
    ::SetWindowTextA(frame, GetGameTitle());
    return TRUE;
}

CGameFrameWnd* CMainApp::GetMainFrame() const
{
    return dynamic_cast<CGameFrameWnd*>(m_pMainWnd);
}

CGameTableView* CMainApp::GetFrameTableView() const
{
    CGameFrameWnd* frame = GetMainFrame();
    return frame != nullptr ? frame->GetTableView() : nullptr;
}

// The table view is known by its run-time class's name, so that the application needs none
// of its code; its answers come through the game state's interface.
CTableView* CMainApp::GetTableView() const
{
    CGameTableView* view = GetFrameTableView();
    // The name has to match exactly: a view class with a run-time class name of its own gives
    // null, even if it derives from CTableView. The static_cast below relies on this test.
    if (view == nullptr || std::strcmp(view->GetRuntimeClass()->m_lpszClassName, "CTableView") != 0)
        return nullptr;
    return static_cast<CTableView*>(view);
}

bool CMainApp::IsOwnSeatDelegated() const
{
    // The table view is itself a CTableContext, so the question goes on through the same interface
    // the game state uses. Without a view the seat counts as not delegated.
    const CTableContext* view = GetTableView();
    return view != nullptr && view->IsDelegated();
}

void CMainApp::ForceDelegation()
{
    if (CTableContext* view = GetTableView())
        view->ForceDelegation();
}

void CMainApp::RedrawInfoPanel()
{
    if (CTableContext* view = GetTableView())
        view->RedrawInfoPanel();
}

int CMainApp::IsGameRunning()
{
    CGameTableView* view = GetFrameTableView();
    // The result is the turn clock's timer value and not a plain 1, so callers should test for
    // non-zero only.
    return view != nullptr ? static_cast<int>(view->GetTurnClockTimer()) : 0;
}

uint8_t* CMainApp::GetEnterData(size_t* capacity)
{
    if (capacity != nullptr)
        *capacity = sizeof(GameStateInfo);
    // This points into the live record and is no copy: bytes written through it change the game
    // state at once. The capacity tells the writer where the record ends.
    return reinterpret_cast<uint8_t*>(&m_state.GetRecord());
}

void CMainApp::PlaySound(UINT soundId, DWORD flags)
{
    if (ShouldPlaySound(GetOptions(), soundId))
        PlaySoundResource(soundId, flags);
}

BOOL CMainApp::PlaySoundResource(UINT soundId, DWORD flags)
{
    return PlayResourceSoundEx(soundId, flags);
}

void CMainApp::LoadSettings()
{
    const std::string file = GetOptionsFile();
    GameOptions& options = GetOptions();
    // Loading and saving walk the same key table through member pointers, so an option added to
    // the table is handled by both.
    for (const GameOptionKey& key : kGameOptionKeys)
        options.*key.field = static_cast<int32_t>(
            ::GetPrivateProfileIntA(kGameSetSection, key.key, key.defaultValue, file.c_str()));
}

void CMainApp::SaveSettings()
{
    const std::string file = GetOptionsFile();
    const GameOptions& options = GetOptions();
    for (const GameOptionKey& key : kGameOptionKeys)
    {
        // The longest value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
        // enough.
        char value[16];
        std::snprintf(value, sizeof(value), "%d", static_cast<int>(options.*key.field));
        ::WritePrivateProfileStringA(kGameSetSection, key.key, value, file.c_str());
    }
}

INT_PTR CMainApp::ShowTimedMessage(const char* text, int seconds, int flags)
{
    // The dialog gets the address of this function's own copy of seconds, so a countdown in it
    // does not reach the caller's variable.
    return ShowMessageDlg(text, kTextButtonOk, kTextButtonCancel, &seconds, flags, 0, 0, FALSE, 0);
}

LRESULT CALLBACK CMainApp::CentredBoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    // A hook procedure has no object pointer, so the application is looked up to reach the hook
    // and its flag.
    CMainApp* app = GetMainApp();
    if (app == nullptr)
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    // For HCBT_ACTIVATE, wParam is the window about to become active. The flag lets only the first
    // activation move the box, so it stays where the user drags it when it is activated again
    // later. The flag is set even if no view is found, so there is one attempt per box.
    if (code == HCBT_ACTIVATE && !app->m_bCentredBoxMoved)
    {
        app->m_bCentredBoxMoved = true;
        const HWND box = reinterpret_cast<HWND>(wParam);
        CGameTableView* view = app->GetFrameTableView();
        RECT client{};
        RECT boxRect{};
        if (view != nullptr && ::GetClientRect(view->GetSafeHwnd(), &client) &&
            ::GetWindowRect(box, &boxRect))
        {
            const BoxOrigin origin =
                CentredBoxOrigin(client.right - client.left, client.bottom - client.top,
                                 boxRect.right - boxRect.left, boxRect.bottom - boxRect.top);
            ::SetWindowPos(box, nullptr, origin.x, origin.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return ::CallNextHookEx(app->m_centredBoxHook.Get(), code, wParam, lParam);
}

int CMainApp::CenteredMessageBox(HWND parent, const char* text, const char* caption, UINT type)
{
    // The hook must be in place and the flag cleared before MessageBoxA, since the box is
    // activated inside that call.
    m_centredBoxHook.Set(WH_CBT, CentredBoxHook);
    m_bCentredBoxMoved = false;
    char buffer[kCentredBoxTextSize] = {};
    // A null text leaves the buffer empty, and the box opens without text.
    if (text != nullptr)
        std::snprintf(buffer, sizeof(buffer), "%s", text);
    const int result = ::MessageBoxA(parent, buffer, caption, type);
    // MessageBoxA returns once the box is closed; removing the hook now keeps it from moving other
    // windows.
    m_centredBoxHook.Reset();
    return result;
}

void CMainApp::ShowForPlayers(CWnd* window, BOOL show)
{
    if (IsLooker())
        show = FALSE;
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : nullptr;
    if (handle == nullptr)
        return;
    // The skin library has to be told before the window disappears, so this precedes ShowWindow.
    if (!show)
        skinppBeforeHide(handle);
    ::ShowWindow(handle, show ? SW_SHOW : SW_HIDE);
    ::EnableWindow(handle, show);
}

void CMainApp::DrawMaskedBitmap(HDC dc, HBITMAP bitmap, HBITMAP mask, int x, int y, int width,
                                int height)
{
    if (dc == nullptr || bitmap == nullptr || mask == nullptr)
        return;
    if (width == 0 || height == 0)
    {
        BITMAP info{};
        if (::GetObjectA(bitmap, sizeof(info), &info) == 0)
            return;
        // Each side is replaced on its own: for a 71 by 96 bitmap, width 0 and height 40 become 71
        // by 40.
        if (width == 0)
            width = info.bmWidth;
        if (height == 0)
            height = info.bmHeight;
    }
    CMemDC source(dc);
    CMemDC maskDC(dc);
    source.SelectObject(bitmap);
    maskDC.SelectObject(mask);
    TransparentBltWithMask(dc, x, y, width, height, source.GetSafeHdc(), maskDC.GetSafeHdc(), 0, 0,
                           0);
}

int CMainApp::CutFileName(const char* path, char* out)
{
    // The leading :: selects the free function, which this member of the same name would otherwise
    // hide.
    return ::CutFileName(path, out, MAX_PATH);
}
