/*
 * Computes positions for the table view from plain numbers, without touching a window. Button and
 * strip places follow from the client size, while the placeholder rules are tables chosen at
 * compile time by the edition's seat count. The functions keep no state, so a caller must ask
 * again after a resize.
 */
#include "table/table_view_layout.h"

#include "editions/edition.h"

#include <cstdio>

namespace tableview
{
namespace
{
constexpr bool kSixSeats = edition::kChairs == 6;
constexpr int kWide = 71, kHigh = 30;
constexpr int kSmall = 24;
} // namespace

std::vector<ButtonPlace> PlaceButtons(int cx, int cy)
{
    // With a client of 1024 by 768, e is 512 and y is 584: pass, play and hint start at x 386, 477
    // and 568, leaving 20 pixels between them, and the three declare buttons start at 376, 477 and
    // 578, leaving 30. Several controls share one rectangle, such as start, play and both tribute
    // buttons, so showing two of them together would stack them.
    const int e = cx / 2;
    const int y = cy - 184;
    std::vector<ButtonPlace> places = {
        {kStart, TableRect::At(e - 35, y, kWide, kHigh)},
        {kPayTribute, TableRect::At(e - 35, y, kWide, kHigh)},
        {kReturnTribute, TableRect::At(e - 35, y, kWide, kHigh)},
        {kPass, TableRect::At(e - 126, y, kWide, kHigh)},
        {kPlay, TableRect::At(e - 35, y, kWide, kHigh)},
        {kHint, TableRect::At(e + 56, y, kWide, kHigh)},
        {kDeclareBaoDa, TableRect::At(e - 136, y, kWide, kHigh)},
        {kDeclareBaoShou, TableRect::At(e - 35, y, kWide, kHigh)},
        {kDeclareBuBao, TableRect::At(e + 66, y, kWide, kHigh)},
        {kSplitTribute, TableRect::At(e - 35, y, kWide, kHigh)},
        {kLevelText, TableRect::At(cx - 140, 0, 64, 32)},
        {kAskSeeCards, TableRect::At(0, cy - 24, 80, 24)},
        {kDelegateOn, TableRect::At(0, cy - 28, 61, 28)},
        {kDelegateOff, TableRect::At(0, cy - 28, 61, 28)},
        {kScores, TableRect::At(cx - 74, 4, 74, 23)},
        {kSortReversed, TableRect::At(cx - 144, cy - 24, kSmall, kSmall)},
        {kSortByRules, TableRect::At(cx - 144, cy - 24, kSmall, kSmall)},
        {kSortByCount, TableRect::At(cx - 120, cy - 24, kSmall, kSmall)},
        {kSelectSingles, TableRect::At(cx - 96, cy - 24, kSmall, kSmall)},
        {kSelectPairs, TableRect::At(cx - 72, cy - 24, kSmall, kSmall)},
        {kSelectTriples, TableRect::At(cx - 48, cy - 24, kSmall, kSmall)},
        {kSelectBombs, TableRect::At(cx - 24, cy - 24, kSmall, kSmall)},
    };
    return places;
}

// Takes the first entry with the id from a freshly built list; rect keeps its old value when none
// matches.
bool FindButtonPlace(int id, int cx, int cy, TableRect& rect)
{
    for (const ButtonPlace& place : PlaceButtons(cx, cy))
    {
        if (place.id == id)
        {
            rect = place.rect;
            return true;
        }
    }
    return false;
}

// A home from 100 to 300 fitted to width 356 starts at 100 with Left, at -56 with Right and at 22
// with Centre; nothing is clamped to the client area.
TableRect FitWidth(const TableRect& home, int width, int height, FitEdge edge)
{
    int left = home.left;
    if (edge == FitEdge::Right)
        left = home.right - width;
    else if (edge == FitEdge::Centre)
        left = (home.left + home.right) / 2 - width / 2;
    return TableRect::At(left, home.top, width, height);
}

// Takes only the horizontal centre from the panel; top and bottom stay the hand's. A panel from
// 400 to 520 and a width of 318 give 301 to 619.
TableRect CentreOn(const TableRect& hand, const TableRect& panel, int width)
{
    const int left = (panel.left + panel.right) / 2 - width / 2;
    return TableRect{left, hand.top, left + width, hand.bottom};
}

std::vector<FitRule> FitRules(int screenWidth)
{
    // A screen exactly 800 wide still takes the narrow width, 318 instead of 356.
    const int own = screenWidth <= kNarrowScreen ? kOwnHandWidthNarrow : kOwnHandWidth;
    const int h = kCardRowHeight, w = kPlayedWidth;
    // The edges agree with AnchorRules: a placeholder that keeps its right edge here is aligned
    // right there, and one that keeps its centre is centred on x.
    if constexpr (kSixSeats)
        return {
            {"115", own, h, FitEdge::Centre, "105"}, {"123", w, h, FitEdge::Right, nullptr},
            {"124", w, h, FitEdge::Right, nullptr},  {"120", w, h, FitEdge::Left, nullptr},
            {"121", w, h, FitEdge::Left, nullptr},   {"122", w, h, FitEdge::Centre, nullptr},
            {"125", w, h, FitEdge::Centre, nullptr},
        };
    else
        return {
            {"113", own, h, FitEdge::Centre, "103"}, {"122", w, h, FitEdge::Right, nullptr},
            {"120", w, h, FitEdge::Left, nullptr},   {"121", w, h, FitEdge::Centre, nullptr},
            {"123", w, h, FitEdge::Centre, nullptr},
        };
}

// The values follow the field order of AnchorRule. With four seats the side placeholders are
// centred on y; with six they are scaled on y instead.
std::vector<AnchorRule> AnchorRules()
{
    // key, centre x, centre y, scale y, right, bottom
    if constexpr (kSixSeats)
        return {
            {"105", true, false, false, false, true},  {"115", true, false, false, false, true},
            {"135", true, false, false, false, true},  {"125", true, false, false, false, true},
            {"102", true, false, false, false, false}, {"112", true, false, false, false, false},
            {"122", true, false, false, false, false}, {"132", true, false, false, false, false},
            {"100", false, false, true, false, false}, {"110", false, false, true, false, false},
            {"120", false, false, true, false, false}, {"130", false, false, true, false, false},
            {"101", false, false, true, false, false}, {"111", false, false, true, false, false},
            {"121", false, false, true, false, false}, {"131", false, false, true, false, false},
            {"104", false, false, true, true, false},  {"114", false, false, true, true, false},
            {"124", false, false, true, true, false},  {"134", false, false, true, true, false},
            {"103", false, false, true, true, false},  {"113", false, false, true, true, false},
            {"123", false, false, true, true, false},  {"133", false, false, true, true, false},
            {"150", true, true, false, false, false},
        };
    else
        return {
            {"103", true, false, false, false, true},  {"113", true, false, false, false, true},
            {"133", true, false, false, false, true},  {"123", true, false, false, false, true},
            {"101", true, false, false, false, false}, {"111", true, false, false, false, false},
            {"131", true, false, false, false, false}, {"121", true, false, false, false, false},
            {"100", false, true, false, false, false}, {"110", false, true, false, false, false},
            {"130", false, true, false, false, false}, {"120", false, true, false, false, false},
            {"102", false, true, false, true, false},  {"112", false, true, false, true, false},
            {"132", false, true, false, true, false},  {"122", false, true, false, true, false},
        };
}

TableRect CenterPictureRect(int cx, int cy, int width, int height)
{
    return TableRect::At(cx / 2 - width / 2, cy / 2 - height / 2, width, height);
}

std::string LevelText(const char* bankerTeamLevel, const char* otherTeamLevel)
{
    char text[64];
    // A null name becomes empty text, so "2" and null give "2:"; snprintf cuts the result at 63
    // characters.
    std::snprintf(text, sizeof(text), "%s:%s", bankerTeamLevel != nullptr ? bankerTeamLevel : "",
                  otherTeamLevel != nullptr ? otherTeamLevel : "");
    return text;
}

std::array<TablePoint, kStripSlots> PlaceStripSlots(int cx)
{
    // With cx 800, a is 727, so first is 1 and step is 66; the twelfth card starts at 727 and,
    // being 71 wide, ends at 798. The remainder of dividing by the 11 steps is split between both
    // ends. Below a width of 854 the step is under 71 and neighbouring cards overlap.
    const int a = cx - 73;
    const int first = ((a % 11) + 2) / 2;
    const int step = a / 11;
    std::array<TablePoint, kStripSlots> points{};
    for (int k = 0; k < kStripRow; ++k)
    {
        points[k] = {first + k * step, 2};
        points[k + kStripRow] = {first + k * step, 34};
    }
    return points;
}
} // namespace tableview
