// The score dialog from its template under Wine: the filling, the slide-in and fade-out, the
// list's click, the statics' colours and the placement; its picture goes to build/screenshots/.
#include "table_test_support.h"

#include "resources/resource_ids.h"
#include "table/score_dlg.h"
#include "tests/framework/screen_capture.h"

#include <gtest/gtest.h>

namespace
{
// Opens the dialog's protected brush and font to the tests and supplies the seat names itself, so
// the dialog can be built with a null argument.
class CTestScoreDlg : public CScoreDlg
{
public:
    CTestScoreDlg() : CScoreDlg(nullptr) {}
    HBRUSH PatternBrush() const { return m_brush.GetHandle(); }
    HFONT Font() const { return m_font.GetHandle(); }

protected:
    // Six names cover both editions' chairs; the index is not checked, so chair must be 0 to 5.
    std::string GetSeatName(int chair) const override
    {
        static const char* const kNames[] = {"张三", "李四", "王五", "赵六", "钱七", "孙八"};
        return kNames[chair];
    }
};

std::string ItemText(HWND dialog, int id)
{
    // The zeroed buffer makes a control that does not exist read as an empty string, so a
    // non-empty text also proves that the control is there. Text beyond 63 bytes is cut.
    char text[64] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Totals 1200 - 300 x chair, last-hand scores alternating +/- (chair + 1) x 10.
ScoreValues SampleValues()
{
    ScoreValues values{};
    for (int chair = 0; chair < kChairs; ++chair)
    {
        // Totals fill the first kChairs entries and last-hand scores the next kChairs. Chair 3
        // gets 1200 - 900 = 300 and -(3 + 1) * 10 = -40, the numbers the list test expects.
        values[chair] = 1200 - 300 * chair;
        values[kChairs + chair] = (chair % 2 == 0 ? 1 : -1) * (chair + 1) * 10;
    }
    return values;
}

// Each test gets its own dialog, created but not yet filled or shown. m_hWnd is only a copy of the
// handle; the window belongs to m_dialog.
class ScoreDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list view's window class must be registered before the template is created, or the
        // dialog could not make its list. A failed assertion here keeps the test body from
        // running.
        ASSERT_TRUE(InitCommonControlsOnce());
        ASSERT_TRUE(m_dialog.Create());
        m_hWnd = m_dialog.GetSafeHwnd();
    }

    // Sends the dialog the notification that the list sends its parent on a click, without moving
    // the mouse. SendMessage returns only after the handler has run, so the result can be checked
    // at once.
    void SendListClick()
    {
        NMHDR header{};
        header.hwndFrom = ::GetDlgItem(m_hWnd, IDC_SCORE_LIST);
        header.idFrom = IDC_SCORE_LIST;
        header.code = NM_CLICK;
        ::SendMessageA(m_hWnd, WM_NOTIFY, IDC_SCORE_LIST, reinterpret_cast<LPARAM>(&header));
    }

    CTestScoreDlg m_dialog;
    HWND m_hWnd = nullptr;
};

TEST_F(ScoreDlgTest, FillWritesEveryChairsNameLastHandAndTotal)
{
    m_dialog.Fill(SampleValues());
    for (int chair = 0; chair < kChairs; ++chair)
    {
        EXPECT_FALSE(ItemText(m_hWnd, IDC_SCORE_NAME_FIRST + chair).empty());
        const int last = (chair % 2 == 0 ? 1 : -1) * (chair + 1) * 10;
        EXPECT_EQ(ItemText(m_hWnd, IDC_SCORE_LAST_FIRST + chair), std::to_string(last));
        EXPECT_EQ(ItemText(m_hWnd, IDC_SCORE_TOTAL_FIRST + chair),
                  std::to_string(1200 - 300 * chair));
        // The total must use the dialog's own font object, so the handles are compared rather than
        // the font's properties.
        EXPECT_EQ(reinterpret_cast<HFONT>(::SendDlgItemMessageA(
                      m_hWnd, IDC_SCORE_TOTAL_FIRST + chair, WM_GETFONT, 0, 0)),
                  m_dialog.Font());
    }
    EXPECT_EQ(ItemText(m_hWnd, IDC_SCORE_NAME_FIRST), "张三");
    EXPECT_EQ(ItemText(m_hWnd, IDC_SCORE_LAST_FIRST + 1), "-20");
    // Picks the last chair of either edition: chair 5 has 1200 - 1500 = -300, chair 3 has 1200 -
    // 900 = 300.
    EXPECT_EQ(ItemText(m_hWnd, IDC_SCORE_TOTAL_FIRST + 5 - (kSix ? 0 : 2)), kSix ? "-300" : "300");
    // The four-seat template has no statics for chairs 4 and 5.
    EXPECT_EQ(::GetDlgItem(m_hWnd, IDC_SCORE_NAME_FIRST + 4) != nullptr, kSix);
}

TEST_F(ScoreDlgTest, TheListIsFilledWithGridLinesThreeColumnsAndHidden)
{
    m_dialog.Fill(SampleValues());
    const HWND list = ::GetDlgItem(m_hWnd, IDC_SCORE_LIST);
    // Reads the list's own style bit, because IsWindowVisible would also be false merely from the
    // dialog around it being hidden.
    EXPECT_FALSE(::GetWindowLongPtrA(list, GWL_STYLE) & WS_VISIBLE);
    const DWORD extended =
        static_cast<DWORD>(::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_TRUE(extended & LVS_EX_GRIDLINES);
    EXPECT_FALSE(extended & LVS_EX_CHECKBOXES);
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), kChairs);
    // A list view has no message for its number of columns, so the header control is asked.
    EXPECT_EQ(::SendMessageA(reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0)),
                             HDM_GETITEMCOUNT, 0, 0),
              3);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0), kScoreColumnWidth);

    char text[32] = {};
    LVITEMA item{};
    // The message's wParam picks the row and iSubItem the column: 1 is the last hand, 2 the total.
    // Row 3 exists in both editions.
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, 3, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "-40");
    item.iSubItem = 2;
    ::SendMessageA(list, LVM_GETITEMTEXTA, 3, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "300");
}

// Follows m_bHidden and the real window through show, click and show again; the two must agree
// after each step. The checks follow each call directly, so both animations must be over when the
// call returns.
TEST_F(ScoreDlgTest, ShowSlidesInAndTheListsClickFadesOut)
{
    m_dialog.Fill(SampleValues());
    EXPECT_EQ(m_dialog.m_bHidden, 1);
    EXPECT_FALSE(::IsWindowVisible(m_hWnd));

    m_dialog.Show();
    EXPECT_EQ(m_dialog.m_bHidden, 0);
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));

    SendListClick();
    EXPECT_EQ(m_dialog.m_bHidden, 1);
    EXPECT_FALSE(::IsWindowVisible(m_hWnd));
    // The click may only hide the window. Were it destroyed, the second Show would have nothing to
    // bring back.
    EXPECT_TRUE(::IsWindow(m_hWnd));

    // Back over the area: it slides in again.
    m_dialog.Show();
    EXPECT_EQ(m_dialog.m_bHidden, 0);
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));
}

TEST_F(ScoreDlgTest, StaticsGetDarkTransparentTextOnThePattern)
{
    // With a null brush the comparisons below would tell nothing, so the test stops here.
    ASSERT_NE(m_dialog.PatternBrush(), nullptr);
    const HWND total = ::GetDlgItem(m_hWnd, IDC_SCORE_TOTAL_FIRST);
    HDC screen = ::GetDC(nullptr);
    // The test supplies its own memory context, so the text colour and background mode that the
    // handler sets can be read back afterwards.
    HDC dc = ::CreateCompatibleDC(screen);
    const HBRUSH brush = reinterpret_cast<HBRUSH>(::SendMessageA(
        m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(total)));
    EXPECT_EQ(brush, m_dialog.PatternBrush());
    EXPECT_EQ(::GetTextColor(dc), kScoreTextColour);
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);

    // Same control and context, only the message differs, so the pattern must be tied to the
    // message for statics.
    const HBRUSH other = reinterpret_cast<HBRUSH>(::SendMessageA(
        m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(total)));
    EXPECT_NE(other, m_dialog.PatternBrush());
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(ScoreDlgTest, PlacedAtTheButtonsRightEdgeAndTop)
{
    // The right edges meet, so the dialog extends leftwards from 560 to 560 - 250 = 310. The
    // window is still hidden here, which does not affect its rectangle.
    m_dialog.PlaceAtButton(RECT{500, 30, 560, 54});
    const RECT placed = m_dialog.GetWindowRect();
    EXPECT_EQ(placed.right, 560);
    EXPECT_EQ(placed.top, 30);
    EXPECT_EQ(placed.right - placed.left, 250);
    EXPECT_EQ(placed.bottom - placed.top, kSix ? 156 : 115);

    m_dialog.Fill(SampleValues());
    m_dialog.Show();
    // Filled and shown beforehand so that the picture has content; the game code in the name tells
    // the editions' pictures apart.
    EXPECT_TRUE(
        SaveWindowPicture(m_hWnd, std::string("score_dialog_") + edition::kGameCode + ".png"));
}
} // namespace
