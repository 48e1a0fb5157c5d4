/*
 * Skins windows by subclassing them, and exports the functions that drive this. skinppAttachSkin
 * subclasses the main window and sets a thread hook, which subclasses dialogs as they are created.
 * skinppSetBackgroundDC records a window's painted context, and prepared child controls copy their
 * part of it when they erase. Both paths share the CSkinState object, whose window entries the
 * procedures drop at WM_NCDESTROY. A skin may be loaded before or after attaching, since dialogs
 * look for one at each erase.
 */
#include "platform/skinlib/pelskin.h"

#include "platform/skinlib/skin_state.h"

#include <commctrl.h>

namespace
{
constexpr UINT_PTR kMainSubclass = 1;
constexpr UINT_PTR kControlSubclass = 2;
constexpr UINT_PTR kDialogSubclass = 3;
const char kDialogClass[] = "#32770";

HHOOK g_dialogHook = nullptr;

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR)
{
    CSkinState& state = CSkinState::Get();
    if (message == WM_ERASEBKGND && state.IsLoaded() && state.m_selfErasingDialogs.count(hwnd) == 0)
    {
        // Dialogs under the skin get the skin's face colour.
        RECT client = {};
        ::GetClientRect(hwnd, &client);
        HBRUSH brush = ::CreateSolidBrush(state.Colour(COLOR_3DFACE));
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        ::DeleteObject(brush);
        // TRUE reports the background as erased; passing the message on would let the default
        // erase cover the colour.
        return TRUE;
    }
    if (message == WM_NCDESTROY)
    {
        ::RemoveWindowSubclass(hwnd, &DialogProc, kDialogSubclass);
        // Windows may reuse a destroyed handle, and a leftover entry would then apply to an
        // unrelated dialog.
        state.m_selfErasingDialogs.erase(hwnd);
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

// Takes every dialog made on the main window's thread under the skin.
LRESULT CALLBACK DialogCreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    // This code arrives before the new window gets WM_NCCREATE, so the subclass is in place for
    // its first erase.
    if (code == HCBT_CREATEWND)
    {
        const CBT_CREATEWNDA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        LPCSTR className = create->lpcs->lpszClass;
        // The class may be an atom instead of a string pointer, and comparing that as text would
        // read a bad address.
        bool isDialog = IS_INTRESOURCE(className) ? reinterpret_cast<ULONG_PTR>(className) == 32770
                                                  : lstrcmpiA(className, kDialogClass) == 0;
        if (isDialog)
            ::SetWindowSubclass(reinterpret_cast<HWND>(wParam), &DialogProc, kDialogSubclass, 0);
    }
    // The next hook's answer is returned because a nonzero value here would cancel the window's
    // creation.
    return ::CallNextHookEx(g_dialogHook, code, wParam, lParam);
}

// Ends the hook only; dialogs already subclassed keep DialogProc until they are destroyed.
// Clearing the handle makes a repeated call harmless.
void StopSkinningDialogs()
{
    if (g_dialogHook != nullptr)
        ::UnhookWindowsHookEx(g_dialogHook);
    g_dialogHook = nullptr;
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR)
{
    // The system uses the low four bits of wParam itself, so they are masked off: 0xE5C2 still
    // matches 0xE5C0.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == kSkinMenuCommand)
    {
        RECT window = {};
        ::GetWindowRect(hwnd, &window);
        // The record lives on the stack, which works because SendMessageA returns after the
        // receiver is done; a posted message would outlive it.
        SkinMenuRecord record = {window.left, window.top, window.right,
                                 ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME)};
        ::SendMessageA(hwnd, kSkinMenuMessage, 0, reinterpret_cast<LPARAM>(&record));
        return 0;
    }
    if (message == WM_NCDESTROY)
    {
        ::RemoveWindowSubclass(hwnd, &MainWindowProc, kMainSubclass);
        CSkinState& state = CSkinState::Get();
        // If another window was attached later, the hook belongs to that one and must survive this
        // window's end.
        if (state.m_mainWindow == hwnd)
        {
            state.m_mainWindow = nullptr;
            StopSkinningDialogs();
        }
        state.m_backgrounds.erase(hwnd);
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR)
{
    CSkinState& state = CSkinState::Get();
    if (message == WM_ERASEBKGND)
    {
        // The parent's painted background shows through behind the control.
        HWND parent = ::GetParent(hwnd);
        auto found = state.m_backgrounds.find(parent);
        if (found != state.m_backgrounds.end())
        {
            // The screen rectangle is turned into parent client coordinates to give the source
            // offset: a control at (40, 30) copies from there to its own (0, 0).
            RECT rect = {};
            ::GetWindowRect(hwnd, &rect);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
            ::BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, rect.right - rect.left,
                     rect.bottom - rect.top, found->second, rect.left, rect.top, SRCCOPY);
            return TRUE;
        }
    }
    if (message == WM_NCDESTROY)
    {
        ::RemoveWindowSubclass(hwnd, &ControlProc, kControlSubclass);
        state.m_preparedControls.erase(hwnd);
        state.m_backgrounds.erase(hwnd);
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}
} // namespace

PELSKIN_API HBITMAP skinppGetBitmapRes(const char* name)
{
    return name != nullptr ? CSkinState::Get().Bitmap(name) : nullptr;
}

// Stores the handle without taking ownership, so the caller must keep the context alive until it
// is replaced or cleared with null.
PELSKIN_API BOOL skinppSetBackgroundDC(HWND hwnd, HDC dc)
{
    if (!::IsWindow(hwnd))
        return FALSE;
    CSkinState& state = CSkinState::Get();
    if (dc == nullptr)
        state.m_backgrounds.erase(hwnd);
    else
        state.m_backgrounds[hwnd] = dc;
    // Prepared controls on that background draw themselves over it again.
    for (HWND control : state.m_preparedControls)
    {
        if (::GetParent(control) == hwnd)
            ::InvalidateRect(control, nullptr, TRUE);
    }
    return TRUE;
}

PELSKIN_API BOOL skinppSetDialogEraseBkgnd(HWND dialog, BOOL erase)
{
    if (!::IsWindow(dialog))
        return FALSE;
    CSkinState& state = CSkinState::Get();
    if (erase)
        state.m_selfErasingDialogs.insert(dialog);
    else
        state.m_selfErasingDialogs.erase(dialog);
    return TRUE;
}

PELSKIN_API BOOL skinppGetDialogEraseBkgnd(HWND dialog)
{
    return CSkinState::Get().m_selfErasingDialogs.count(dialog) != 0;
}

PELSKIN_API BOOL skinppLoadSkin(const char* skinIniPath, int)
{
    return skinIniPath != nullptr && CSkinState::Get().Load(skinIniPath);
}

PELSKIN_API BOOL skinppChangeSkin(const char* skinIniPath, int)
{
    CSkinState& state = CSkinState::Get();
    // Load fails before it drops anything, so a bad path leaves the current skin in use.
    if (skinIniPath == nullptr || !state.Load(skinIniPath))
        return FALSE;
    if (state.m_mainWindow != nullptr)
        ::RedrawWindow(state.m_mainWindow, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

PELSKIN_API void skinppRemoveSkin()
{
    // Subclasses and the hook stay installed; with no skin loaded, dialogs go back to their
    // default erase.
    CSkinState::Get().Unload();
}

PELSKIN_API BOOL skinppAttachSkin(HWND mainWindow, int)
{
    if (!::IsWindow(mainWindow))
        return FALSE;
    CSkinState& state = CSkinState::Get();
    if (!::SetWindowSubclass(mainWindow, &MainWindowProc, kMainSubclass, 0))
        return FALSE;
    state.m_mainWindow = mainWindow;
    // A second attach replaces the hook; otherwise the first handle would be overwritten and could
    // not be unhooked.
    StopSkinningDialogs();
    g_dialogHook = ::SetWindowsHookExA(WH_CBT, &DialogCreationHook, nullptr,
                                       ::GetWindowThreadProcessId(mainWindow, nullptr));
    HMENU system = ::GetSystemMenu(mainWindow, FALSE);
    // GetMenuState gives -1 for a missing item, so attaching the same window again adds no second
    // entry.
    if (system != nullptr && ::GetMenuState(system, kSkinMenuCommand, MF_BYCOMMAND) == UINT(-1))
    {
        ::AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(system, MF_STRING, kSkinMenuCommand, "皮肤...");
    }
    return TRUE;
}

PELSKIN_API COLORREF skinppGetSkinColor(int index)
{
    return CSkinState::Get().Colour(index);
}

PELSKIN_API HICON skinppGetSkinIcon(const char* fileName)
{
    return fileName != nullptr ? CSkinState::Get().Icon(fileName) : nullptr;
}

PELSKIN_API BOOL skinppPrepareControl(HWND control, int)
{
    if (!::IsWindow(control))
        return FALSE;
    if (!::SetWindowSubclass(control, &ControlProc, kControlSubclass, 0))
        return FALSE;
    CSkinState::Get().m_preparedControls.insert(control);
    return TRUE;
}

PELSKIN_API void skinppBeforeHide(HWND hwnd)
{
    if (!::IsWindow(hwnd))
        return;
    CSkinState::Get().m_backgrounds.erase(hwnd);
    HWND parent = ::GetParent(hwnd);
    // The call must come while the window is still visible: once hidden, it returns before
    // repainting the parent.
    if (parent == nullptr || !::IsWindowVisible(hwnd))
        return;
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    ::InvalidateRect(parent, &rect, TRUE);
}

PELSKIN_API HDC skinppGetBackgroundDC(HWND hwnd)
{
    CSkinState& state = CSkinState::Get();
    auto found = state.m_backgrounds.find(hwnd);
    return found != state.m_backgrounds.end() ? found->second : nullptr;
}
