// The hidden seat layout dialog built from the program's templates under Wine: every
// placeholder where the templates' table puts it, relayout by the table's anchors, the keys
// without placeholder, and a picture of each laid-out template
// (build/screenshots/seat_layout_*.png).
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "resources/resource_ids.h"
#include "table/layout_template_dlg.h"
#include "tests/support/png_writer.h"
#include "tests/table/layout_templates.h"

#include "editions/edition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr bool kSix = edition::kChairs == 6;

// Joins a dialog resource id with the table of placeholders expected in it; the name goes into
// failure messages and picture names.
struct TemplateCase
{
    int id;
    std::vector<TemplatePlaceholder> rows;
    const char* name;
};

// The six-seat edition has a wide and a narrow template, the other a single one. Tests that loop
// over this list cover whatever the built edition has.
std::vector<TemplateCase> EditionTemplates()
{
    if constexpr (kSix)
        return {{IDD_SEAT_LAYOUT_WIDE, WideTemplate(), "wide"},
                {IDD_SEAT_LAYOUT_NARROW, NarrowTemplate(), "narrow"}};
    else
        return {{IDD_SEAT_LAYOUT_FOUR, FourSeatTemplate(), "four"}};
}

// The dialog manager converts a control's corner and its size each on its own.
RECT Units(HWND dialog, int x, int y, int w, int h)
{
    // Width and height go in as right and bottom, so MapDialogRect rounds them apart from the
    // corner. Converting x + w in one go could come out a pixel different from the real control.
    RECT units = {x, y, w, h};
    ::MapDialogRect(dialog, &units);
    return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

void ExpectRect(const RECT& actual, const RECT& expected, const std::string& what)
{
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

RECT ControlRect(const CLayoutTemplateDlg& dialog, const std::string& key)
{
    // GetControlRect leaves the rectangle alone for an unknown key, so a missing placeholder shows
    // up as -1 instead of a random position.
    RECT rect = {-1, -1, -1, -1};
    dialog.GetControlRect(key.c_str(), rect);
    return rect;
}

RECT HomeRect(const CLayoutTemplateDlg& dialog, const std::string& key)
{
    // The home rectangle is the remembered starting place, which a relayout works from but does
    // not change; ControlRect gives the place of the moment.
    RECT rect = {-1, -1, -1, -1};
    dialog.GetHomeRect(key.c_str(), rect);
    return rect;
}

std::string OwnKey(LayoutKind kind)
{
    return LayoutKey(kind, edition::kOwnScreenSeat);
}

TEST(LayoutTemplateDlg, EveryPlaceholderStandsWhereItsTemplateSays)
{
    for (const TemplateCase& t : EditionTemplates())
    {
        CLayoutTemplateDlg dialog;
        ASSERT_TRUE(dialog.Create(static_cast<UINT>(t.id))) << t.name;
        EXPECT_FALSE(dialog.IsWindowVisible()) << t.name;
        // Measured from the origin, so right and bottom are the template's width and height in
        // pixels.
        const RECT size = Units(dialog, 0, 0, kTemplateUnitsWide, kTemplateUnitsHigh);
        EXPECT_EQ(dialog.GetTemplateWidth(), size.right) << t.name;
        EXPECT_EQ(dialog.GetTemplateHeight(), size.bottom) << t.name;
        // The loop below finds only missing rows; the equal count also rules out placeholders the
        // table does not know.
        EXPECT_EQ(dialog.GetLayout().Anchors().size(), t.rows.size()) << t.name;
        for (const TemplatePlaceholder& row : t.rows)
        {
            const RECT expected = Units(dialog, row.x, row.y, row.w, row.h);
            ExpectRect(HomeRect(dialog, row.key), expected, std::string(t.name) + " " + row.key);
            // Nothing has been laid out again yet, so the current place must equal the home place.
            ExpectRect(ControlRect(dialog, row.key), expected, std::string(t.name) + " " + row.key);
            HWND control = dialog.FindControl(row.key);
            ASSERT_NE(control, nullptr) << row.key;
            char caption[8] = {};
            ::GetWindowTextA(control, caption, sizeof(caption));
            // Each placeholder carries its own key as its caption, so the right control was found
            // and not just one at the right spot.
            EXPECT_STREQ(caption, row.key);
        }
    }
}

TEST(LayoutTemplateDlg, EachProgramHoldsOnlyItsEditionsTemplates)
{
    HMODULE program = ::GetModuleHandleA(nullptr);
    for (int id : {IDD_SEAT_LAYOUT_WIDE, IDD_SEAT_LAYOUT_NARROW, IDD_SEAT_LAYOUT_FOUR})
    {
        // The inequality swaps the answer between editions. With six seats the two wide-screen ids
        // must be found and the four-seat id must not; otherwise it is the other way round.
        const bool expected = (id == IDD_SEAT_LAYOUT_FOUR) != kSix;
        EXPECT_EQ(::FindResourceA(program, MAKEINTRESOURCEA(id),
                                  reinterpret_cast<LPCSTR>(RT_DIALOG)) != nullptr,
                  expected)
            << id;
    }
}

TEST(LayoutTemplateDlg, TheScreenWidthChoosesTheTemplate)
{
    CLayoutTemplateDlg dialog;
    ASSERT_TRUE(dialog.CreateForScreen(nullptr));
    // Asks for the id with the same screen width that CreateForScreen works from, so the test
    // holds on any screen size.
    const int id = LayoutTemplateId(::GetSystemMetrics(SM_CXSCREEN));
    for (const TemplateCase& t : EditionTemplates())
    {
        if (t.id != id)
            continue;
        const TemplatePlaceholder& first = t.rows.front();
        // The first placeholder and the number of anchors are enough to tell which template was
        // loaded.
        ExpectRect(HomeRect(dialog, first.key), Units(dialog, first.x, first.y, first.w, first.h),
                   t.name);
        EXPECT_EQ(dialog.GetLayout().Anchors().size(), t.rows.size());
    }
}

TEST(LayoutTemplateDlg, RelayoutToTheTemplatesOwnSizeMovesNothing)
{
    CLayoutTemplateDlg dialog;
    ASSERT_TRUE(dialog.CreateForScreen(nullptr));
    // The anchors must be set before Relayout, which places the controls by them.
    ApplyTableAnchors(dialog);
    dialog.Relayout(RECT{0, 0, dialog.GetTemplateWidth(), dialog.GetTemplateHeight()});
    for (int seat = 0; seat < edition::kChairs; ++seat)
    {
        for (LayoutKind kind :
             {LayoutKind::SeatPanel, LayoutKind::Hand, LayoutKind::Played, LayoutKind::Marker})
        {
            const std::string key = LayoutKey(kind, seat);
            // A key without a placeholder leaves -1 in both rectangles and so compares equal.
            ExpectRect(ControlRect(dialog, key), HomeRect(dialog, key), key);
        }
    }
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(LayoutTemplateDlg, ATallerViewMovesTheLeftPanelAndKeepsTheOwnHandAtTheBottom)
{
    CLayoutTemplateDlg dialog;
    ASSERT_TRUE(dialog.CreateForScreen(nullptr));
    ApplyTableAnchors(dialog);
    const int w0 = dialog.GetTemplateWidth();
    const int h0 = dialog.GetTemplateHeight();
    const RECT panel = HomeRect(dialog, "100");
    const std::string hand = OwnKey(LayoutKind::Hand);
    const RECT ownHand = HomeRect(dialog, hand);
    // The height doubles and the width grows by an odd number, so an error in halving the view
    // shows up.
    const RECT view = {0, 0, w0 + 301, 2 * h0};
    dialog.Relayout(view);

    const RECT moved = ControlRect(dialog, "100");
    EXPECT_EQ(moved.right - moved.left, panel.right - panel.left);
    EXPECT_EQ(moved.bottom - moved.top, panel.bottom - panel.top);
    // With six seats the panel's centre keeps its share of the height, so doubling the view
    // doubles the centre's y. With four it keeps its distance from the middle line, which moves
    // from h0 / 2 to h0.
    const int half = (panel.bottom - panel.top) / 2;
    if constexpr (kSix)
        EXPECT_EQ(moved.top + half, 2 * (panel.top + half));
    else
        EXPECT_EQ(moved.top - view.bottom / 2, panel.top - h0 / 2);

    const RECT handNow = ControlRect(dialog, hand);
    // The own hand keeps its distance from the bottom edge and its offset from the middle of the
    // view, and does not change size.
    EXPECT_EQ(view.bottom - handNow.bottom, h0 - ownHand.bottom);
    EXPECT_EQ(handNow.left - view.right / 2, ownHand.left - w0 / 2);
    EXPECT_EQ(handNow.right - handNow.left, ownHand.right - ownHand.left);
    // Home rectangles stay.
    ExpectRect(HomeRect(dialog, "100"), panel, "home");
}

TEST(LayoutTemplateDlg, AKeyWithoutPlaceholderLeavesTheCallersRectangle)
{
    CLayoutTemplateDlg dialog;
    ASSERT_TRUE(dialog.CreateForScreen(nullptr));
    EXPECT_EQ(dialog.FindControl(""), nullptr);
    EXPECT_EQ(dialog.FindControl("126"), nullptr);
    for (const char* key : {"", "126"})
    {
        // Four different values, so a call that writes any side of the rectangle is noticed.
        RECT rect = {11, 22, 33, 44};
        dialog.GetControlRect(key, rect);
        ExpectRect(rect, RECT{11, 22, 33, 44}, key);
        dialog.GetHomeRect(key, rect);
        ExpectRect(rect, RECT{11, 22, 33, 44}, key);
        // These two return nothing to compare; the test only asks that they accept a key without a
        // placeholder.
        dialog.RecaptureRect(key);
        dialog.SetAlignRight(key, true);
    }
}

TEST(LayoutTemplateDlg, ARecapturedSizeIsKeptByLaterRelayouts)
{
    CLayoutTemplateDlg dialog;
    ASSERT_TRUE(dialog.CreateForScreen(nullptr));
    ApplyTableAnchors(dialog);
    const std::string played = OwnKey(LayoutKind::Played);
    const RECT home = HomeRect(dialog, played);
    ::MoveWindow(dialog.FindControl(played.c_str()), home.left - 20, home.top, 400, 120, FALSE);
    // Moving the window by itself does not touch the home place; only the recapture below takes it
    // over.
    ExpectRect(HomeRect(dialog, played), home, "before");
    dialog.RecaptureRect(played.c_str());
    // The left edge moved 20 to the left and the width is 400, so the right edge is home.left +
    // 380.
    ExpectRect(HomeRect(dialog, played),
               RECT{home.left - 20, home.top, home.left + 380, home.top + 120}, "after");
    const RECT view = {0, 0, 1100, 760};
    dialog.Relayout(view);
    const RECT now = ControlRect(dialog, played);
    EXPECT_EQ(now.right - now.left, 400);
    EXPECT_EQ(now.bottom - now.top, 120);
    // The distance to the bottom is measured from the recaptured lower edge, home.top + 120, and
    // no longer from the template's own.
    EXPECT_EQ(view.bottom - now.bottom, dialog.GetTemplateHeight() - (home.top + 120));
}

// The placeholders of a laid-out template framed on the table cloth, each with its key.
void SaveLayoutPicture(const CLayoutTemplateDlg& dialog, int width, int height,
                       const std::string& name)
{
    // The assertions below leave the function on failure, which gtest allows only in a function
    // returning void.
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDibSection(width, height, &bits));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "Tahoma"));
    {
        CMemDC dc;
        dc.SelectObject(bitmap);
        dc.SelectObject(font);
        dc.FillSolidRect(RECT{0, 0, width, height}, RGB(24, 100, 52));
        dc.SetBkMode(TRANSPARENT);
        // One colour for each kind digit 0 to 5, used as an index in the loop below, so another
        // kind needs another colour.
        const COLORREF kinds[] = {RGB(255, 170, 60), RGB(120, 200, 255), RGB(255, 240, 100),
                                  RGB(255, 90, 90),  RGB(150, 150, 150), RGB(255, 255, 255)};
        for (int kind = 0; kind <= 5; ++kind)
        {
            for (int seat = 0; seat <= 5; ++seat)
            {
                // Keys are built as 1, kind and seat, so kind 2 at seat 3 is "123". All
                // combinations are tried, and those the template lacks are skipped.
                const std::string key = "1" + std::to_string(kind) + std::to_string(seat);
                if (dialog.FindControl(key.c_str()) == nullptr)
                    continue;
                RECT rect = ControlRect(dialog, key);
                CBrush brush;
                brush.CreateSolidBrush(kinds[kind]);
                dc.FrameRect(rect, brush);
                dc.SetTextColor(kinds[kind]);
                dc.DrawText(key, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
        ::GdiFlush();
        // The pixels are read straight from the bitmap's memory, so this has to follow the flush.
        EXPECT_TRUE(WritePng(ScreenshotPath(TEST_FIXTURE_DIR, name), width, height,
                             static_cast<const std::uint32_t*>(bits)));
    }
}

TEST(LayoutTemplateDlg, PicturesOfTheLaidOutTemplates)
{
    for (const TemplateCase& t : EditionTemplates())
    {
        CLayoutTemplateDlg dialog;
        ASSERT_TRUE(dialog.Create(static_cast<UINT>(t.id))) << t.name;
        ApplyTableAnchors(dialog);
        // The narrow template gets a smaller view than the others, so each is laid out at a size
        // suited to it.
        const int width = t.id == IDD_SEAT_LAYOUT_NARROW ? 800 : 1024;
        const int height = t.id == IDD_SEAT_LAYOUT_NARROW ? 560 : 700;
        // Laid out after the anchors are set and before the picture is taken, because the picture
        // uses the controls' current places.
        dialog.Relayout(RECT{0, 0, width, height});
        SaveLayoutPicture(dialog, width, height,
                          std::string("seat_layout_") + (kSix ? "vomb" : "tazu") + "_" + t.name +
                              ".png");
    }
}
} // namespace
