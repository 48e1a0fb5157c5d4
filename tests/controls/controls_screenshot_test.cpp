/*
 * Draws the controls in their different states onto one canvas, a captioned row for each kind, and
 * writes the result as a PNG file. Each helper makes real child windows of a shared host, or uses
 * the menu or gradient classes directly, and has them paint into the canvas's context at the row's
 * top. Most of the picture is meant for the eye: the test itself checks one pixel of the hovered
 * button, the writing of the file and its signature.
 */
#include "controls/gradient.h"
#include "controls/link_label.h"
#include "controls/owner_draw_menu.h"
#include "controls/report_list.h"
#include "controls/skin_button.h"
#include "controls/wait_bar.h"
#include "tests/controls/control_test_support.h"
#include "tests/controls/controls_test_ids.h"
#include "tests/support/png_writer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// The size has to hold the widest and the lowest row: eight buttons at a step of 74 end before 110
// + 592 = 702, and the popup backgrounds end at 410 + 105 = 515.
constexpr int kWidth = 720;
constexpr int kHeight = 530;
constexpr int kLeft = 110; // where the controls start, after the row captions

// Draws into a cell of the canvas, as if the canvas were only that cell.
class CCell
{
public:
    // The state is saved before anything changes, so the destructor can put back both origin and
    // clipping. The clip rectangle is in logical units: it is set after the origin has moved, and
    // 0, 0 therefore means the cell's corner. The origin is set and not added to, so a cell inside
    // another cell would not be placed relative to it.
    CCell(HDC dc, int x, int y, int width, int height) : m_dc(dc), m_saved(::SaveDC(dc))
    {
        ::SetViewportOrgEx(dc, x, y, nullptr);
        ::IntersectClipRect(dc, 0, 0, width, height);
    }
    ~CCell() { ::RestoreDC(m_dc, m_saved); }
    // A copy would restore the same saved state a second time.
    CCell(const CCell&) = delete;
    CCell& operator=(const CCell&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

void Caption(CCanvas& canvas, int y, const char* text)
{
    CDC dc(canvas.Dc());
    dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(6, y, text);
}

// A red disc on blue.
HICON MakeIcon()
{
    return MakeTestIcon(
        [](int x, int y) {
            // The disc holds the pixels less than 7 away from (8, 8): at y = 8, x = 2 gives 36 and
            // is red, while x = 1 gives 49 and is already blue.
            return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49 ? RGB(208, 32, 32) : RGB(32, 96, 208);
        });
}

void DrawButtons(CWnd& host, CCanvas& canvas, int top)
{
    Caption(canvas, top + 8, "CSkinButton");
    struct State
    {
        // Hover is kept apart from the item state because it reaches the button through a mouse
        // message, whereas the state goes straight into the draw structure.
        bool flat;
        bool hover;
        UINT state;
        const char* caption;
        bool icon;
    };
    const State states[] = {
        {true, false, 0, "平面", false},          {true, true, 0, "悬停", false},
        {false, false, 0, "立体", false},         {false, false, ODS_SELECTED, "按下", false},
        {false, false, ODS_FOCUS, "焦点", false}, {false, false, ODS_DISABLED, "禁用", false},
        {true, false, 0, "图标", true},           {true, true, 0, "图标", true},
    };
    int x = kLeft;
    for (const State& s : states)
    {
        // Every button is created at 0, 0 of the host and destroyed before the next one; its place
        // in the picture comes from the cell alone.
        HWND raw = ::CreateWindowExA(0, "BUTTON", s.caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                     0, 0, 66, 30, host, nullptr, nullptr, nullptr);
        {
            CSkinButton button;
            button.SubclassWindow(raw);
            button.SetFlat(s.flat ? TRUE : FALSE, FALSE);
            button.SetColor(CSkinButton::kBackHover, RGB(255, 240, 200), FALSE);
            if (s.icon)
                button.SetIcon(MakeIcon(), CSkinButton::GreyCopyOfFirst());
            // Sent once the colours and the icon are set and before the drawing, which then finds
            // the button already hovered.
            if (s.hover)
                button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            CCell cell(canvas.Dc(), x, top, 66, 30);
            // The rectangle starts at 0, 0 because the cell has moved the origin; adding x and top
            // here would shift the button twice.
            DRAWITEMSTRUCT item = DrawItemFor(raw, canvas.Dc(), RECT{0, 0, 66, 30}, s.state);
            button.DrawItem(&item);
        }
        ::DestroyWindow(raw);
        // 66 pixels of button and a gap of 8.
        x += 74;
    }
}

void DrawLinkLabels(CWnd& host, CCanvas& canvas, int top)
{
    Caption(canvas, top + 6, "CLinkLabel");
    int x = kLeft;
    for (int hover = 0; hover < 2; ++hover)
    {
        // The controls clip to their client area in device units: each paints a canvas of its
        // own, over the popup's gradient it stands on.
        CCanvas cell(140, 26);
        CGradient gradient;
        gradient.m_direction = 2;
        gradient.SetColors(3, RGB(0, 128, 128), RGB(0, 128, 128), RGB(0, 40, 60));
        gradient.Draw(cell.Dc(), RECT{0, 0, 140, 26}, 0, -1, 0);
        HWND raw =
            ::CreateWindowExA(0, "STATIC", hover ? "同意(悬停)" : "拒绝", WS_CHILD | WS_VISIBLE, 0,
                              0, 120, 20, host, nullptr, nullptr, nullptr);
        {
            CLinkLabel label;
            label.SubclassWindow(raw);
            label.SetColors(RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255));
            if (hover)
                label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
            ::SetViewportOrgEx(cell.Dc(), 6, 5, nullptr);
            // The label paints into the context passed in wParam. With the origin at 6, 5 its 120
            // x 20 area covers x 6 to 125 and y 5 to 24 of the 140 x 26 cell. The origin goes back
            // to 0, 0 afterwards, since the copy to the canvas reads from logical 0, 0.
            label.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(cell.Dc()));
            ::SetViewportOrgEx(cell.Dc(), 0, 0, nullptr);
            ::ReleaseCapture();
        }
        ::DestroyWindow(raw);
        ::BitBlt(canvas.Dc(), x, top, 140, 26, cell.Dc(), 0, 0, SRCCOPY);
        x += 150;
    }
}

void DrawReportList(CWnd& host, CCanvas& canvas, int top)
{
    Caption(canvas, top + 6, "CReportListCtrl");
    HWND raw = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 420, 80, host,
                                 nullptr, nullptr, nullptr);
    {
        CReportListCtrl list;
        list.SubclassWindow(raw);
        // The columns take 320 of the 420 pixels, and their alignments cover the values 0, 1 and
        // 2.
        list.SetColumnSpec("用户名|100|0|昵称|80|0|级别|60|2|积分|80|1|");
        list.CreateColumns();
        list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
        const char* rows[][4] = {{"zhang", "张三", "2", "1200"}, {"li", "李四", "A", "80"}};
        for (int r = 0; r < 2; ++r)
        {
            list.InsertItem(r, rows[r][0], r + 1);
            // InsertItem has already set the text of column 0, so the loop starts at 1.
            for (int c = 1; c < 4; ++c)
                list.SetItemText(r, c, rows[r][c]);
        }
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        CCell cell(canvas.Dc(), kLeft, top, 420, 80);
        // The list is never visible, so it is asked to print itself. The header is a child window,
        // which PRF_CLIENT alone leaves out; it gets a message of its own after the list. Both
        // draw from the cell's corner, where the header covers the top of the list.
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()),
                         PRF_CLIENT | PRF_ERASEBKGND);
        ::SendMessageA(list.GetHeaderCtrl(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()),
                       PRF_CLIENT);
    }
    ::DestroyWindow(raw);
}

void DrawMenus(CWnd& host, CCanvas& canvas, int top)
{
    Caption(canvas, top + 6, "COwnerDrawMenu");
    COwnerDrawMenu menu;
    menu.LoadMenu(IDM_TEST_MENU);
    COwnerDrawMenu* sub = menu.GetSubMenu(0);
    // Without the popup the row keeps only its caption; this alone does not fail the test.
    if (sub == nullptr)
        return;
    menu.SetBoldItem(1901);
    struct Row
    {
        int position;
        UINT state;
    };
    // Items 0 and 3 come twice, so that the same item is seen in different states.
    const Row rows[] = {{0, 0},          {1, ODS_SELECTED}, {2, 0},
                        {3, ODS_GRAYED}, {0, ODS_CHECKED},  {3, ODS_SELECTED | ODS_GRAYED}};
    // The two flags are globals that other tests in the process also see. They are put back at the
    // end, and nothing returns in between.
    const int saved[2] = {g_menuFlatStyle, g_menuFlatStyleOther};
    for (int look = 0; look < 2; ++look)
    {
        g_menuFlatStyle = look;
        g_menuFlatStyleOther = look;
        int y = top;
        for (const Row& row : rows)
        {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA | MIIM_ID;
            ::GetMenuItemInfoW(sub->GetHandle(), static_cast<UINT>(row.position), TRUE, &info);
            MEASUREITEMSTRUCT measure = {ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
            // Measuring comes before drawing because the item's height gives both the rectangle's
            // bottom and the start of the next row.
            sub->MeasureItem(&measure);
            // The first look stands at x = 110 and the second at 310, each 180 wide.
            const int x = kLeft + look * 200;
            DRAWITEMSTRUCT item = DrawItemFor(
                reinterpret_cast<HWND>(sub->GetHandle()), canvas.Dc(),
                RECT{x, y, x + 180, y + static_cast<int>(measure.itemHeight)}, row.state, ODT_MENU);
            item.itemID = info.wID;
            item.itemData = info.dwItemData;
            // Goes through the host's WM_DRAWITEM handling, with 0 in wParam as for a menu, and
            // not straight to the menu object.
            host.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
            y += static_cast<int>(measure.itemHeight);
        }
    }
    g_menuFlatStyle = saved[0];
    g_menuFlatStyleOther = saved[1];
}

void DrawWaitBars(CWnd& host, CCanvas& canvas, int top)
{
    Caption(canvas, top + 4, "CWaitBar");
    HWND raw =
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 90, 12, host, nullptr, nullptr, nullptr);
    {
        CWaitBar bar;
        bar.SubclassWindow(raw);
        bar.SetColors(RGB(0, 80, 200), RGB(255, 255, 255));
        for (int tick = 0; tick < 6; ++tick)
        {
            // Drawn before the tick, so the first box shows the bar as it starts. The boxes begin
            // at x = 110, 210 and so on to 610, and the last ends at 700.
            bar.DrawInto(canvas.Dc(),
                         RECT{kLeft + tick * 100, top, kLeft + tick * 100 + 90, top + 12});
            bar.SendMessage(WM_TIMER, 1);
        }
        // The member is switched directly, and the same bar is then drawn into a box higher than
        // it is wide, 12 x 48.
        bar.m_across = FALSE;
        bar.DrawInto(canvas.Dc(), RECT{kLeft, top + 18, kLeft + 12, top + 66});
    }
    ::DestroyWindow(raw);
}

void DrawPopupBackgrounds(CCanvas& canvas, int top)
{
    Caption(canvas, top + 6, "CSlidePopup");
    CGradient solid;
    solid.m_direction = 2;
    solid.SetColors(3, 0x808000, 0x808000, 0x808000);
    solid.Draw(canvas.Dc(), RECT{kLeft, top, kLeft + 200, top + 105}, 0, -1, 0);
    CGradient blend;
    blend.m_direction = 2;
    blend.SetColors(3, RGB(0, 0, 0), RGB(0, 0, 0), RGB(60, 120, 255));
    blend.Draw(canvas.Dc(), RECT{kLeft + 220, top, kLeft + 380, top + 80}, 0, -1, 0);
}

TEST(ControlsScreenshot, EveryControlInEachState)
{
    ASSERT_TRUE(InitCommonControlsOnce());
    CWnd host;
    // Shown: the hovered button must be the window under the pointer.
    ASSERT_TRUE(CreateHostWindow(host, Shown::Yes));
    CCanvas canvas(kWidth, kHeight);
    // The captions are drawn with a transparent background and the controls leave gaps, so the
    // canvas needs a ground first.
    canvas.Fill(::GetSysColor(COLOR_3DFACE));
    DrawButtons(host, canvas, 10);
    DrawLinkLabels(host, canvas, 56);
    DrawReportList(host, canvas, 96);
    DrawMenus(host, canvas, 190);
    DrawWaitBars(host, canvas, 330);
    DrawPopupBackgrounds(canvas, 410);

    // The second button starts at x = 184, y = 10; the pixel lies 3 in from its corner on both
    // sides.
    EXPECT_EQ(canvas.Pixel(kLeft + 74 + 3, 13), RGB(255, 240, 200)); // the hovered flat button
    const std::string path = ScreenshotPath(TEST_FIXTURE_DIR, "controls-1.png");
    ASSERT_TRUE(WritePng(path, kWidth, kHeight, canvas.Pixels()));
    std::ifstream written(path, std::ios::binary);
    char signature[8] = {};
    written.read(signature, 8);
    // The first byte of a PNG signature is not a letter; the three after it spell the name. The
    // buffer starts as zeros, so an unreadable file fails here.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}
} // namespace
