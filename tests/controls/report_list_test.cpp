/*
 * Checks a report-style list control against a real list view window that each test creates in a
 * host window and subclasses through m_list. A test sets a column specification, lets
 * CreateColumns build the columns, and then reads the result back from the window with messages,
 * so the answers come from the system control and not from the wrapper's own fields. Two small
 * helper types reach state that a test can't produce from outside: the fixed-width flags and the
 * sort column. The arrow test has the header paint into a memory canvas and inspects pixels.
 */
#include "controls/report_list.h"
#include "tests/controls/control_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Gives the tests the fixed-width flags and the sort state, which the system never sets.
class CTestList : public CReportListCtrl
{
public:
    // There is no range check here: the cast turns a negative column into a huge index, so pass
    // only a column that lies within the flags.
    void FixWidth(int column) { m_fixedWidth[static_cast<size_t>(column)] = 1; }
};

struct CSortAccess : CSortHeaderCtrl
{
    static void SortBy(CSortHeaderCtrl& header, int column, bool ascending)
    {
        // Naming the member through the derived class satisfies protected access, while the
        // resulting pointer still has the base class type. It can therefore be applied to a plain
        // CSortHeaderCtrl without a cast.
        header.*(&CSortAccess::m_sortColumn) = column;
        header.*(&CSortAccess::m_ascending) = ascending ? 1 : 0;
    }
};

struct ColumnRead
{
    std::string caption;
    int width;
    // Holds the justification bits alone, so it compares directly with LVCFMT_LEFT, LVCFMT_RIGHT
    // and LVCFMT_CENTER.
    int format;
};

class ReportListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list view window class must be registered before the window below can be created. A
        // failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(InitCommonControlsOnce());
        ASSERT_TRUE(CreateHostWindow(m_host));
        HWND raw =
            ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 5, 5, 400,
                              200, m_host, reinterpret_cast<HMENU>(INT_PTR{401}), nullptr, nullptr);
        // Messages reach the control's own handlers only from here on, so columns and rows are
        // added after this point.
        ASSERT_TRUE(m_list.SubclassWindow(raw));
    }
    // Columns as the list view itself reports them.
    std::vector<ColumnRead> Columns()
    {
        std::vector<ColumnRead> columns;
        // The loop needs no column count: LVM_GETCOLUMNA returns FALSE for the first index past
        // the last column, and that ends it. With no columns it ends at index 0 with an empty
        // vector.
        for (int i = 0;; ++i)
        {
            char text[64] = {};
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            column.pszText = text;
            // Captions are cut to 63 bytes plus the terminator, which is ample for the captions
            // used here.
            column.cchTextMax = sizeof(text);
            if (!m_list.SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(i),
                                    reinterpret_cast<LPARAM>(&column)))
                return columns;
            columns.push_back({text, column.cx, column.fmt & LVCFMT_JUSTIFYMASK});
        }
    }
    // Sends the list the notification a header gives its parent when the user starts dragging a
    // divider. TRUE as the answer forbids the drag.
    LRESULT BeginTrack(int item)
    {
        NMHEADERA track = {};
        track.hdr.hwndFrom = m_list.GetHeaderCtrl();
        track.hdr.idFrom = 0;
        track.hdr.code = HDN_BEGINTRACKA;
        track.iItem = item;
        return m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&track));
    }

    CWnd m_host;
    CTestList m_list;
};

TEST_F(ReportListTest, ColumnsComeFromTheSpecification)
{
    EXPECT_EQ(m_list.GetSortHeader().GetSafeHwnd(), m_list.GetHeaderCtrl());
    // Each column is a caption, a width and an alignment digit, each closed by a bar. "B|20|1|"
    // gives caption B, width 20, right aligned; 0 is left and 2 is centred.
    m_list.SetColumnSpec("A|10|0|B|20|1|");
    m_list.CreateColumns();
    std::vector<ColumnRead> columns = Columns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].caption, "A");
    EXPECT_EQ(columns[0].width, 10);
    EXPECT_EQ(columns[0].format, LVCFMT_LEFT);
    EXPECT_EQ(columns[1].caption, "B");
    EXPECT_EQ(columns[1].width, 20);
    EXPECT_EQ(columns[1].format, LVCFMT_RIGHT);

    m_list.SetColumnSpec("用户名|100|0|昵称|50|2|级别|50|0|");
    // Building again replaces the columns: the count below is 3, not 2 + 3 = 5.
    m_list.CreateColumns();
    columns = Columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].caption, "用户名");
    EXPECT_EQ(columns[1].format, LVCFMT_CENTER);
    EXPECT_EQ(m_list.GetSortHeader().GetItemCount(), 3);

    // A column without its alignment field is not created, and the three earlier columns are gone
    // as well.
    m_list.SetColumnSpec("A|10");
    m_list.CreateColumns();
    EXPECT_TRUE(Columns().empty());
}

TEST_F(ReportListTest, FindColumnReadsTheSpecification)
{
    // CreateColumns is not called here, so the lookup has to work from the specification text
    // alone. It ignores case and answers -1 for an unknown or null caption.
    m_list.SetColumnSpec("Name|100|0|Score|80|1|");
    EXPECT_EQ(m_list.FindColumn("score"), 1);
    EXPECT_EQ(m_list.FindColumn("Level"), -1);
    EXPECT_EQ(m_list.FindColumn(nullptr), -1);
}

TEST_F(ReportListTest, RowsByDataAndSelection)
{
    m_list.SetColumnSpec("A|50|0|");
    m_list.CreateColumns();
    EXPECT_EQ(m_list.FindItemByData(7), -1);
    m_list.InsertItem(0, "a", 5);
    m_list.InsertItem(1, "b", 7);
    m_list.InsertItem(2, "c", 7);
    // Rows 1 and 2 both carry 7, and the lower index wins.
    EXPECT_EQ(m_list.FindItemByData(7), 1);
    EXPECT_EQ(m_list.FindItemByData(9), -1);

    m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The result is 3 although only rows 0 and 2 were selected, so it is not the number of
    // selected rows.
    EXPECT_EQ(m_list.DeselectAll(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_list.GetItemState(i, LVIS_SELECTED), 0u) << i;
    // Only the selection is cleared; the focus rectangle stays on its row.
    EXPECT_EQ(m_list.GetItemState(2, LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));

    // The second call must add to the first style and not replace it, so both bits are checked
    // together afterwards.
    m_list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.AddExtendedStyle(LVS_EX_GRIDLINES);
    EXPECT_EQ(m_list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
}

TEST_F(ReportListTest, OnlyFlaggedColumnsRefuseResizingAndTheFlagsAreBounded)
{
    m_list.SetColumnSpec("A|50|0|B|50|0|");
    m_list.CreateColumns();
    // Records the answer for an unflagged column before a flag is set. Later checks compare with
    // it, so they don't depend on what the default answer is.
    const LRESULT free = BeginTrack(1);
    m_list.FixWidth(0);
    EXPECT_EQ(BeginTrack(0), TRUE);
    EXPECT_EQ(BeginTrack(1), free);
    EXPECT_FALSE(m_list.IsFixedWidth(1));
    // These indexes lie before and beyond the flags. They must read as not fixed and get the
    // ordinary answer, without touching memory outside the array.
    for (int outside : {-1, 256, 100000})
    {
        EXPECT_FALSE(m_list.IsFixedWidth(outside)) << outside;
        EXPECT_EQ(BeginTrack(outside), free) << outside;
    }
}

TEST_F(ReportListTest, SortArrowOnTheSortedColumnOnly)
{
    m_list.SetColumnSpec("用户名|120|0|积分|120|1|");
    m_list.CreateColumns();
    CSortHeaderCtrl& header = m_list.GetSortHeader();
    CSortAccess::SortBy(header, 1, true);
    HWND headerWnd = header.GetSafeHwnd();
    for (int i = 0; i < 2; ++i)
    {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        // HDI_FORMAT replaces the whole format, so the alignment has to be given again beside the
        // owner-draw flag. That flag makes the header ask its parent, the list, to draw the item.
        item.fmt = HDF_OWNERDRAW | (i == 1 ? HDF_RIGHT : HDF_LEFT);
        ::SendMessageA(headerWnd, HDM_SETITEMA, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&item));
    }
    RECT first = {};
    RECT second = {};
    header.GetItemRect(0, first);
    header.GetItemRect(1, second);
    CCanvas canvas(260, second.bottom);
    // A colour the header is not expected to use, so untouched canvas can't pass for painted
    // pixels.
    canvas.Fill(RGB(255, 0, 255));
    // The header paints into the canvas; its owner-drawn items come back to the header object
    // through the list.
    ::SendMessageA(headerWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    EXPECT_EQ(canvas.Pixel(first.left + 3, 2), ::GetSysColor(COLOR_BTNFACE));
    // The arrow's place is measured in widths of a space in the header's font. If the header
    // reports no font, the DC keeps its default one.
    const int w = [&]
    {
        CFont font = CFont::Borrow(reinterpret_cast<HFONT>(header.SendMessage(WM_GETFONT)));
        CMemDC dc;
        if (font.GetHandle() != nullptr)
            dc.SelectObject(font);
        return dc.GetTextExtent(" ").cx;
    }();
    // With a space of 3 pixels and a right edge of 240, this spans from x 225 up to but not
    // including 232. The + 1 is there because the right and bottom edges of a RECT are exclusive.
    RECT arrow = {second.right - 5 * w, second.top + 2 * w, second.right - 3 * w + 1,
                  second.bottom - 2 * w + 1};
    EXPECT_TRUE(canvas.AnyPixel(arrow, ::GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_TRUE(canvas.AnyPixel(arrow, ::GetSysColor(COLOR_BTNSHADOW)));
    // The same area in the unsorted column, where the arrow's shadow colour must not appear.
    RECT noArrow = {first.right - 5 * w, first.top + 2 * w, first.right - 3 * w + 1,
                    first.bottom - 2 * w + 1};
    EXPECT_FALSE(canvas.AnyPixel(noArrow, ::GetSysColor(COLOR_BTNSHADOW)));
}
} // namespace
