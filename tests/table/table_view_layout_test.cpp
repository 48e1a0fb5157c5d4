// The table view's button places, its fitting of the hand and played placeholders, its
// anchors and the two-row view's slots, in both editions.
#include "table/table_view_layout.h"

#include "editions/edition.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using namespace tableview;
// Both editions build these same tests. Each branch on kSix picks that edition's control ids and
// counts, so a change to one edition's layout needs only its own side changed.
constexpr bool kSix = edition::kChairs == 6;

TEST(TableViewLayout, ButtonsAtTheirPlacesForTheClientSize)
{
    // The odd width shows how halves round: 1001 / 2 gives 500, and a 71 wide button centred there
    // starts at 500 - 35 = 465. Pass and hint stand 91 to either side of it, at 374 and 556, the
    // outer declare buttons 101 to either side, at 364 and 566. The last skin button, at 977 and
    // 24 wide, ends exactly at 1001.
    const int cx = 1001, cy = 700; // e = 500, y = 516
    struct Case
    {
        int id;
        TableRect rect;
    };
    const Case cases[] = {
        {kStart, TableRect::At(465, 516, 71, 30)},
        {kPayTribute, TableRect::At(465, 516, 71, 30)},
        {kPass, TableRect::At(374, 516, 71, 30)},
        {kPlay, TableRect::At(465, 516, 71, 30)},
        {kHint, TableRect::At(556, 516, 71, 30)},
        {kDeclareBaoDa, TableRect::At(364, 516, 71, 30)},
        {kDeclareBaoShou, TableRect::At(465, 516, 71, 30)},
        {kDeclareBuBao, TableRect::At(566, 516, 71, 30)},
        {kSplitTribute, TableRect::At(465, 516, 71, 30)},
        {kLevelText, TableRect::At(861, 0, 64, 32)},
        {kAskSeeCards, TableRect::At(0, 676, 80, 24)},
        {kDelegateOn, TableRect::At(0, 672, 61, 28)},
        {kDelegateOff, TableRect::At(0, 672, 61, 28)},
        {kScores, TableRect::At(927, 4, 74, 23)},
        {kSortReversed, TableRect::At(857, 676, 24, 24)},
        {kSortByRules, TableRect::At(857, 676, 24, 24)},
        {kSortByCount, TableRect::At(881, 676, 24, 24)},
        {kSelectSingles, TableRect::At(905, 676, 24, 24)},
        {kSelectPairs, TableRect::At(929, 676, 24, 24)},
        {kSelectTriples, TableRect::At(953, 676, 24, 24)},
        {kSelectBombs, TableRect::At(977, 676, 24, 24)},
    };
    for (const Case& c : cases)
    {
        TableRect rect;
        // A missing place ends the test here, as the rectangle below would then hold nothing worth
        // comparing.
        ASSERT_TRUE(FindButtonPlace(c.id, cx, cy, rect)) << c.id;
        EXPECT_EQ(rect, c.rect) << c.id;
    }
    // The choose buttons and the unbound button are placed elsewhere or never.
    TableRect none;
    EXPECT_FALSE(FindButtonPlace(kChooseFirst, cx, cy, none));
    EXPECT_FALSE(FindButtonPlace(kUnusedButton, cx, cy, none));
    // The count covers the whole list: the 21 places in the cases above and one more button. It
    // has to change whenever a button gains or loses its place.
    EXPECT_EQ(PlaceButtons(cx, cy).size(), 22u);
}

TEST(TableViewLayout, FittingKeepsTheNamedEdge)
{
    const TableRect home{100, 200, 300, 260};
    EXPECT_EQ(FitWidth(home, 337, 96, FitEdge::Left), TableRect::At(100, 200, 337, 96));
    // The fitted box may be wider than its home and run past the client's left edge: 300 - 337
    // puts its left at -37. In all three fits the top stays at 200 while the height grows from 60
    // to 96.
    EXPECT_EQ(FitWidth(home, 337, 96, FitEdge::Right), TableRect::At(300 - 337, 200, 337, 96));
    // The middle of the home is (100 + 300) / 2 = 200, and half of 337 rounds down to 168, which
    // gives a left of 32.
    EXPECT_EQ(FitWidth(home, 337, 96, FitEdge::Centre), TableRect::At(200 - 168, 200, 337, 96));
    // The own hand is centred on the own seat panel, keeping its top and height.
    const TableRect hand{10, 600, 366, 696};
    const TableRect panel{400, 650, 600, 700};
    // Only the panel's middle counts, (400 + 600) / 2 = 500, so the box runs from 322 to 678. The
    // hand's old left and right play no part.
    EXPECT_EQ(CentreOn(hand, panel, 356), (TableRect{500 - 178, 600, 500 + 178, 696}));
}

TEST(TableViewLayout, OwnHandWidthFollowsTheScreen)
{
    const char* own = kSix ? "115" : "113";
    const char* panel = kSix ? "105" : "103";
    // The two widths lie on either side of the limit: 800 still takes the narrow hand of 318, 801
    // already the wide one of 356.
    for (int screen : {800, 801})
    {
        const auto rules = FitRules(screen);
        ASSERT_FALSE(rules.empty());
        EXPECT_STREQ(rules[0].key, own);
        EXPECT_STREQ(rules[0].centreOn, panel);
        EXPECT_EQ(rules[0].width, screen <= 800 ? 318 : 356) << screen;
        EXPECT_EQ(rules[0].height, 96);
        for (size_t i = 1; i < rules.size(); ++i)
        {
            EXPECT_EQ(rules[i].width, 337);
            EXPECT_EQ(rules[i].centreOn, nullptr);
        }
    }
    // Left seats keep their left edge, right seats their right edge, top and own the centre.
    std::set<std::string> left, right, centre;
    for (const FitRule& rule : FitRules(1024))
    {
        // The own hand is placed by its panel and not by an edge, so it stays out of the three
        // sets.
        if (rule.centreOn != nullptr)
            continue;
        (rule.edge == FitEdge::Left    ? left
         : rule.edge == FitEdge::Right ? right
                                       : centre)
            .insert(rule.key);
    }
    if (kSix)
    {
        EXPECT_EQ(left, (std::set<std::string>{"120", "121"}));
        EXPECT_EQ(right, (std::set<std::string>{"123", "124"}));
        EXPECT_EQ(centre, (std::set<std::string>{"122", "125"}));
    }
    else
    {
        EXPECT_EQ(left, (std::set<std::string>{"120"}));
        EXPECT_EQ(right, (std::set<std::string>{"122"}));
        EXPECT_EQ(centre, (std::set<std::string>{"121", "123"}));
    }
}

TEST(TableViewLayout, AnchorsOfTheEdition)
{
    const auto rules = AnchorRules();
    EXPECT_EQ(rules.size(), kSix ? 25u : 16u);
    // The pointer returned leads into rules, so it is good only while that list lives. A key
    // without a rule gives null, which the four-seat edition expects for "150".
    auto find = [&](const char* key) -> const AnchorRule*
    {
        for (const AnchorRule& rule : rules)
            if (std::string(rule.key) == key)
                return &rule;
        return nullptr;
    };
    const AnchorRule* own = find(kSix ? "115" : "113");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->centreX && own->alignBottom);
    // Scaling or a second alignment on the same axis would work against centring across and
    // holding to the bottom.
    EXPECT_FALSE(own->scaleY || own->alignRight || own->centreY);
    const AnchorRule* right = find(kSix ? "124" : "122");
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->alignRight);
    // Six seats scale the side seats; four seats centre them vertically instead.
    EXPECT_EQ(right->scaleY, kSix);
    EXPECT_EQ(right->centreY, !kSix);
    const AnchorRule* centre = find("150");
    if (kSix)
    {
        ASSERT_NE(centre, nullptr);
        EXPECT_TRUE(centre->centreX && centre->centreY);
    }
    else
        EXPECT_EQ(centre, nullptr);
}

TEST(TableViewLayout, CentrePictureAndLevelText)
{
    // The picture's middle falls on the client's: 500 - 120 = 380 across and 350 - 90 = 260 down.
    EXPECT_EQ(CenterPictureRect(1000, 700, 240, 180), TableRect::At(380, 260, 240, 180));
    EXPECT_EQ(LevelText("A", "10"), "A:10");
    // A null second level leaves its side of the colon empty.
    EXPECT_EQ(LevelText("2", nullptr), "2:");
}

TEST(TwoRowView, SlotsOfAFourHundredPixelStrip)
{
    const auto points = PlaceStripSlots(400); // a = 327, step 29, first 5
    // Eleven steps of 29 from 5 put the last slot at 324. The second row repeats the same columns
    // 32 pixels lower, and its slots follow the whole first row in the array.
    const int expected[] = {5, 34, 63, 92, 121, 150, 179, 208, 237, 266, 295, 324};
    for (int k = 0; k < kStripRow; ++k)
    {
        EXPECT_EQ(points[k], (TablePoint{expected[k], 2})) << k;
        EXPECT_EQ(points[k + kStripRow], (TablePoint{expected[k], 34})) << k;
    }
}
} // namespace
