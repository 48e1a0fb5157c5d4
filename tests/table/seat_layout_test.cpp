// The seat layout's anchoring rules, the table's anchors per edition and the template choice,
// on a layout built from the templates' placeholders in dialog units.
#include "resources/resource_ids.h"
#include "table/seat_layout.h"
#include "tests/table/layout_templates.h"

#include "editions/edition.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr bool kSix = edition::kChairs == 6;

// The templates give position and size, while the layout stores edges, hence the sums. Rows are
// added in template order, and Find returns an index in that order.
CSeatLayout LayoutOf(const std::vector<TemplatePlaceholder>& rows)
{
    CSeatLayout layout;
    layout.SetTemplateSize(kTemplateUnitsWide, kTemplateUnitsHigh);
    for (const TemplatePlaceholder& row : rows)
        layout.Add(row.key, {row.x, row.y, row.x + row.w, row.y + row.h});
    return layout;
}

// The anchors come last because setting a rule for a key that has no placeholder does nothing.
// With six seats this is the wide template; the narrow one is used in the test of the anchored
// parts.
CSeatLayout TableLayout()
{
    CSeatLayout layout = LayoutOf(kSix ? WideTemplate() : FourSeatTemplate());
    ApplyTableAnchors(layout);
    return layout;
}

// The key's rectangle after a relayout: moved, or where the template has it.
TableRect After(const CSeatLayout& layout, const std::vector<LayoutMove>& moves, const char* key)
{
    // The key must be in the layout: for an unknown one there is no anchor, and the fallback below
    // would dereference null.
    const int index = layout.Find(key);
    for (const LayoutMove& move : moves)
    {
        if (move.index == index)
            return move.rect;
    }
    return layout.GetAnchor(key)->home;
}

// One anchor and view size with the top-left corner they must give; what names the case in a
// failure message.
struct PositionCase
{
    const char* what;
    LayoutAnchor anchor;
    int width, height;
    LayoutPosition expected;
};

// Sets exactly the named rules on one fixed placeholder. Its height of 98 gives the 49 that scaleY
// adds before scaling and takes off again, so that the centre is scaled and not the top.
LayoutAnchor Anchor(bool scaleY, bool alignRight, bool alignBottom, bool centreX, bool centreY)
{
    LayoutAnchor anchor;
    anchor.scaleY = scaleY;
    anchor.alignRight = alignRight;
    anchor.alignBottom = alignBottom;
    anchor.centreX = centreX;
    anchor.centreY = centreY;
    anchor.home = {20, 155, 33, 253}; // 13 x 98
    return anchor;
}

// The align rules add the whole growth of the view: 20 + 1001 - 370 = 651 and 155 + 500 - 351 =
// 304. Centring halves view and template separately: 250 - 175 = 75, where halving the difference
// of 149 would give 74. In a view smaller than the template the same sums go negative, and -50 is
// expected without clamping.
TEST(SeatLayout, EachRuleMovesTheCornerByItsOwnMeasure)
{
    // Template 370 x 351; view 1001 x 500.
    const PositionCase cases[] = {
        {"none", Anchor(false, false, false, false, false), 1001, 500, {20, 155}},
        // (155 + 49) * 500 / 351 - 49, integer division
        {"scaleY", Anchor(true, false, false, false, false), 1001, 500, {20, 241}},
        // 1001 / 2 - 370 / 2 = 500 - 185
        {"centreX", Anchor(false, false, false, true, false), 1001, 500, {335, 155}},
        // 500 / 2 - 351 / 2 = 250 - 175
        {"centreY", Anchor(false, false, false, false, true), 1001, 500, {20, 230}},
        {"alignRight", Anchor(false, true, false, false, false), 1001, 500, {651, 155}},
        {"alignBottom", Anchor(false, false, true, false, false), 1001, 500, {20, 304}},
        {"scaleY and alignRight", Anchor(true, true, false, false, false), 1001, 500, {651, 241}},
        {"centreX and alignBottom", Anchor(false, false, true, true, false), 1001, 500, {335, 304}},
        {"centreX and centreY", Anchor(false, false, false, true, true), 1001, 500, {335, 230}},
        {"smaller view", Anchor(false, true, true, false, false), 300, 300, {-50, 104}},
    };
    for (const PositionCase& c : cases)
    {
        const LayoutPosition p = RelayoutPosition(c.anchor, c.width, c.height, 370, 351);
        EXPECT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_EQ(p.y, c.expected.y) << c.what;
    }
}

// At the template's own size each rule must cancel out, whichever flags a placeholder has: the
// scale is one and the growth is zero.
TEST(SeatLayout, TheTemplatesOwnSizeLeavesEveryPlaceholderWhereItIs)
{
    const CSeatLayout layout = TableLayout();
    const std::vector<LayoutMove> moves = layout.Relayout(kTemplateUnitsWide, kTemplateUnitsHigh);
    // Without this, an empty result would pass the loop below unchecked.
    EXPECT_FALSE(moves.empty());
    for (const LayoutMove& move : moves)
    {
        // A move refers to its placeholder by position in Anchors(), not by key.
        const TableRect& home = layout.Anchors()[static_cast<size_t>(move.index)].home;
        EXPECT_EQ(move.rect.left, home.left) << move.index;
        EXPECT_EQ(move.rect.top, home.top) << move.index;
        EXPECT_EQ(move.rect.right, home.right) << move.index;
        EXPECT_EQ(move.rect.bottom, home.bottom) << move.index;
    }
}

// Key "100" is the panel of seat 0. Only its top may change when just the height grows; the
// editions differ in how.
TEST(SeatLayout, DoublingTheHeightKeepsALeftPanelsCentreAtItsFraction)
{
    const CSeatLayout layout = TableLayout();
    const TableRect home = layout.GetAnchor("100")->home;
    const std::vector<LayoutMove> moves =
        layout.Relayout(kTemplateUnitsWide, 2 * kTemplateUnitsHigh);
    const TableRect moved = After(layout, moves, "100");
    EXPECT_EQ(moved.Width(), home.Width());
    EXPECT_EQ(moved.Height(), home.Height());
    EXPECT_EQ(moved.left, home.left);
    // Doubling leaves no remainder in the scaling, so the six-seat comparison can be exact. In the
    // other branch 2 * kTemplateUnitsHigh / 2 is the middle of the doubled view.
    if constexpr (kSix)
    {
        // The centre's fraction of the height stays.
        EXPECT_EQ(moved.top + moved.Height() / 2, 2 * (home.top + home.Height() / 2));
    }
    else
    {
        // The four-seat edition keeps the offset from the centre instead.
        EXPECT_EQ(moved.top - 2 * kTemplateUnitsHigh / 2, home.top - kTemplateUnitsHigh / 2);
    }
}

TEST(SeatLayout, TheOwnHandKeepsItsDistanceFromTheBottomAndTheCentre)
{
    const CSeatLayout layout = TableLayout();
    const std::string key = LayoutKey(LayoutKind::Hand, edition::kOwnScreenSeat);
    const TableRect home = layout.GetAnchor(key.c_str())->home;
    // The sizes include the odd 801 x 555, where half the width is rounded down to 400; the
    // expected offset uses the same rounding.
    for (const auto& size : {std::pair{1024, 700}, std::pair{801, 555}, std::pair{1600, 1100}})
    {
        const TableRect moved =
            After(layout, layout.Relayout(size.first, size.second), key.c_str());
        // Bottom gap and offset from the middle are compared with the template's own, so the
        // expectations hold whatever numbers the template has.
        EXPECT_EQ(size.second - moved.bottom, kTemplateUnitsHigh - home.bottom);
        EXPECT_EQ(moved.left - size.first / 2, home.left - kTemplateUnitsWide / 2);
        EXPECT_EQ(moved.Width(), home.Width());
    }
}

TEST(SeatLayout, RightSeatsKeepTheirDistanceFromTheRightEdge)
{
    const CSeatLayout layout = TableLayout();
    for (int seat = 0; seat < edition::kChairs; ++seat)
    {
        const std::string key = LayoutKey(LayoutKind::SeatPanel, seat);
        const TableRect home = layout.GetAnchor(key.c_str())->home;
        // Panels that start less than 100 units to the right of the middle are passed over, as the
        // right-edge rule is checked only for those clearly on the right.
        if (home.left < kTemplateUnitsWide / 2 + 100)
            continue;
        const TableRect moved = After(layout, layout.Relayout(1200, 800), key.c_str());
        EXPECT_EQ(1200 - moved.right, kTemplateUnitsWide - home.right) << key;
    }
}

// Uses the narrow template with six seats, where the other tests use the wide one, so the anchors
// are tried on both.
TEST(SeatLayout, EverySeatsPartsAreAnchoredAndNothingElseIs)
{
    CSeatLayout layout = LayoutOf(kSix ? NarrowTemplate() : FourSeatTemplate());
    ApplyTableAnchors(layout);
    for (int seat = 0; seat < edition::kChairs; ++seat)
    {
        for (LayoutKind kind :
             {LayoutKind::SeatPanel, LayoutKind::Hand, LayoutKind::Played, LayoutKind::Marker})
        {
            const std::string key = LayoutKey(kind, seat);
            // Stops the test when a part is missing, since the next line dereferences the anchor.
            ASSERT_NE(layout.GetAnchor(key.c_str()), nullptr) << key;
            EXPECT_TRUE(layout.GetAnchor(key.c_str())->HasAnyFlag()) << key;
        }
    }
    // The centre placeholder belongs to the six-seat templates only; with four seats the key must
    // be absent.
    EXPECT_EQ(layout.GetAnchor(kCentreKey) != nullptr, kSix);
    if (kSix)
    {
        EXPECT_TRUE(layout.GetAnchor(kCentreKey)->HasAnyFlag());
    }
    for (const char* key : {"140", "141", "145"})
    {
        // These keys need not be in each template; where one is present, it must have no rule and
        // so stay in place.
        if (const LayoutAnchor* anchor = layout.GetAnchor(key))
        {
            EXPECT_FALSE(anchor->HasAnyFlag()) << key;
        }
    }
}

// By the key scheme "126" would be the played cards of a seat 6, one beyond the last seat of the
// larger edition. Lookups must report it as missing, and the setters must ignore it rather than
// add an entry.
TEST(SeatLayout, KeysWithoutPlaceholderAreNotFoundAndChangeNothing)
{
    CSeatLayout layout = TableLayout();
    EXPECT_EQ(layout.Find(""), -1);
    EXPECT_EQ(layout.Find(nullptr), -1);
    EXPECT_EQ(layout.Find("126"), -1);
    EXPECT_EQ(layout.GetAnchor("126"), nullptr);
    const std::vector<LayoutMove> before = layout.Relayout(1000, 700);
    layout.SetScaleY("126", true);
    layout.SetCentreX("", true);
    layout.SetHome("126", {1, 2, 3, 4});
    // An entry added by one of the setters could show up here as an extra move.
    EXPECT_EQ(layout.Relayout(1000, 700).size(), before.size());
    // Index 0 is a valid result, so callers must test for -1 and not for zero.
    EXPECT_EQ(layout.Find("100"), 0);
}

// Applying the anchors must set rules and not accumulate them, so a second call gives the same
// rectangle.
TEST(SeatLayout, SettingTheAnchorsAgainChangesNothingAndANewHomeMovesFromThere)
{
    CSeatLayout layout = TableLayout();
    const std::string key = LayoutKey(LayoutKind::Played, edition::kOwnScreenSeat);
    const TableRect first = After(layout, layout.Relayout(1024, 700), key.c_str());
    ApplyTableAnchors(layout);
    const TableRect again = After(layout, layout.Relayout(1024, 700), key.c_str());
    EXPECT_EQ(again.left, first.left);
    EXPECT_EQ(again.top, first.top);

    const TableRect home = layout.GetAnchor(key.c_str())->home;
    // Moves the left edge by 10, the top by 20 and the right edge by 10, and keeps the bottom. The
    // rules stay set, so the same shifts reappear after the relayout: 20 wider, with an unchanged
    // bottom.
    layout.SetHome(key.c_str(), {home.left - 10, home.top - 20, home.right + 10, home.bottom});
    const TableRect wider = After(layout, layout.Relayout(1024, 700), key.c_str());
    EXPECT_EQ(wider.left, first.left - 10);
    EXPECT_EQ(wider.top, first.top - 20);
    EXPECT_EQ(wider.Width(), first.Width() + 20);
    EXPECT_EQ(wider.bottom, first.bottom);
}

// The number is 100 plus ten per kind plus the seat: panels start at 100, hands at 110, played
// cards at 120 and markers at 130, so seat 5's hand is 115.
TEST(SeatLayout, KeysNameTheKindAndTheSeat)
{
    EXPECT_EQ(LayoutKey(LayoutKind::SeatPanel, 0), "100");
    EXPECT_EQ(LayoutKey(LayoutKind::Hand, 5), "115");
    EXPECT_EQ(LayoutKey(LayoutKind::Played, 3), "123");
    EXPECT_EQ(LayoutKey(LayoutKind::Marker, 2), "132");
}

TEST(SeatLayout, TheTemplateFollowsTheScreenWidthInTheSixSeatEdition)
{
    // Outside a template both branches are still compiled, so the resource ids of both editions
    // must be defined in either build. The wide template starts at exactly 801; 800 still gets the
    // narrow one.
    if constexpr (kSix)
    {
        EXPECT_EQ(LayoutTemplateId(801), IDD_SEAT_LAYOUT_WIDE);
        EXPECT_EQ(LayoutTemplateId(1280), IDD_SEAT_LAYOUT_WIDE);
        EXPECT_EQ(LayoutTemplateId(800), IDD_SEAT_LAYOUT_NARROW);
        EXPECT_EQ(LayoutTemplateId(640), IDD_SEAT_LAYOUT_NARROW);
    }
    else
    {
        EXPECT_EQ(LayoutTemplateId(800), IDD_SEAT_LAYOUT_FOUR);
        EXPECT_EQ(LayoutTemplateId(1280), IDD_SEAT_LAYOUT_FOUR);
    }
}
} // namespace
