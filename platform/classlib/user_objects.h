#pragma once
// User objects: icons, cursors, menus, accelerator tables and image lists, each owning its handle.

#include "platform/classlib/handle.h"

#include <windows.h>

#include <commctrl.h>

class CIcon : public CHandle<CIcon, HICON>
{
public:
    using CHandle::CHandle;
    static void Free(HICON icon) { ::DestroyIcon(icon); }
    bool LoadFromFile(const char* path, int width = 0, int height = 0);
    bool Load(UINT id, HINSTANCE instance = nullptr);
    // An owned copy of any icon.
    static CIcon CopyOf(HICON icon);
};

class CCursor : public CHandle<CCursor, HCURSOR>
{
public:
    using CHandle::CHandle;
    static void Free(HCURSOR cursor) { ::DestroyCursor(cursor); }
    // The shared system cursors are never destroyed.
    static CCursor System(LPCSTR id) { return Borrow(::LoadCursorA(nullptr, id)); }
    bool LoadFromFile(const char* path);
};

class CMenu : public CHandle<CMenu, HMENU>
{
public:
    using CHandle::CHandle;
    static void Free(HMENU menu) { ::DestroyMenu(menu); }
    bool CreatePopupMenu();
    bool LoadMenu(UINT id, HINSTANCE instance = nullptr);
    // A submenu belongs to its menu: the result is not owned.
    CMenu GetSubMenu(int position) const { return Borrow(::GetSubMenu(m_handle, position)); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_handle); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_handle, position); }
    BOOL AppendMenu(UINT flags, UINT_PTR id, const char* text)
    {
        return ::AppendMenuA(m_handle, flags, id, text);
    }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_handle, position, flags); }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_handle, position, flags); }
    DWORD CheckMenuItem(UINT id, UINT check) { return ::CheckMenuItem(m_handle, id, check); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, HWND owner)
    {
        return ::TrackPopupMenu(m_handle, flags, x, y, 0, owner, nullptr);
    }
};

// An accelerator table of its own. A table loaded from resources belongs to the system, so Load
// makes a copy of it.
class CAcceleratorTable : public CHandle<CAcceleratorTable, HACCEL>
{
public:
    using CHandle::CHandle;
    static void Free(HACCEL table) { ::DestroyAcceleratorTable(table); }
    bool Load(UINT id, HINSTANCE instance = nullptr);
};

class CImageList : public CHandle<CImageList, HIMAGELIST>
{
public:
    using CHandle::CHandle;
    static void Free(HIMAGELIST list) { ImageList_Destroy(list); }
    bool Create(int width, int height, UINT flags, int initial, int grow);
    int Add(HBITMAP image, HBITMAP mask) { return ImageList_Add(m_handle, image, mask); }
    int Add(HBITMAP image, COLORREF maskColour)
    {
        return ImageList_AddMasked(m_handle, image, maskColour);
    }
    int AddIcon(HICON icon) { return ImageList_AddIcon(m_handle, icon); }
    int GetImageCount() const { return ImageList_GetImageCount(m_handle); }
    BOOL Draw(HDC dc, int image, int x, int y, UINT style)
    {
        return ImageList_Draw(m_handle, image, dc, x, y, style);
    }
};
