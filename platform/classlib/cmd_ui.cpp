/*
 * Brings menu items and child controls into line with what the command route can currently do. The
 * two update functions at the end wrap each eligible item in a short-lived CCmdUI, and DoUpdate
 * offers it to the target. An update handler then calls back into the setters, which act on the
 * menu item if there is a menu and otherwise on the control.
 */
#include "platform/classlib/cmd_ui.h"

#include <vector>

void CCmdUI::Enable(BOOL on)
{
    if (m_hMenu != nullptr)
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    else if (m_hOther != nullptr)
        ::EnableWindow(m_hOther, on);
    // Tells DoUpdate that the state was chosen explicitly, so its default must not override it.
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    if (m_hMenu != nullptr)
        ::CheckMenuItem(m_hMenu, m_nIndex,
                        MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
    else if (m_hOther != nullptr)
        ::SendMessageA(m_hOther, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CCmdUI::SetRadio(BOOL on)
{
    if (m_hMenu != nullptr)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        // Type and state are read first and written back with one bit changed, so the item's other
        // flags survive.
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        ::GetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
        info.fType = on ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
        info.fState = on ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
        ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
    }
    else
    {
        SetCheck(on ? 1 : 0);
    }
}

void CCmdUI::SetText(const char* text)
{
    if (text == nullptr)
        return;
    if (m_hMenu != nullptr)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<char*>(text);
        ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
    }
    else if (m_hOther != nullptr)
    {
        ::SetWindowTextA(m_hOther, text);
    }
}

bool CCmdUI::DoUpdate(CCmdTarget& target, bool disableIfNoHandler)
{
    m_bEnableChanged = false;
    CMsgCall update{WM_COMMAND, m_nID, reinterpret_cast<LPARAM>(this), 0};
    // The item travels to the handler as lParam. A handler that declines makes this false even
    // though it may already have called Enable, hence the flag test below.
    if (target.OnCmdMsg(m_nID, kCnUpdateCommandUI, update))
        return true;
    if (disableIfNoHandler && !m_bEnableChanged)
    {
        // Code 0 asks for a plain command handler rather than an update handler, and the probe
        // finds it without running it.
        CMsgCall probe{kTableProbe, m_nID, 0, 0};
        Enable(target.OnCmdMsg(m_nID, 0, probe) ? TRUE : FALSE);
    }
    return false;
}

void UpdateMenuCommandUI(HMENU popup, CCmdTarget& target, bool disableIfNoHandler)
{
    const int count = ::GetMenuItemCount(popup);
    for (int index = 0; index < count; ++index)
    {
        const UINT id = ::GetMenuItemID(popup, index);
        if (id == 0 || id == static_cast<UINT>(-1)) // separators and submenus
            continue;
        CCmdUI state;
        state.m_nID = id;
        state.m_hMenu = popup;
        state.m_nIndex = static_cast<UINT>(index);
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void UpdateDialogControls(HWND parent, CCmdTarget& target, bool disableIfNoHandler)
{
    // The handles are collected before any handler runs, because a handler could reorder or
    // destroy siblings and derail a live walk.
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    for (HWND control : controls)
    {
        const int id = ::GetDlgCtrlID(control);
        // Narrowed to a WORD, -1 is 65535, the usual id of static controls that take no commands.
        if (id <= 0 || id == static_cast<int>(static_cast<WORD>(-1)))
            continue;
        CCmdUI state;
        state.m_nID = static_cast<UINT>(id);
        state.m_hOther = control;
        state.DoUpdate(target, disableIfNoHandler);
    }
}
