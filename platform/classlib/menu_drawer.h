#pragma once
// Owner-drawn menus: an object that draws the items of its menus registers each menu handle,
// and a window's WM_DRAWITEM and WM_MEASUREITEM for menu items come to it.

#include <windows.h>

class CMenuDrawer
{
public:
    CMenuDrawer() = default;
    CMenuDrawer(const CMenuDrawer&) = delete;
    CMenuDrawer& operator=(const CMenuDrawer&) = delete;
    // Unregisters every menu of this drawer.
    virtual ~CMenuDrawer();

    virtual void DrawItem(DRAWITEMSTRUCT* item) = 0;
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) = 0;
    // Measure requests name no menu: the drawer whose item data it is takes the request.
    virtual bool OwnsItemData(ULONG_PTR itemData) const = 0;

    void RegisterMenu(HMENU menu);
    void UnregisterMenu(HMENU menu);

    static CMenuDrawer* FromMenu(HMENU menu);
    static CMenuDrawer* FromItemData(ULONG_PTR itemData);
};
