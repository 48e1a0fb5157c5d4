/*
 * Runs the skinned controls through repeated rounds of creation, use and destruction, and checks
 * that the process still has its spare handles afterwards. Some warm-up rounds come first, then
 * the ballast is taken, and the counted rounds and wait bar ticks run while it is held. The host
 * window and the wait bar live through the whole test, while the other controls are made anew in
 * each round.
 */
#include "controls/link_label.h"
#include "controls/owner_draw_menu.h"
#include "controls/report_list.h"
#include "controls/skin_button.h"
#include "controls/slide_popup.h"
#include "controls/wait_bar.h"
#include "tests/controls/control_test_support.h"
#include "tests/controls/controls_test_ids.h"
#include "tests/support/handle_ballast.h"

#include <gtest/gtest.h>

namespace
{
// LoadIcon returns a shared icon that must not be destroyed; the copy is a handle of its own,
// which can be given away or destroyed.
HICON CopyOfApplicationIcon()
{
    return ::CopyIcon(::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
}

// One round of every control of the kit, made, used and destroyed.
bool ControlsRound(CWnd& host)
{
    CCanvas canvas(80, 40);
    const RECT cell = {0, 0, 80, 40};

    // The wrapper lives in an inner block, so its destructor runs while the window still exists;
    // the window is destroyed after it. The label and the list below follow the same order.
    HWND rawButton = ::CreateWindowExA(0, "BUTTON", "按钮", WS_CHILD | BS_PUSHBUTTON, 0, 0, 80, 40,
                                       host, nullptr, nullptr, nullptr);
    {
        CSkinButton button;
        if (!button.SubclassWindow(rawButton))
            return false;
        HICON icon = CopyOfApplicationIcon();
        // Zero counts as success. The second call replaces the icons just set and passes one
        // handle for both places, so a handle that is already held and given twice is covered too.
        if (button.SetIcon(icon, CSkinButton::GreyCopyOfFirst()) != 0 ||
            button.SetIcon(icon, icon) != 0)
            return false;
        button.SetTooltipText("提示", TRUE);
        button.SetFlat(FALSE, FALSE);
        for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED), static_cast<UINT>(ODS_DISABLED),
                           static_cast<UINT>(ODS_FOCUS)})
        {
            DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Dc(), cell, state);
            button.DrawItem(&item);
        }
    }
    ::DestroyWindow(rawButton);

    HWND rawLabel = ::CreateWindowExA(0, "STATIC", "标签", WS_CHILD, 0, 0, 80, 20, host, nullptr,
                                      nullptr, nullptr);
    {
        CLinkLabel label;
        if (!label.SubclassWindow(rawLabel))
            return false;
        label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        // The label is 80 wide: the move to x = 2 lies on it and this one to x = 200 lies beyond
        // it, so the pointer comes and goes within one round.
        label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 2));
        host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Dc()),
                         reinterpret_cast<LPARAM>(rawLabel));
    }
    ::DestroyWindow(rawLabel);

    HWND rawList = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 200, 100,
                                     host, nullptr, nullptr, nullptr);
    {
        CReportListCtrl list;
        if (!list.SubclassWindow(rawList))
            return false;
        list.SetColumnSpec("用户名|100|0|积分|80|1|");
        list.CreateColumns();
        list.InsertItem(0, "a", 1);
        list.DeselectAll();
    }
    ::DestroyWindow(rawList);

    {
        COwnerDrawMenu menu;
        if (!menu.LoadMenu(IDM_TEST_MENU) || menu.GetSubMenu(0) == nullptr)
            return false;
        COwnerDrawMenu* sub = menu.GetSubMenu(0);
        CImageList images;
        images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        HICON icon = CopyOfApplicationIcon();
        images.AddIcon(icon);
        ::DestroyIcon(icon);
        menu.ModifyItem(nullptr, 1900, images, 0);
        menu.SetBoldItem(1901);
        // No real menu is opened: each item's id and data are read back from the menu and put into
        // hand-made measure and draw structures, as the system would send them. Item 0 is drawn
        // greyed, items 1 to 3 selected.
        for (int i = 0; i < 4; ++i)
        {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA | MIIM_ID;
            ::GetMenuItemInfoW(sub->GetHandle(), static_cast<UINT>(i), TRUE, &info);
            MEASUREITEMSTRUCT measure = {ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
            sub->MeasureItem(&measure);
            DRAWITEMSTRUCT draw = DrawItemFor(reinterpret_cast<HWND>(sub->GetHandle()), canvas.Dc(),
                                              cell, i == 0 ? ODS_GRAYED : ODS_SELECTED, ODT_MENU);
            draw.itemID = info.wID;
            draw.itemData = info.dwItemData;
            sub->DrawItem(&draw);
        }
        sub->AppendItem(MF_STRING, 1999, "x");
        // Position 4 is the item just appended as long as the popup has exactly four items of its
        // own.
        sub->RemoveItem(4, MF_BYPOSITION);
    }

    CSlidePopup* popup = new CSlidePopup;
    popup->SetTopColor(RGB(0, 0, 0));
    popup->SetBottomColor(RGB(0, 0, 255));
    if (!popup->Show(IDD_TEST_POPUP, nullptr, nullptr))
        return false;
    popup->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()));
    popup->DestroyWindow(); // deletes it
    // A template that cannot be loaded has to make Show fail, so the round succeeds only when this
    // call returns false.
    return !(new CSlidePopup)->Show(IDD_TEST_MISSING, nullptr, nullptr);
}

TEST(ControlsLeaks, NothingLeaksAcrossRepeatedCreationAndWaitBarTicks)
{
    ASSERT_TRUE(InitCommonControlsOnce());
    CWnd host;
    ASSERT_TRUE(CreateHostWindow(host));
    HWND rawBar =
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 60, 10, host, nullptr, nullptr, nullptr);
    CWaitBar bar;
    ASSERT_TRUE(bar.SubclassWindow(rawBar));
    bar.SetColors(RGB(200, 100, 0), RGB(255, 255, 255));
    // Whatever is created once and then kept exists after these rounds and the single tick, so it
    // does not count as a leak later.
    for (int warm = 0; warm < 3; ++warm)
        ASSERT_TRUE(ControlsRound(host));
    bar.SendMessage(WM_TIMER, 1);
    {
        CBallast ballast(2000);
        ASSERT_GT(ballast.Held(), 1000u);
        for (int round = 0; round < 60; ++round)
            ASSERT_TRUE(ControlsRound(host)) << "round " << round;
        // WM_TIMER is sent directly, so each tick is handled before the call returns and no real
        // timer is waited for.
        for (int tick = 0; tick < 400; ++tick)
            bar.SendMessage(WM_TIMER, 1);
        bar.SetColors(RGB(0, 0, 0), RGB(10, 20, 30));
        // Asked while the ballast is still held. One handle lost per round would add up to 60 by
        // now, one lost per tick to 400.
        EXPECT_TRUE(ballast.SpareIsFree());
    }
    EXPECT_EQ(g_openPopupCount, 0);
}
} // namespace
