#include "framework/chat_lines.h"

#include <gtest/gtest.h>

namespace
{
TEST(ChatLines, FormatsOfEveryLine)
{
    EXPECT_EQ(ChatColourTag(false), "<c=8421440>");
    EXPECT_EQ(ChatColourTag(true), "<c=255,e=b,s=300>");
    EXPECT_EQ(OwnChatLine("<c=1>", "hi"), " 我说: <c=1>hi<>\r\n");
    EXPECT_EQ(OwnFaceLine(12), " 我说：<><z=12>\n");
    EXPECT_EQ(OtherChatLine("bob", "<c=1>", "hi"), " bob说: <c=1>hi\n");
    EXPECT_EQ(CallLine("a", "b"), " a呼叫 <c=32768>b\n");
    EXPECT_EQ(LookerEnterLine("x"), " <c=2906200>x进入旁观 \n");
    EXPECT_EQ(LookerLeaveLine("x"), " <c=2906200>x退出旁观 \n");
    EXPECT_EQ(WelcomeLine("R", "P", 0),
              " 欢迎来到<s=180,c=10715996,e=b>R\n<> 您的位置： P 第1桌\r\n");
}

TEST(ChatLines, ColonsAreAsciiForLinesAndFullWidthForFaces)
{
    // "说: " and "我说：" in code page 936.
    EXPECT_NE(OwnChatLine("", "x").find("\xcb\xb5: "), std::string::npos);
    EXPECT_NE(OwnFaceLine(1).find("\xcb\xb5\xa3\xba"), std::string::npos);
}

TEST(ChatLines, CutKeepsTwoByteCharactersWhole)
{
    struct Case
    {
        std::string in;
        size_t out;
    };
    const std::string han = "\xc4\xe3"; // one two-byte character
    const Case cases[] = {
        {std::string(70, 'a'), 61},
        {std::string(61, 'a'), 61},
        {std::string(60, 'a') + han, 60}, // the lead byte would be alone at byte 61
        {std::string(59, 'a') + han, 61},
        {han + std::string(70, 'b'), 61},
        {"", 0},
    };
    for (const Case& c : cases)
    {
        const std::string cut = CutChatLine(c.in);
        EXPECT_EQ(cut.size(), c.out) << c.in;
        EXPECT_EQ(cut, c.in.substr(0, c.out));
    }
    std::string all;
    for (int i = 0; i < 40; ++i)
        all += han;
    EXPECT_EQ(CutChatLine(all).size(), 60u);
}

TEST(ChatLines, SendGuardAllowsOneSendEvery2000Ms)
{
    CChatSendGuard guard;
    EXPECT_TRUE(guard.MaySend(0));
    EXPECT_TRUE(guard.MaySend(500));
    guard.Sent(1000);
    EXPECT_FALSE(guard.MaySend(1000));
    EXPECT_FALSE(guard.MaySend(2999));
    EXPECT_TRUE(guard.MaySend(3000));
    // The tick count wraps.
    guard.Sent(0xFFFFFF00u);
    EXPECT_FALSE(guard.MaySend(0x100));
    EXPECT_TRUE(guard.MaySend(0xFFFFFF00u + 2000u));
}
} // namespace
