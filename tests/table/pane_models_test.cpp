// The main frame's pane sizes, the operate pane's button places, the game's chat lines and the
// see-cards menu entry.
#include "table/game_chat_lines.h"
#include "table/pane_layout.h"
#include "table/see_cards_entry.h"

#include <gtest/gtest.h>

namespace
{
struct PaneCase
{
    int screenWidth;
    int screenHeight;
    // Passed in by the caller, so the size calculation is told about a small screen separately
    // from the width and height.
    bool small;
    int seats;
    int tableWidth;
    int advertHeight;
    int playerHeight;
};

TEST(FramePaneSizes, FollowTheScreenAndTheEdition)
{
    // The two 800 by 600 rows differ only in seats, and only the player pane's height changes with
    // them: 152 for six, 120 for four.
    const PaneCase cases[] = {
        {1024, 768, false, 6, 739, 128, 264},
        {800, 600, true, 6, 597, 100, 152},
        {1280, 1024, false, 4, 924, 170, 200},
        {800, 600, true, 4, 597, 100, 120},
    };
    for (const PaneCase& c : cases)
    {
        const FramePaneSizes sizes =
            ComputeFramePaneSizes(c.screenWidth, c.screenHeight, c.small, c.seats);
        EXPECT_EQ(sizes.tableWidth, c.tableWidth) << c.screenWidth << " " << c.seats;
        // The operate pane keeps this height on every screen listed.
        EXPECT_EQ(sizes.operateHeight, 50);
        EXPECT_EQ(sizes.advertHeight, c.advertHeight);
        EXPECT_EQ(sizes.playerHeight, c.playerHeight) << c.screenWidth << " " << c.seats;
    }
}

TEST(OperateButtons, ShareTheWidthInFiveEqualGaps)
{
    const auto places = LayoutOperateButtons(400, 50, 60, 24);
    // Four buttons of 60 leave 400 - 240 = 160, or 32 for each of five gaps. Each left edge is 92
    // after the last, and the final button ends at 368, 32 short of the edge. The top is (50 - 24)
    // / 2 = 13.
    const int lefts[] = {32, 124, 216, 308};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(places[i].left, lefts[i]);
        EXPECT_EQ(places[i].top, 13);
        EXPECT_EQ(places[i].Width(), 60);
        EXPECT_EQ(places[i].Height(), 24);
    }
}

// A button size of 0 must give empty rectangles, not buttons spread out with no area of their own.
TEST(OperateButtons, HaveNoSizeWithoutTheSkinsValues)
{
    for (const TableRect& place : LayoutOperateButtons(400, 50, 0, 0))
        EXPECT_TRUE(place.IsEmpty());
}

// Whole strings are compared, so the leading and trailing spaces, the colour tags and the closing
// line break are all part of the expected result.
TEST(GameChatLines, CarryTheirTextsAndColours)
{
    EXPECT_EQ(MakeRoundLine(3, 20), "【第3局】基础分<c=255>20<>分\r\n");
    EXPECT_EQ(MakeStartLine("张三"), "<c=8421504>张三 已经开始\r\n");
    EXPECT_EQ(MakeSeeCardsLine("甲", true, "乙"), " <c=2906200>甲允许乙看牌 \r\n");
    EXPECT_EQ(MakeSeeCardsLine("甲", false, "乙"), " <c=2906200>甲禁止乙看牌 \r\n");
    EXPECT_EQ(MakeExitAnswerLine("甲", true, "乙"), " <c=2906200>甲答应乙的退出请求 \r\n");
    EXPECT_EQ(MakeExitAnswerLine("甲", false, "乙"), " <c=2906200>甲拒绝乙的退出请求 \r\n");
}

TEST(GameChatLines, DeclarationByChoice)
{
    EXPECT_EQ(MakeDeclarationLine("东", 1), "东选择了: <c=255>爆打</c>\r\n");
    EXPECT_EQ(MakeDeclarationLine("东", 2), "东选择了: <c=15834349>爆收</c>\r\n");
    EXPECT_EQ(MakeDeclarationLine("东", 0), "东选择了: <c=4835365>不爆</c>\r\n");
    // Only 0, 1 and 2 have a text. The values just outside that range give an empty string, so no
    // half-finished line appears.
    EXPECT_EQ(MakeDeclarationLine("东", 3), "");
    EXPECT_EQ(MakeDeclarationLine("东", -1), "");
}

TEST(SeeCardsEntry, NamesOnlyLookersOnAndOpensOnlyForTheOwnChair)
{
    // A looker-on watching the own chair, while the own hand holds cards.
    SeeCardsEntry entry = DecideSeeCardsEntry(true, true, true, false, true);
    // The entry is named because the row is a looker-on's, the user is seated and the hand holds
    // cards. The fourth argument is the present permission and comes back as allowed; the fifth,
    // the own chair, decides enabled.
    EXPECT_TRUE(entry.named);
    EXPECT_FALSE(entry.allowed);
    EXPECT_TRUE(entry.enabled);
    EXPECT_TRUE(DecideSeeCardsEntry(true, true, true, true, true).allowed);
    // Watching another chair: named, still closed.
    entry = DecideSeeCardsEntry(true, true, true, false, false);
    EXPECT_TRUE(entry.named);
    EXPECT_FALSE(entry.enabled);
    // A seated player's row, a looker-on's own list, an empty hand: nothing.
    for (const SeeCardsEntry& none : {DecideSeeCardsEntry(false, true, true, false, true),
                                      DecideSeeCardsEntry(true, false, true, false, true),
                                      DecideSeeCardsEntry(true, true, false, false, true)})
    {
        // Each case turns off one of the first three conditions while the chair still matches, so
        // the own chair alone can't enable an unnamed entry.
        EXPECT_FALSE(none.named);
        EXPECT_FALSE(none.enabled);
    }
}
} // namespace
