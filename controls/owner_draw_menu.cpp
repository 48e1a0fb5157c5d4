/*
 * Keeps a menu in two parallel forms: the platform's HMENU and, for the items added here,
 * MenuItemData records whose addresses are the items' data. LoadMenu parses a template, and
 * BuildLevel makes one COwnerDrawMenu per popup, owned by its parent in m_children. Appending and
 * inserting end in AddItem, removing and deleting in RemoveOrDelete; both keep the records, the
 * submenu list and the shared g_popupHandles in step with the platform. Items given by command id
 * are looked up through the owned levels.
 */
#include "controls/owner_draw_menu.h"

#include "platform/classlib/win_thread.h"

#include <algorithm>

int g_menuFlatStyle = 1;
int g_menuFlatStyleOther = 0;

namespace
{
// Narrow texts are converted in this code page whatever the system's own setting is.
constexpr UINT kCodePage = 936;

std::wstring Widen(const char* text)
{
    if (text == nullptr || *text == '\0')
        return std::wstring();
    // With -1 as the source length the count includes the terminating zero: "File" gives 5, and
    // the resize below brings it back to 4.
    int length = ::MultiByteToWideChar(kCodePage, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(kCodePage, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int length =
        ::WideCharToMultiByte(kCodePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(kCodePage, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(length) - 1);
    return narrow;
}

int ComputeWindowsFamily()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    DWORD packed = ::GetVersion();
    // The high bit of GetVersion is clear on the NT line; GetVersionExA overrides this when it
    // succeeds.
    bool nt = (packed & 0x80000000u) == 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExA(&version))
        nt = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop
    // The low byte is the major version. The result adds 2 for NT and 1 for a version above 3, so
    // NT with major version 6 gives 3 and a non-NT system with major version 4 gives 1.
    bool above3 = (packed & 0xFF) > 3;
    return (nt ? 2 : 0) + (above3 ? 1 : 0);
}

const int g_windowsFamily = ComputeWindowsFamily();
std::vector<HMENU> g_popupHandles;

void ForgetPopup(HMENU handle)
{
    g_popupHandles.erase(std::remove(g_popupHandles.begin(), g_popupHandles.end(), handle),
                         g_popupHandles.end());
}

// The item data of a platform item: the record of an owner-drawn item.
ULONG_PTR ItemDataAt(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return 0;
    return info.dwItemData;
}

// The image index of command id in a toolbar resource (version, width, height, count, ids).
int ToolbarImageIndex(HINSTANCE instance, int toolbarId, UINT_PTR id)
{
    HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(toolbarId), MAKEINTRESOURCEA(241));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(instance, found) : nullptr;
    const WORD* words =
        loaded != nullptr ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
    DWORD size = found != nullptr ? ::SizeofResource(instance, found) : 0;
    if (words == nullptr || size < 8)
        return -1;
    // The stored count is cut to what the resource can hold: with 20 bytes there is room for (20 -
    // 8) / 2 = 6 ids, even if the header says 10.
    const size_t count = std::min<size_t>(words[3], (size - 8) / 2);
    int image = 0;
    for (size_t i = 0; i < count; ++i)
    {
        WORD command = words[4 + i];
        // A zero id is a gap with no picture, so it does not advance the image index: with ids
        // 100, 0, 101 the command 101 has image 1.
        if (command == 0)
            continue;
        if (command == id)
            return image;
        ++image;
    }
    return -1;
}
} // namespace

int COwnerDrawMenu::GetWindowsFamily()
{
    return g_windowsFamily;
}

BOOL COwnerDrawMenu::IsNewShell()
{
    return g_windowsFamily == 1 || g_windowsFamily == 3;
}

const std::vector<HMENU>& COwnerDrawMenu::PopupHandles()
{
    return g_popupHandles;
}

COwnerDrawMenu::~COwnerDrawMenu()
{
    DestroyMenu();
}

void COwnerDrawMenu::AdoptHandle(HMENU handle)
{
    Attach(handle);
    RegisterMenu(handle);
}

BOOL COwnerDrawMenu::LoadMenu(UINT id)
{
    return LoadMenu(MAKEINTRESOURCEA(id));
}

BOOL COwnerDrawMenu::LoadMenu(const char* name)
{
    // The old menu goes first, so a failed load does not leave the previous contents in place.
    DestroyMenu();
    HINSTANCE instance = CWinApp::GetInstanceHandle();
    HRSRC found = ::FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_MENU));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(instance, found) : nullptr;
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return FALSE;
    std::vector<MenuTemplateItem> items;
    if (!ParseMenuTemplate(static_cast<const std::uint8_t*>(data),
                           ::SizeofResource(instance, found), items))
        return FALSE;
    HMENU menu = ::CreateMenu();
    if (menu == nullptr)
        return FALSE;
    AdoptHandle(menu);
    BuildLevel(items);
    // A menu bar shows its top level as text.
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const MenuItemData& record = *m_items[i];
        // Only these state bits are taken over; leaving out MF_OWNERDRAW is what makes the item a
        // plain text one.
        UINT flags =
            MF_BYPOSITION | MF_STRING | (record.flags & (MF_POPUP | MF_GRAYED | MF_CHECKED));
        ::ModifyMenuW(m_handle, static_cast<UINT>(i), flags, record.id, record.text.c_str());
        // An MF_STRING call passes the text where an owner-drawn one passes the record's address,
        // so the address is set separately; RecordAt finds items by it.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&record);
        ::SetMenuItemInfoW(m_handle, static_cast<UINT>(i), TRUE, &info);
    }
    return TRUE;
}

void COwnerDrawMenu::BuildLevel(const std::vector<MenuTemplateItem>& items)
{
    for (const MenuTemplateItem& item : items)
    {
        std::wstring text(item.text.begin(), item.text.end());
        if (!item.IsPopup())
        {
            // An id of 0, as a template separator has, makes AddItem add a separator.
            AppendItemW(item.flags, item.id, text.c_str());
            continue;
        }
        auto child = std::make_unique<COwnerDrawMenu>();
        HMENU popup = ::CreatePopupMenu();
        if (popup == nullptr)
            continue;
        child->AdoptHandle(popup);
        child->BuildLevel(item.children);
        m_children.push_back(std::move(child));
        // The child joins m_children first; if the append fails, removing it runs its destructor,
        // so no popup is left without a parent item.
        if (!AppendItemW(item.flags, reinterpret_cast<UINT_PTR>(popup), text.c_str()))
            m_children.pop_back();
    }
    // Alignment needs the widths of the whole level, so it runs after the last item.
    AlignLevelTexts();
}

// Pads the labels in the records, not in the platform items, which are given only the records'
// addresses when they are added.
void COwnerDrawMenu::AlignLevelTexts()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = ::CreateFontIndirectW(&metrics.lfMenuFont);
    CWinThread* thread = CWinThread::GetCurrent();
    HWND window = thread != nullptr && thread->m_pMainWnd != nullptr
                      ? thread->m_pMainWnd->GetSafeHwnd()
                      : nullptr;
    HDC dc = ::GetDC(window);
    // The previous font is kept so that the menu font is out of the context before it is deleted.
    HGDIOBJ old = ::SelectObject(dc, font);
    // wchar_t and char16_t are both 16 bits on Windows, so copying the texts unit by unit loses
    // nothing.
    std::vector<std::u16string> texts;
    for (const auto& record : m_items)
        texts.emplace_back(record->text.begin(), record->text.end());
    AlignAcceleratorTexts(texts,
                          [dc](const std::u16string& text)
                          {
                              SIZE size = {0, 0};
                              ::GetTextExtentPoint32W(
                                  dc, reinterpret_cast<const wchar_t*>(text.c_str()),
                                  static_cast<int>(text.size()), &size);
                              return static_cast<int>(size.cx);
                          });
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->text.assign(texts[i].begin(), texts[i].end());
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    ::DeleteObject(font);
}

void COwnerDrawMenu::DestroyMenu()
{
    // The list shared by all menus must not keep handles of popups that are about to go.
    for (HMENU submenu : m_submenus)
        ForgetPopup(submenu);
    m_submenus.clear();
    if (m_handle != nullptr)
    {
        // The submenu objects destroy their own menus.
        for (int i = ::GetMenuItemCount(m_handle) - 1; i >= 0; --i)
        {
            // Taking the owned popups out keeps the platform from destroying them along with this
            // menu, which would leave the children with dead handles. The loop runs from the last
            // position down, as each removal shifts the items after it.
            if (ChildOf(::GetSubMenu(m_handle, i)) != nullptr)
                ::RemoveMenu(m_handle, static_cast<UINT>(i), MF_BYPOSITION);
        }
        UnregisterMenu(m_handle);
    }
    while (!m_children.empty())
        m_children.pop_back();
    m_items.clear();
    Reset();
}

void COwnerDrawMenu::SetBoldItem(UINT id)
{
    m_boldItem = id;
    for (const auto& child : m_children)
        child->SetBoldItem(id);
}

// Maps a platform popup to the object that owns it, one level deep. It gives null also for popups
// added by handle alone, which have no object here.
COwnerDrawMenu* COwnerDrawMenu::ChildOf(HMENU handle) const
{
    if (handle == nullptr)
        return nullptr;
    for (const auto& child : m_children)
    {
        if (child->GetHandle() == handle)
            return child.get();
    }
    return nullptr;
}

COwnerDrawMenu* COwnerDrawMenu::GetSubMenu(int position) const
{
    return m_handle != nullptr ? ChildOf(::GetSubMenu(m_handle, position)) : nullptr;
}

bool COwnerDrawMenu::OwnsItemData(ULONG_PTR itemData) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [itemData](const auto& record)
                       { return reinterpret_cast<ULONG_PTR>(record.get()) == itemData; });
}

MenuItemData* COwnerDrawMenu::RecordAt(int position) const
{
    if (m_handle == nullptr)
        return nullptr;
    // The platform's item data is only compared with the records' addresses, not followed, so an
    // item with foreign data gives null instead of a wild pointer.
    ULONG_PTR data = ItemDataAt(m_handle, position);
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [data](const auto& record)
                              { return reinterpret_cast<ULONG_PTR>(record.get()) == data; });
    return found != m_items.end() ? found->get() : nullptr;
}

BOOL COwnerDrawMenu::AppendItem(UINT flags, UINT_PTR id, const char* text, int imageSource)
{
    return AddItem(-1, flags, id, Widen(text).c_str(), imageSource);
}

BOOL COwnerDrawMenu::AppendItemW(UINT flags, UINT_PTR id, const wchar_t* text, int imageSource)
{
    return AddItem(-1, flags, id, text, imageSource);
}

BOOL COwnerDrawMenu::InsertItem(UINT position, UINT flags, UINT_PTR id, const char* text,
                                int imageSource)
{
    return InsertItemW(position, flags, id, Widen(text).c_str(), imageSource);
}

BOOL COwnerDrawMenu::InsertItemW(UINT position, UINT flags, UINT_PTR id, const wchar_t* text,
                                 int imageSource)
{
    // Without MF_BYPOSITION, position is a command id: the new item goes before that command, in
    // whichever level holds it.
    if (flags & MF_BYPOSITION)
        return AddItem(static_cast<int>(position), flags, id, text, imageSource);
    int found = -1;
    COwnerDrawMenu* level = FindItemById(position, &found);
    if (level == nullptr)
        return FALSE;
    return level->AddItem(found, flags | MF_BYPOSITION, id, text, imageSource);
}

BOOL COwnerDrawMenu::AddItem(int position, UINT flags, UINT_PTR id, const wchar_t* text,
                             int imageSource)
{
    if (m_handle == nullptr)
        return FALSE;
    // Remembered before position is normalised below, where -1 becomes an ordinary index.
    const bool inserting = position != -1;
    // An id of 0 overrides the caller's flags: only MF_BYPOSITION survives beside the separator.
    if (id == 0)
        flags = MF_SEPARATOR | MF_OWNERDRAW | (flags & MF_BYPOSITION);
    else
        flags |= MF_OWNERDRAW;
    const int count = static_cast<int>(m_items.size());
    // Out of range means the end: with 5 items both 9 and -3 become 5.
    if (position < 0 || position > count)
        position = count;

    auto record = std::make_unique<MenuItemData>();
    record->text = text != nullptr ? text : L"";
    record->imageSource = imageSource;
    if (imageSource >= 0)
        LoadItemImage(*record, id, imageSource);
    record->flags = flags;
    record->id = id;
    MenuItemData* data = record.get();
    const UINT platformFlags = flags & ~static_cast<UINT>(MF_BYPOSITION);
    BOOL added =
        inserting
            ? ::InsertMenuW(m_handle, static_cast<UINT>(position), platformFlags | MF_BYPOSITION,
                            id, reinterpret_cast<LPCWSTR>(data))
            : ::AppendMenuW(m_handle, platformFlags, id, reinterpret_cast<LPCWSTR>(data));
    // On failure the unique_ptr frees the record; nothing has been entered in the lists yet.
    if (!added)
        return FALSE;
    // Moving the unique_ptr into the vector leaves the record where it is, so the address given to
    // the platform stays good even when the vector grows.
    m_items.insert(m_items.begin() + position, std::move(record));
    if (flags & MF_POPUP)
    {
        HMENU popup = reinterpret_cast<HMENU>(id);
        size_t at = std::min(static_cast<size_t>(position), m_submenus.size());
        m_submenus.insert(m_submenus.begin() + static_cast<std::ptrdiff_t>(at), popup);
        g_popupHandles.push_back(popup);
    }
    return TRUE;
}

void COwnerDrawMenu::LoadItemImage(MenuItemData& record, UINT_PTR id, int imageSource)
{
    HINSTANCE instance = CWinApp::GetInstanceHandle();
    record.imageIndex = 0;
    int index = ToolbarImageIndex(instance, imageSource, id);
    if (index > 0)
        record.imageIndex = index;
    bool made = record.images.Create(m_iconWidth, m_iconHeight, ILC_COLOR24 | ILC_MASK, 1, 1);
    HBITMAP bitmap = made ? ::LoadBitmapA(instance, MAKEINTRESOURCEA(imageSource)) : nullptr;
    if (bitmap == nullptr || record.images.Add(bitmap, ::GetSysColor(COLOR_BTNFACE)) < 0)
    {
        // A failed image does not stop the item from being added: the record just says it has
        // none.
        record.images.Reset();
        record.imageIndex = -1;
        record.imageSource = -1;
    }
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
}

COwnerDrawMenu* COwnerDrawMenu::FindItemById(UINT id, int* position)
{
    if (m_handle != nullptr)
    {
        const int count = ::GetMenuItemCount(m_handle);
        for (int i = 0; i < count; ++i)
        {
            if (COwnerDrawMenu* child = ChildOf(::GetSubMenu(m_handle, i)))
            {
                // Depth first: a match inside an owned submenu wins over a later item of this
                // level.
                if (COwnerDrawMenu* found = child->FindItemById(id, position))
                    return found;
                continue;
            }
            // A popup has no command id to compare, and 0 is shared by separators, so neither can
            // match.
            if (::GetSubMenu(m_handle, i) == nullptr && ::GetMenuItemID(m_handle, i) == id &&
                id != 0)
            {
                if (position != nullptr)
                    *position = i;
                return this;
            }
        }
    }
    if (position != nullptr)
        *position = -1;
    return nullptr;
}

BOOL COwnerDrawMenu::ModifyItem(const char* text, UINT id, HIMAGELIST images, int index)
{
    std::wstring wide = Widen(text);
    // Null must stay null to keep the present text; Widen would turn it into an empty string,
    // which clears the text.
    return ModifyItemW(text != nullptr ? wide.c_str() : nullptr, id, images, index);
}

BOOL COwnerDrawMenu::ModifyItemW(const wchar_t* text, UINT id, HIMAGELIST images, int index)
{
    // Every occurrence, depth first; an unknown command changes nothing.
    struct Occurrence
    {
        COwnerDrawMenu* level;
        int position;
    };
    std::vector<Occurrence> found;
    std::vector<COwnerDrawMenu*> pending = {this};
    while (!pending.empty())
    {
        COwnerDrawMenu* level = pending.back();
        pending.pop_back();
        const int count = level->m_handle != nullptr ? ::GetMenuItemCount(level->m_handle) : 0;
        std::vector<COwnerDrawMenu*> below;
        for (int i = 0; i < count; ++i)
        {
            if (COwnerDrawMenu* child = level->ChildOf(::GetSubMenu(level->m_handle, i)))
                below.push_back(child);
            else if (::GetMenuItemID(level->m_handle, i) == id)
                found.push_back({level, i});
        }
        // The stack gives back the last entry first, so pushing in reverse visits the submenus in
        // menu order.
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
    if (found.empty())
        return FALSE;
    for (const Occurrence& at : found)
    {
        MenuItemData* record = at.level->RecordAt(at.position);
        if (record == nullptr)
            continue;
        if (text != nullptr)
            record->text = text;
        // The old image goes even when images is null, so a call without images removes the
        // picture.
        record->images.Reset();
        record->imageIndex = -1;
        record->imageSource = -1;
        if (images != nullptr)
        {
            int cx = 0;
            int cy = 0;
            ImageList_GetIconSize(images, &cx, &cy);
            // The chosen image is copied into a one-image list of the record's own, so the record
            // does not depend on the caller's list afterwards. The icon is a temporary made by
            // this call and destroyed below whether or not the copy worked.
            HICON icon = ImageList_GetIcon(images, index, ILD_TRANSPARENT);
            if (icon != nullptr && record->images.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 1, 1) &&
                record->images.AddIcon(icon) == 0)
            {
                record->imageIndex = 0;
                record->imageSource = 0;
            }
            else
            {
                record->images.Reset();
            }
            if (icon != nullptr)
                ::DestroyIcon(icon);
        }
        record->flags = (record->flags & ~static_cast<UINT>(MF_BYPOSITION)) | MF_OWNERDRAW;
        record->id = id;
        ::ModifyMenuW(at.level->m_handle, static_cast<UINT>(at.position),
                      MF_BYPOSITION | record->flags, id, reinterpret_cast<LPCWSTR>(record));
    }
    return TRUE;
}

BOOL COwnerDrawMenu::RemoveItem(UINT position, UINT flags)
{
    return RemoveOrDelete(position, flags, false);
}

BOOL COwnerDrawMenu::DeleteItem(UINT position, UINT flags)
{
    return RemoveOrDelete(position, flags, true);
}

// Both public forms end here. A command id is turned into a level and a position, and the work is
// done by a second call on that level; destroy is passed on unchanged, also to the items of an
// owned popup.
BOOL COwnerDrawMenu::RemoveOrDelete(UINT position, UINT flags, bool destroy)
{
    if (m_handle == nullptr)
        return FALSE;
    if (!(flags & MF_BYPOSITION))
    {
        int found = -1;
        COwnerDrawMenu* level = FindItemById(position, &found);
        if (level == nullptr)
            return FALSE;
        return level->RemoveOrDelete(static_cast<UINT>(found), MF_BYPOSITION, destroy);
    }
    const int at = static_cast<int>(position);
    if (at < 0 || at >= ::GetMenuItemCount(m_handle))
        return FALSE;
    // The record is the item's own data, whatever its id or index.
    MenuItemData* record = RecordAt(at);
    HMENU popup = ::GetSubMenu(m_handle, at);
    // Holds an owned submenu until the function returns, so its object goes only after the
    // platform item below has been taken out.
    std::unique_ptr<COwnerDrawMenu> child;
    if (popup != nullptr)
    {
        m_submenus.erase(std::remove(m_submenus.begin(), m_submenus.end(), popup),
                         m_submenus.end());
        ForgetPopup(popup);
        auto owned = std::find_if(m_children.begin(), m_children.end(),
                                  [popup](const auto& c) { return c->GetHandle() == popup; });
        if (owned != m_children.end())
        {
            child = std::move(*owned);
            m_children.erase(owned);
            // Last to first, since each removal moves the later items up one place.
            for (int i = ::GetMenuItemCount(popup) - 1; i >= 0; --i)
                child->RemoveOrDelete(static_cast<UINT>(i), MF_BYPOSITION, destroy);
        }
    }
    if (record != nullptr)
    {
        // RecordAt took the record from m_items, so this search cannot miss and erase gets a valid
        // iterator.
        m_items.erase(std::find_if(m_items.begin(), m_items.end(),
                                   [record](const auto& r) { return r.get() == record; }));
    }
    // An owned popup's object destroys its menu, so the platform item only leaves.
    BOOL done = destroy && child == nullptr ? ::DeleteMenu(m_handle, position, MF_BYPOSITION)
                                            : ::RemoveMenu(m_handle, position, MF_BYPOSITION);
    return done;
}

BOOL COwnerDrawMenu::SetItemText(UINT id, const std::string& text, UINT flags)
{
    MenuItemData* record = nullptr;
    // By position, id is an index into this level's records, which AddItem and RemoveOrDelete keep
    // in platform order.
    if (flags & MF_BYPOSITION)
    {
        if (id < m_items.size())
            record = m_items[id].get();
    }
    else
    {
        int position = -1;
        if (COwnerDrawMenu* level = FindItemById(id, &position))
            record = level->RecordAt(position);
    }
    if (record == nullptr)
        return FALSE;
    record->text = Widen(text.c_str());
    return TRUE;
}

BOOL COwnerDrawMenu::GetItemText(UINT id, std::string& text, UINT flags) const
{
    const MenuItemData* record = nullptr;
    if (flags & MF_BYPOSITION)
    {
        if (id < m_items.size())
            record = m_items[id].get();
    }
    else
    {
        int position = -1;
        if (COwnerDrawMenu* level = const_cast<COwnerDrawMenu*>(this)->FindItemById(id, &position))
            record = level->RecordAt(position);
    }
    if (record == nullptr)
        return FALSE;
    // Converted back to the narrow code page; the caller's text is left alone when no record was
    // found.
    text = Narrow(record->text);
    return TRUE;
}
