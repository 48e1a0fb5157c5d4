#pragma once
// Where the table view puts its buttons and its layout placeholders, apart from any window:
// the buttons' rectangles for a client size, the hand and played placeholders fitted to the
// cards, the placeholders' anchors and the two-row view's card slots.
#include "table/table_rect.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tableview
{
// Controls of the table view's form (template 140).
constexpr int kTemplateId = 140;
constexpr int kStart = 1046;
constexpr int kPass = 1049;
constexpr int kPayTribute = 1139;
constexpr int kReturnTribute = 1145;
constexpr int kPlay = 1048;
constexpr int kHint = 1200;
constexpr int kAskSeeCards = 1056;
constexpr int kDelegateOn = 1103;
constexpr int kDelegateOff = 1104;
constexpr int kScores = 1089;
constexpr int kDeclareBaoDa = 1091;
constexpr int kDeclareBaoShou = 1092;
constexpr int kDeclareBuBao = 1093;
constexpr int kSplitTribute = 1099;
constexpr int kChooseFirst = 1094;
constexpr int kChooseCount = 5; // three in the four-seat edition
constexpr int kLevelText = 1138;
constexpr int kSortByCount = 1137;
constexpr int kSortReversed = 1075;
constexpr int kSortByRules = 1076;
constexpr int kSelectBombs = 1071;
constexpr int kSelectTriples = 1070;
constexpr int kSelectPairs = 1069;
constexpr int kSelectSingles = 1068;
constexpr int kUnusedButton = 1074;
// The card-type menu and its items.
constexpr int kCardTypeMenu = 270;
constexpr int kCardTypeFirst = 32783;
constexpr int kCardTypeLast = 32796;

// The seven small buttons in the order the view binds them.
constexpr std::array<int, 7> kSmallButtons = {kSortByCount,  kSortReversed,  kSortByRules,
                                              kSelectBombs,  kSelectTriples, kSelectPairs,
                                              kSelectSingles};

// The own hand and the played areas fitted to the cards.
constexpr int kOwnHandWidth = 356;
constexpr int kOwnHandWidthNarrow = 318;
constexpr int kNarrowScreen = 800; // screens this wide or narrower
constexpr int kCardRowHeight = 96;
constexpr int kPlayedWidth = 337;
// The table's colour without a skin setting.
constexpr uint32_t kDefaultTableColour = 0x4000;

struct ButtonPlace
{
    int id;
    TableRect rect;
};

// Every button and the level text at its place for the client size cx by cy, in the order the
// view moves them; the choose buttons are placed elsewhere.
std::vector<ButtonPlace> PlaceButtons(int cx, int cy);
// The place of one control; false for an id the table does not place.
bool FindButtonPlace(int id, int cx, int cy, TableRect& rect);

// How a placeholder keeps its place when fitted to a new width.
enum class FitEdge
{
    Left,
    Right,
    Centre,
};

// A placeholder given a new size, keeping one horizontal edge (or its centre) and its top.
TableRect FitWidth(const TableRect& home, int width, int height, FitEdge edge);

// One placeholder of the fitting: its key, its size, and what it keeps. A key of centreOn
// names the placeholder it is centred on instead ("105" for the own hand).
struct FitRule
{
    const char* key;
    int width;
    int height;
    FitEdge edge;
    const char* centreOn;
};

// The fitting of the edition, for a screen of that width.
std::vector<FitRule> FitRules(int screenWidth);
// The own hand's rectangle centred horizontally on the own seat panel.
TableRect CentreOn(const TableRect& hand, const TableRect& panel, int width);

// Anchoring flags of one placeholder.
struct AnchorRule
{
    const char* key;
    bool centreX;
    bool centreY;
    bool scaleY;
    bool alignRight;
    bool alignBottom;
};

// The edition's anchors, each flag set to 1.
std::vector<AnchorRule> AnchorRules();

// The view's centre picture of that size, centred on the client area.
TableRect CenterPictureRect(int cx, int cy, int width, int height);

// The level text "%s:%s" from the two teams' value names.
std::string LevelText(const char* bankerTeamLevel, const char* otherTeamLevel);

// The two-row view: 24 card slots, 12 to a row.
constexpr int kStripSlots = 24;
constexpr int kStripRow = 12;
constexpr int kStripTemplateId = 266;
std::array<TablePoint, kStripSlots> PlaceStripSlots(int cx);
} // namespace tableview
