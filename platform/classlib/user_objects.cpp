/*
 * Fills the owning wrappers for icons, cursors, menus, accelerator tables and image lists. The
 * handle made by a system call goes to Attach, and the result tells whether a handle is held
 * afterwards. Resource loads without a module use the application's instance handle.
 */
#include "platform/classlib/user_objects.h"

#include "platform/classlib/win_thread.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

bool CIcon::LoadFromFile(const char* path, int width, int height)
{
    // The default size applies when both measures are 0. If just one is 0, LoadImage takes that
    // measure from the image itself.
    UINT flags = LR_LOADFROMFILE | (width == 0 && height == 0 ? LR_DEFAULTSIZE : 0);
    Attach(static_cast<HICON>(::LoadImageA(nullptr, path, IMAGE_ICON, width, height, flags)));
    return m_handle != nullptr;
}

bool CIcon::Load(UINT id, HINSTANCE instance)
{
    if (instance == nullptr)
        instance = CWinApp::GetInstanceHandle();
    Attach(static_cast<HICON>(
        ::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    return m_handle != nullptr;
}

CIcon CIcon::CopyOf(HICON icon)
{
    return CIcon(icon != nullptr ? ::CopyIcon(icon) : nullptr);
}

bool CCursor::LoadFromFile(const char* path)
{
    Attach(static_cast<HCURSOR>(
        ::LoadImageA(nullptr, path, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    return m_handle != nullptr;
}

bool CMenu::CreatePopupMenu()
{
    Attach(::CreatePopupMenu());
    return m_handle != nullptr;
}

bool CMenu::LoadMenu(UINT id, HINSTANCE instance)
{
    if (instance == nullptr)
        instance = CWinApp::GetInstanceHandle();
    Attach(::LoadMenuA(instance, MAKEINTRESOURCEA(id)));
    return m_handle != nullptr;
}

bool CAcceleratorTable::Load(UINT id, HINSTANCE instance)
{
    // Emptied first, so a failed load does not leave the former table in place.
    Reset();
    if (instance == nullptr)
        instance = CWinApp::GetInstanceHandle();
    // The loaded table is the system's and is never destroyed; some systems make a new one at
    // each load, so each resource is loaded once.
    static std::mutex lock;
    static std::map<std::pair<HINSTANCE, UINT>, HACCEL> loaded;
    HACCEL shared = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock);
        // The first request for a resource inserts a null slot. A failed load leaves it null, so
        // the next call tries again.
        HACCEL& slot = loaded[{instance, id}];
        if (slot == nullptr)
            slot = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(id));
        shared = slot;
    }
    if (shared == nullptr)
        return false;
    // Called without a buffer, CopyAcceleratorTable returns the number of entries; the second call
    // copies them. The table built from them belongs to this object, while the cached one stays
    // untouched.
    int count = ::CopyAcceleratorTableA(shared, nullptr, 0);
    if (count <= 0)
        return false;
    std::vector<ACCEL> entries(static_cast<std::size_t>(count));
    count = ::CopyAcceleratorTableA(shared, entries.data(), count);
    Attach(::CreateAcceleratorTableA(entries.data(), count));
    return m_handle != nullptr;
}

bool CImageList::Create(int width, int height, UINT flags, int initial, int grow)
{
    Attach(ImageList_Create(width, height, flags, initial, grow));
    return m_handle != nullptr;
}
