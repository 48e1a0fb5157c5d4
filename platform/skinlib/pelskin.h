#pragma once
// The skin library Pelskin: skins described by a skin.ini (bitmaps and icons in its folder,
// colours as "r g b" texts), for the user-interface thread.

#include <windows.h>

#ifdef PELSKIN_BUILD
#define PELSKIN_API extern "C" __declspec(dllexport)
#else
#define PELSKIN_API extern "C" __declspec(dllimport)
#endif

// WM_GAME_SKIN_MENU (WM_USER+804): skin library to the main window when the player picks the
// skin item of its system menu; wParam 0, lParam a SkinMenuRecord* valid during the call.
constexpr UINT kSkinMenuMessage = WM_USER + 804;
// The system-menu command the library adds to the main window.
constexpr UINT kSkinMenuCommand = 0xE5C0;

struct SkinMenuRecord
{
    int left;      // window's left edge, screen coordinates
    int top;       // window's top edge, screen coordinates
    int right;     // window's right edge, screen coordinates
    int topOffset; // vertical offset of the menu from the window's top
};
static_assert(sizeof(SkinMenuRecord) == 16, "four ints");

// A bitmap of the current skin by name ("BitmapResource" key); owned by the library.
PELSKIN_API HBITMAP skinppGetBitmapRes(const char* name);
// Remembers the context a window has painted its background into.
PELSKIN_API BOOL skinppSetBackgroundDC(HWND hwnd, HDC dc);
// Dialogs made after the main window was attached get the skin's face colour ("SkinColors"
// "Color15") as background; with TRUE the dialog erases its own background instead.
PELSKIN_API BOOL skinppSetDialogEraseBkgnd(HWND dialog, BOOL erase);

PELSKIN_API BOOL skinppLoadSkin(const char* skinIniPath, int flags);
PELSKIN_API BOOL skinppChangeSkin(const char* skinIniPath, int flags);
PELSKIN_API void skinppRemoveSkin();
// Takes the main window under the skin: adds the skin item to its system menu and skins the
// dialogs made on its thread from then on.
PELSKIN_API BOOL skinppAttachSkin(HWND mainWindow, int flags);
// Colour index of the skin ("SkinColors" "Color<index>"), else the system colour.
PELSKIN_API COLORREF skinppGetSkinColor(int index);
// An icon file of the skin folder; a copy the caller owns and destroys.
PELSKIN_API HICON skinppGetSkinIcon(const char* fileName);
// Draws the control's background from its parent's remembered background context.
PELSKIN_API BOOL skinppPrepareControl(HWND control, int flags);
// Before a window is hidden: its place in the parent is repainted and its context forgotten.
PELSKIN_API void skinppBeforeHide(HWND hwnd);
// The remembered background context of a window, or null.
PELSKIN_API HDC skinppGetBackgroundDC(HWND hwnd);
// Whether a dialog was said to erase its own background.
PELSKIN_API BOOL skinppGetDialogEraseBkgnd(HWND dialog);
