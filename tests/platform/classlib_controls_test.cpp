/*
 * Drives the common-control wrappers against real windows: a test creates controls as children of
 * one parent, changes them through the wrapper and reads the result back from the control. The
 * fixture first readies the common controls and then makes a hidden popup as the parent, and a
 * failure in either step keeps the test body from running. Control ids differ, so several children
 * can share the parent within one test. The image list test uses no window at all and needs only
 * the first step.
 */
#include "platform/classlib/common_controls.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/user_objects.h"

#include <gtest/gtest.h>

namespace
{
const RECT kRect = {0, 0, 300, 200};

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitCommonControlsOnce());
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "p", WS_POPUP, kRect, nullptr, 0));
    }
    CWnd m_parent;
};

TEST_F(ControlsTest, ComboBoxItemsAndData)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VSCROLL, kRect, &m_parent, 10));
    EXPECT_EQ(combo.AddString("一"), 0);
    EXPECT_EQ(combo.AddString("二"), 1);
    EXPECT_EQ(combo.SetItemData(1, 99), 1);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetLBText(1), "二");
    EXPECT_EQ(combo.GetItemData(1), 99u);
    // Only indexes 0 and 1 exist, so an index past the end yields an empty string instead of an
    // error.
    EXPECT_EQ(combo.GetLBText(5), "");
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, ListViewColumnsItemsStatesAndHeader)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, kRect, &m_parent, 11));
    EXPECT_EQ(list.InsertColumn(0, "用户名", LVCFMT_LEFT, 100, 0), 0);
    EXPECT_EQ(list.InsertColumn(1, "积分", LVCFMT_RIGHT, 50, 1), 1);
    CHeaderCtrl header;
    // The wrapper attaches to the header window that the list itself made, so its count follows
    // the list's columns: 2 here and 1 after DeleteColumn.
    ASSERT_TRUE(header.SubclassWindow(list.GetHeaderCtrl()));
    EXPECT_EQ(header.GetItemCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(1), 50);
    EXPECT_EQ(list.InsertItem(0, "a", 7), 0);
    EXPECT_EQ(list.InsertItem(1, "b", 8), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, "30"));
    EXPECT_EQ(list.GetItemText(1, 1), "30");
    EXPECT_EQ(list.GetItemData(1), 8);
    EXPECT_TRUE(list.SetItemData(1, 9));
    EXPECT_EQ(list.GetItemData(1), 9);
    EXPECT_TRUE(list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    // The mask limits the change to the selected bit, so clearing it leaves the focused bit from
    // the line before in place.
    EXPECT_TRUE(list.SetItemState(0, 0, LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(header.GetItemCount(), 1);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlsTest, ToolTipToolsAndRichEditText)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_parent));
    EXPECT_TRUE(tip.AddTool(m_parent, "提示", kRect, 1));
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.UpdateTipText("新提示", m_parent, 1);
    tip.SetMaxTipWidth(400);
    tip.Activate(TRUE);

    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(ES_MULTILINE, kRect, &m_parent, 12));
    rich.ReplaceSel("你好");
    rich.SetSel(-1, -1);
    rich.ReplaceSel("\r\nabc");
    // The inserted texts hold one line break between them, hence two lines.
    EXPECT_EQ(rich.GetLineCount(), 2);
    char name[32] = {};
    ::GetClassNameA(rich, name, sizeof(name));
    EXPECT_STREQ(name, "RichEdit20A");
    IUnknown* ole = rich.GetOleInterface();
    ASSERT_NE(ole, nullptr);
    // The rich edit adds a reference for its caller, which has to be released here.
    ole->Release();

    CEdit edit;
    ASSERT_TRUE(edit.Create(ES_AUTOHSCROLL, kRect, &m_parent, 13));
    edit.LimitText(3);
    // With the limit at three, the six characters are cut to the first three.
    edit.ReplaceSel("abcdef");
    EXPECT_EQ(edit.GetWindowText(), "abc");
    CStatic label;
    ASSERT_TRUE(label.Create("标签", SS_LEFT, kRect, &m_parent, 14));
    EXPECT_EQ(label.GetWindowText(), "标签");
    CButton check;
    ASSERT_TRUE(check.Create("c", BS_AUTOCHECKBOX, kRect, &m_parent, 15));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
}

TEST_F(ControlsTest, ImageListHoldsIcons)
{
    CImageList images;
    ASSERT_TRUE(images.Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1));
    // LoadIconA returns a shared system icon that must not be destroyed, so the wrapper works on a
    // copy.
    CIcon icon = CIcon::CopyOf(::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    EXPECT_EQ(images.AddIcon(icon), 0);
    // Adding the same icon again makes a second image with its own index, and the list grows past
    // its initial size of one.
    EXPECT_EQ(images.AddIcon(icon), 1);
    EXPECT_EQ(images.GetImageCount(), 2);
}
} // namespace
