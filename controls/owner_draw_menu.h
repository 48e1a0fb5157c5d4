#pragma once
// A menu whose items are all owner-drawn, so that they can carry an icon, a bold default item
// and a flat or classic look. Each item has a record (its item data) with a wide copy of its
// text and its own image list; the edits keep the records and the platform menu in step.

#include "controls/menu_template.h"
#include "platform/classlib/menu_drawer.h"
#include "platform/classlib/user_objects.h"

#include <memory>
#include <string>
#include <vector>

struct MenuItemData
{
    std::wstring text;
    int imageIndex = -1;  // in the record's own image list; -1 for none
    int imageSource = -1; // -1 no image; a resource id; 0 for images copied from a list
    UINT flags = 0;       // MF_ values, always with MF_OWNERDRAW
    UINT_PTR id = 0;      // command id, or the popup handle of a popup item
    CImageList images;    // the item's own image list, or none
};

// The look switches, process-wide: 1 selects the flat look, when the image column's colour
// differs from the menu colour and when the two are equal.
extern int g_menuFlatStyle;
extern int g_menuFlatStyleOther;

class COwnerDrawMenu : public CMenu, public CMenuDrawer
{
public:
    COwnerDrawMenu() = default;
    ~COwnerDrawMenu() override;

    virtual BOOL LoadMenu(UINT id);
    // Builds the menu from an RT_MENU template of the application's resources.
    virtual BOOL LoadMenu(const char* name);
    virtual void DestroyMenu();

    // The owner-drawn object of the popup at position; null if none.
    COwnerDrawMenu* GetSubMenu(int position) const;

    // Texts are code page 936; the W forms take wide texts.
    BOOL AppendItem(UINT flags, UINT_PTR id, const char* text, int imageSource = -1);
    BOOL AppendItemW(UINT flags, UINT_PTR id, const wchar_t* text, int imageSource = -1);
    // By position (MF_BYPOSITION; -1 appends) or before the item of command position.
    BOOL InsertItem(UINT position, UINT flags, UINT_PTR id, const char* text, int imageSource = -1);
    BOOL InsertItemW(UINT position, UINT flags, UINT_PTR id, const wchar_t* text,
                     int imageSource = -1);
    // Every item of command id: new text unless null; with images, a copy of image index as its
    // only image, without, no image. FALSE when no item has the command.
    BOOL ModifyItem(const char* text, UINT id, HIMAGELIST images, int index);
    BOOL ModifyItemW(const wchar_t* text, UINT id, HIMAGELIST images, int index);
    BOOL RemoveItem(UINT position, UINT flags);
    BOOL DeleteItem(UINT position, UINT flags);
    // The record's text, by position in this level or by command; the platform item is not
    // modified.
    BOOL SetItemText(UINT id, const std::string& text, UINT flags);
    BOOL GetItemText(UINT id, std::string& text, UINT flags) const;
    // The command drawn in bold, in this menu and its submenus.
    void SetBoldItem(UINT id);
    UINT GetBoldItem() const { return m_boldItem; }
    // The level that holds the first item of command id (depth first), with its position.
    COwnerDrawMenu* FindItemById(UINT id, int* position);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    bool OwnsItemData(ULONG_PTR itemData) const override;

    size_t GetRecordCount() const { return m_items.size(); }
    const MenuItemData* GetRecord(size_t index) const { return m_items[index].get(); }
    // The record of the platform item at position (its item data), or null.
    MenuItemData* RecordAt(int position) const;

    static int GetWindowsFamily();
    static BOOL IsNewShell();
    // Every popup handle that owner-drawn menus hold, process-wide.
    static const std::vector<HMENU>& PopupHandles();

protected:
    void DrawItemClassic(DRAWITEMSTRUCT* item);
    void DrawItemFlat(DRAWITEMSTRUCT* item);
    void DrawDitheredImage(HDC dc, const MenuItemData& record, int x, int y, COLORREF background);
    void DrawIconOnBackground(HDC dc, const MenuItemData& record);

private:
    BOOL AddItem(int position, UINT flags, UINT_PTR id, const wchar_t* text, int imageSource);
    BOOL RemoveOrDelete(UINT position, UINT flags, bool destroy);
    void BuildLevel(const std::vector<MenuTemplateItem>& items);
    void AlignLevelTexts();
    void LoadItemImage(MenuItemData& record, UINT_PTR id, int imageSource);
    COwnerDrawMenu* ChildOf(HMENU handle) const;
    void AdoptHandle(HMENU handle);

    std::vector<std::unique_ptr<MenuItemData>> m_items;
    std::vector<HMENU> m_submenus;
    std::vector<std::unique_ptr<COwnerDrawMenu>> m_children; // popups this menu made
    int m_iconWidth = 16;
    int m_iconHeight = 15;
    UINT m_boldItem = 0;
    COLORREF m_disabledTextColor = 0x808080;
};
