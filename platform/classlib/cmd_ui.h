#pragma once
// Update-command-UI: before a menu is shown and while the thread is idle, each menu item and bar
// control with a command id is offered to the command route (ON_UPDATE_COMMAND_UI), which
// enables, checks or renames it.

#include "platform/classlib/cmd_target.h"

#include <string>

// Sent by the idle pass of a user-interface thread to its main window and every descendant:
// wParam TRUE to disable items that no target handles, lParam 0.
constexpr UINT WM_CLASSLIB_IDLE_UPDATE = 0x0363;

class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    // 0 clear, 1 checked, 2 indeterminate (buttons).
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);

    // Offers the item to target's command route; without an update handler, the item is
    // enabled when the route has a command handler for it, and otherwise disabled when
    // disableIfNoHandler. True when an update handler ran.
    bool DoUpdate(CCmdTarget& target, bool disableIfNoHandler);

    UINT m_nID = 0;
    // A menu item: the menu and the item's position.
    HMENU m_hMenu = nullptr;
    UINT m_nIndex = 0;
    // A control of a bar or a form.
    HWND m_hOther = nullptr;
    bool m_bEnableChanged = false;
};

// Updates every command item of a popup menu that is about to be shown.
void UpdateMenuCommandUI(HMENU popup, CCmdTarget& target, bool disableIfNoHandler);
// Updates every child control (with a command id) of a bar or a form.
void UpdateDialogControls(HWND parent, CCmdTarget& target, bool disableIfNoHandler);
