/*
 * Loads a menu from the test resources and checks that its popups are owner-drawn, with a record
 * behind each item that follows every change to the menu. Edits go through the top menu by command
 * id or through a popup by position, and the tests compare the records with what Windows reports.
 * No menu is shown: measuring and drawing messages are sent by hand to a host window, and pixels
 * are read from a canvas. The look switches are globals, so tests that set them restore them
 * afterwards.
 */
#include "controls/colour_math.h"
#include "controls/owner_draw_menu.h"
#include "tests/controls/control_test_support.h"
#include "tests/controls/controls_test_ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Asks by position, as separators share id 0 and cannot be told apart by id. The structure starts
// zeroed, so a failed query reads as an item without type or data.
MENUITEMINFOW ItemInfo(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return info;
}

bool Contains(const std::vector<HMENU>& handles, HMENU handle)
{
    return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

// Restores the look switches after a test that sets them.
class CLookSwitches
{
public:
    // The old values are saved in the initialiser list, before the body overwrites the globals.
    CLookSwitches(int differ, int equal) : m_differ(g_menuFlatStyle), m_equal(g_menuFlatStyleOther)
    {
        g_menuFlatStyle = differ;
        g_menuFlatStyleOther = equal;
    }
    // Runs even when a failed ASSERT leaves the test early, so the next test starts from the
    // previous look.
    ~CLookSwitches()
    {
        g_menuFlatStyle = m_differ;
        g_menuFlatStyleOther = m_equal;
    }

private:
    int m_differ;
    int m_equal;
};

class OwnerDrawMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateHostWindow(m_host));
        ASSERT_TRUE(m_menu.LoadMenu(IDM_TEST_MENU));
        // Borrowed from m_menu, so it must not be used once that menu is destroyed.
        m_sub = m_menu.GetSubMenu(0);
        ASSERT_NE(m_sub, nullptr);
    }
    // The position of command id in the submenu.
    int PositionOf(UINT id)
    {
        int position = -1;
        // The search starts at the top menu and goes down into popups. The position counts within
        // the popup that holds the item, and -1 means that no item has the id.
        return m_menu.FindItemById(id, &position) != nullptr ? position : -1;
    }
    MEASUREITEMSTRUCT Measure(UINT id, const MenuItemData* record)
    {
        // Builds the request that Windows would send before showing the menu. The record travels
        // in itemData, and the host's reply comes back in the same structure.
        MEASUREITEMSTRUCT item = {};
        item.CtlType = ODT_MENU;
        item.itemID = id;
        item.itemData = reinterpret_cast<ULONG_PTR>(record);
        m_host.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
        return item;
    }
    // Draws the submenu's item at position into a canvas through the host's WM_DRAWITEM.
    void Draw(CCanvas& canvas, int position, UINT state)
    {
        MENUITEMINFOW info = ItemInfo(m_sub->GetHandle(), position);
        RECT r = {0, 0, canvas.Width(), canvas.Height()};
        // For a menu, the window field of the structure carries the menu handle, hence the cast.
        DRAWITEMSTRUCT item = DrawItemFor(reinterpret_cast<HWND>(m_sub->GetHandle()), canvas.Dc(),
                                          r, state, ODT_MENU);
        item.CtlID = 0;
        item.itemID = info.wID;
        // The record pointer is taken from the live item, so drawing works with what the menu
        // itself stores.
        item.itemData = info.dwItemData;
        m_host.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    }

    CWnd m_host;
    COwnerDrawMenu m_menu;
    COwnerDrawMenu* m_sub = nullptr;
};

TEST_F(OwnerDrawMenuTest, LoadedTemplateIsOwnerDrawnBelowTheTopLevel)
{
    MENUITEMINFOW top = ItemInfo(m_menu.GetHandle(), 0);
    // The top level keeps ordinary text items, which is why its caption can be read back with
    // GetMenuStringW.
    EXPECT_FALSE(top.fType & MFT_OWNERDRAW);
    wchar_t text[32] = {};
    ::GetMenuStringW(m_menu.GetHandle(), 0, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"玩家");
    HMENU sub = m_sub->GetHandle();
    ASSERT_EQ(::GetMenuItemCount(sub), 5);
    for (int i = 0; i < 5; ++i)
    {
        MENUITEMINFOW info = ItemInfo(sub, i);
        EXPECT_TRUE(info.fType & MFT_OWNERDRAW) << i;
        // Each item's data must be a record known to this popup, not merely some non-null value.
        EXPECT_TRUE(m_sub->OwnsItemData(info.dwItemData)) << i;
    }
    // The separator keeps its separator type along with the owner-draw flag.
    EXPECT_TRUE(ItemInfo(sub, 2).fType & MFT_SEPARATOR);
    COwnerDrawMenu* nested = m_sub->GetSubMenu(4);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(ItemInfo(nested->GetHandle(), 1).fType & MFT_OWNERDRAW);
    EXPECT_TRUE(Contains(COwnerDrawMenu::PopupHandles(), nested->GetHandle()));
    std::string accelerated;
    ASSERT_TRUE(m_menu.GetItemText(1902, accelerated, MF_BYCOMMAND));
    // Only the start and the end are compared, because the number of padding spaces before the tab
    // depends on the menu font.
    EXPECT_EQ(accelerated.rfind("踢出", 0), 0u);
    EXPECT_EQ(accelerated.substr(accelerated.size() - 7), "\tCtrl+K");
}

TEST_F(OwnerDrawMenuTest, AppendingIdZeroMakesASeparator)
{
    // Id 0 wins over MF_STRING and the given text: the item becomes a separator at position 5,
    // behind the five loaded ones.
    ASSERT_TRUE(m_sub->AppendItem(MF_STRING, 0, "anything"));
    const MenuItemData* record = m_sub->GetRecord(m_sub->GetRecordCount() - 1);
    EXPECT_EQ(record->flags, static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW));
    EXPECT_TRUE(ItemInfo(m_sub->GetHandle(), 5).fType & MFT_SEPARATOR);
}

TEST_F(OwnerDrawMenuTest, TextsAreCodePage936)
{
    ASSERT_TRUE(m_sub->AppendItem(MF_STRING, 1960, "更多皮肤..."));
    // The record holds the text in UTF-16, while callers pass and receive code page 936, so the
    // text is converted in both directions.
    EXPECT_EQ(m_sub->GetRecord(m_sub->GetRecordCount() - 1)->text, L"更多皮肤...");
    std::string back;
    ASSERT_TRUE(m_menu.GetItemText(1960, back, MF_BYCOMMAND));
    EXPECT_EQ(back, "更多皮肤...");
}

TEST_F(OwnerDrawMenuTest, SetItemTextByCommandReachesSubmenus)
{
    // The call is made on the top menu, which does not hold item 1911 itself, so the search has to
    // descend.
    ASSERT_TRUE(m_menu.SetItemText(1911, "新", MF_BYCOMMAND));
    std::string text;
    ASSERT_TRUE(m_menu.GetItemText(1911, text, MF_BYCOMMAND));
    EXPECT_EQ(text, "新");
    EXPECT_FALSE(m_menu.SetItemText(4242, "x", MF_BYCOMMAND));
    EXPECT_FALSE(m_menu.GetItemText(4242, text, MF_BYCOMMAND));
    // By position, the index counts in the menu the call is made on, so this goes to the popup
    // directly.
    ASSERT_TRUE(m_sub->SetItemText(0, "首", MF_BYPOSITION));
    ASSERT_TRUE(m_sub->GetItemText(0, text, MF_BYPOSITION));
    EXPECT_EQ(text, "首");
}

TEST_F(OwnerDrawMenuTest, ModifyChangesImagesAndAnUnknownCommandNothing)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1));
    HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    images.AddIcon(icon);
    images.AddIcon(icon);
    const size_t before = m_sub->GetRecordCount();
    // A null text keeps the old one. Image 1 of the two is copied into a list of the item's own,
    // so its index there is 0 and that list holds a single image.
    ASSERT_TRUE(m_menu.ModifyItem(nullptr, 1900, images, 1));
    const MenuItemData* record = m_sub->RecordAt(PositionOf(1900));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->text, L"查看资料");
    EXPECT_EQ(record->imageIndex, 0);
    EXPECT_EQ(record->imageSource, 0);
    EXPECT_EQ(ImageList_GetImageCount(record->images), 1);
    EXPECT_TRUE(ItemInfo(m_sub->GetHandle(), PositionOf(1900)).fType & MFT_OWNERDRAW);

    // A null image list takes the image away: the record's list becomes empty and its source goes
    // back to -1.
    ASSERT_TRUE(m_menu.ModifyItem("改", 1900, nullptr, 0));
    record = m_sub->RecordAt(PositionOf(1900));
    EXPECT_EQ(record->text, L"改");
    EXPECT_EQ(record->imageSource, -1);
    EXPECT_EQ(record->images.GetHandle(), nullptr);

    EXPECT_FALSE(m_menu.ModifyItem("x", 4242, nullptr, 0));
    // The failed call must not have added a record, neither in the popup nor in the top menu.
    EXPECT_EQ(m_sub->GetRecordCount(), before);
    EXPECT_EQ(m_menu.GetRecordCount(), 1u);
}

TEST_F(OwnerDrawMenuTest, InsertBeforeACommand)
{
    // 1902 stood at position 3, so the new item takes that place and moves it to 4.
    ASSERT_TRUE(m_menu.InsertItem(1902, MF_STRING, 1904, "旁观"));
    EXPECT_EQ(::GetMenuItemID(m_sub->GetHandle(), 3), 1904u);
    EXPECT_EQ(::GetMenuItemID(m_sub->GetHandle(), 4), 1902u);
    EXPECT_EQ(m_sub->RecordAt(3)->text, L"旁观");
    EXPECT_FALSE(m_menu.InsertItem(4242, MF_STRING, 1905, "x"));
    ASSERT_TRUE(m_sub->InsertItem(0, MF_BYPOSITION | MF_STRING, 1906, "头"));
    // RecordAt goes by the position in the menu and GetRecord by the order of the records; an
    // insertion at the front must come first in both.
    EXPECT_EQ(m_sub->RecordAt(0)->text, L"头");
    EXPECT_EQ(m_sub->GetRecord(0)->text, L"头");
}

TEST_F(OwnerDrawMenuTest, RemovingAPopupTakesItsRecordsAndHandle)
{
    // Read before the removal, which destroys the popup together with its handle.
    HMENU nested = m_sub->GetSubMenu(4)->GetHandle();
    const size_t before = m_sub->GetRecordCount();
    ASSERT_TRUE(m_sub->RemoveItem(4, MF_BYPOSITION));
    // Only one record goes here, the popup's own. The items inside it are recorded in the nested
    // menu.
    EXPECT_EQ(m_sub->GetRecordCount(), before - 1);
    EXPECT_EQ(::GetMenuItemCount(m_sub->GetHandle()), 4);
    EXPECT_FALSE(Contains(COwnerDrawMenu::PopupHandles(), nested));
    EXPECT_FALSE(::IsMenu(nested));
    ASSERT_TRUE(m_menu.DeleteItem(1902, MF_BYCOMMAND));
    EXPECT_EQ(PositionOf(1902), -1);
    EXPECT_EQ(m_sub->GetRecordCount(), before - 2);
}

TEST_F(OwnerDrawMenuTest, RemovalFindsTheRecordOfThatItem)
{
    // Two items share an id on purpose: a removal that looked up its record by id alone could drop
    // the wrong one.
    ASSERT_TRUE(m_sub->AppendItem(MF_STRING, 1950, "甲"));
    ASSERT_TRUE(m_sub->AppendItem(MF_STRING, 1950, "乙"));
    // Shifts every position by one, so a menu position no longer equals the order in which the
    // records were added.
    ASSERT_TRUE(m_sub->InsertItem(0, MF_BYPOSITION, 0, nullptr)); // a separator in front
    const int count = ::GetMenuItemCount(m_sub->GetHandle());
    ASSERT_TRUE(m_sub->RemoveItem(static_cast<UINT>(count - 1), MF_BYPOSITION));
    // Of 8 items, position 7 was removed, the second of the pair, so position 6 must still be the
    // first.
    EXPECT_EQ(m_sub->RecordAt(count - 2)->text, L"甲");
    ASSERT_TRUE(m_sub->RemoveItem(0, MF_BYPOSITION));
    EXPECT_EQ(m_sub->RecordAt(0)->text, L"查看资料");
    for (int i = 0; i < ::GetMenuItemCount(m_sub->GetHandle()); ++i)
        EXPECT_NE(m_sub->RecordAt(i), nullptr) << i;
    // Holds after any mix of edits: one record for each item in the popup.
    EXPECT_EQ(m_sub->GetRecordCount(), static_cast<size_t>(::GetMenuItemCount(m_sub->GetHandle())));
}

TEST_F(OwnerDrawMenuTest, MeasuresSeparatorsItemsAndTheBoldItemBold)
{
    const int menuHeight = ::GetSystemMetrics(SM_CYMENU);
    MEASUREITEMSTRUCT separator = Measure(0, m_sub->RecordAt(2));
    EXPECT_EQ(separator.itemWidth, 0u);
    EXPECT_EQ(static_cast<int>(separator.itemHeight), menuHeight / 2);
    MEASUREITEMSTRUCT plain = Measure(1900, m_sub->RecordAt(0));
    // An item is as high as a system menu line but at least 19 pixels, which leaves room for the
    // image box.
    EXPECT_EQ(static_cast<int>(plain.itemHeight), std::max(menuHeight, 19));
    EXPECT_GT(plain.itemWidth, 33u);

    // The same text twice, so that the bold font is the only thing that can make the widths
    // differ.
    ASSERT_TRUE(m_sub->AppendItem(MF_STRING, 1962, "Make friends with everyone here"));
    ASSERT_TRUE(m_sub->AppendItem(MF_STRING, 1963, "Make friends with everyone here"));
    // Set on the top menu, yet it must take effect when an item of the popup is measured.
    m_menu.SetBoldItem(1962);
    const int last = ::GetMenuItemCount(m_sub->GetHandle()) - 1;
    MEASUREITEMSTRUCT bold = Measure(1962, m_sub->RecordAt(last - 1));
    MEASUREITEMSTRUCT normal = Measure(1963, m_sub->RecordAt(last));
    EXPECT_GT(bold.itemWidth, normal.itemWidth);
}

TEST_F(OwnerDrawMenuTest, ClassicLookHighlightsAGrayedItemUnderThePointer)
{
    CLookSwitches classic(0, 0);
    CCanvas canvas(120, 20);
    Draw(canvas, 0, ODS_SELECTED | ODS_GRAYED);
    // Pixel (118, 2) lies near the right edge, away from the text, so it shows the background
    // alone.
    EXPECT_EQ(canvas.Pixel(118, 2), ::GetSysColor(COLOR_HIGHLIGHT));
    Draw(canvas, 0, 0);
    // The unselected background depends on the shell, so the test asks the same question as the
    // drawing code.
    EXPECT_EQ(canvas.Pixel(118, 2),
              ::GetSysColor(COwnerDrawMenu::IsNewShell() ? COLOR_BTNFACE : COLOR_MENU));
}

TEST_F(OwnerDrawMenuTest, FlatLookShowsNoSelectionOnAGrayedItem)
{
    // Both switches are on, so the flat look applies whether or not the two system colours below
    // differ.
    CLookSwitches flat(1, 1);
    const COLORREF column =
        ::GetSysColor(COwnerDrawMenu::IsNewShell() ? COLOR_BTNFACE : COLOR_MENU);
    // Depends on the system colours of the machine, and the expected shades below follow it. Where
    // the two are equal, the menu background turns white so that the image column still stands
    // out.
    const bool differ = column != ::GetSysColor(COLOR_MENU);
    const COLORREF menu = differ ? ::GetSysColor(COLOR_MENU) : RGB(255, 255, 255);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    CCanvas canvas(120, 20);
    Draw(canvas, 0, ODS_SELECTED | ODS_GRAYED);
    EXPECT_EQ(canvas.Pixel(110, 2), menu);
    Draw(canvas, 0, ODS_SELECTED);
    // A highlight lightened by 0.7 where the colours differ and by 0.85 where they are equal.
    EXPECT_EQ(canvas.Pixel(110, 2), LightenColor(highlight, differ ? 0.7 : 0.85));
    EXPECT_EQ(canvas.Pixel(119, 10), highlight); // the selection frame
    Draw(canvas, 0, 0);
    // Pixel (2, 10) lies in the image column at the left, which is lightened only when it would
    // otherwise match the menu colour.
    EXPECT_EQ(canvas.Pixel(2, 10), differ ? column : LightenColor(column, 0.35));
}

TEST_F(OwnerDrawMenuTest, CheckedItemWithoutImageShowsTheTick)
{
    CLookSwitches classic(0, 0);
    CCanvas canvas(120, 20);
    Draw(canvas, 1, ODS_CHECKED);
    // Box C from (1, t) to (cx + 1, ...), the tick from (C.left + 4, C.top + 4).
    RECT tick = {5, 4, 13, 16};
    EXPECT_TRUE(canvas.AnyPixel(tick, ::GetSysColor(COLOR_MENUTEXT)));
    Draw(canvas, 1, 0);
    // The unchecked item gives the counter-proof: nothing else paints the text colour in this
    // area.
    EXPECT_FALSE(canvas.AnyPixel(tick, ::GetSysColor(COLOR_MENUTEXT)));
}

TEST_F(OwnerDrawMenuTest, CheckedItemWithAnImageShowsTheImageInsteadOfTheTick)
{
    CLookSwitches classic(0, 0);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 15, ILC_COLOR32 | ILC_MASK, 1, 1));
    // Plain green at every pixel, a colour that nothing else in the item is expected to use.
    HICON green = MakeTestIcon([](int, int) { return RGB(0, 160, 0); });
    // The list stores its own copy, so the icon can be destroyed right after.
    images.AddIcon(green);
    ::DestroyIcon(green);
    ASSERT_TRUE(m_menu.ModifyItem(nullptr, 1900, images, 0));
    CCanvas canvas(120, 20);
    Draw(canvas, 0, ODS_CHECKED);
    RECT tick = {5, 4, 13, 16};
    // The item is checked, so the tick would show here if the image did not take its place.
    EXPECT_FALSE(canvas.AnyPixel(tick, ::GetSysColor(COLOR_MENUTEXT)));
    EXPECT_EQ(canvas.Pixel(8, 8), RGB(0, 160, 0));
}

TEST_F(OwnerDrawMenuTest, DestroyingForgetsEverySubmenu)
{
    // Both handles are read first, because the popup objects cannot be asked once the menu is
    // destroyed.
    HMENU sub = m_sub->GetHandle();
    HMENU nested = m_sub->GetSubMenu(4)->GetHandle();
    m_menu.DestroyMenu();
    EXPECT_FALSE(Contains(COwnerDrawMenu::PopupHandles(), sub));
    EXPECT_FALSE(Contains(COwnerDrawMenu::PopupHandles(), nested));
    EXPECT_FALSE(::IsMenu(sub));
    EXPECT_FALSE(::IsMenu(nested));
    EXPECT_EQ(m_menu.GetRecordCount(), 0u);
    // The id of a missing resource is refused, also on a menu that has just been emptied.
    EXPECT_FALSE(m_menu.LoadMenu(4242));
}
} // namespace
