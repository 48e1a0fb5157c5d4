/*
 * Checks small text helpers against tables of inputs and expected results: trimming, colour
 * parsing, titles by amount, and number formatting. The cases sit on the edges, such as empty
 * text, missing numbers and the last amount below a step.
 */
#include "framework/text_utilities.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(TextUtilities, TrimSpacesRemovesOnlyBlanksAtBothEnds)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"\ta\t", "\ta\t"}, {"x", "x"}};
    for (const Case& c : cases)
    {
        // The pointer overload gets a writable copy, and the string overload must agree with it.
        char buffer[16];
        std::strcpy(buffer, c.in);
        EXPECT_STREQ(TrimSpaces(buffer), c.out) << '"' << c.in << '"';
        EXPECT_EQ(TrimSpaces(std::string(c.in)), c.out);
    }
}

TEST(TextUtilities, ParseColorTextReadsRedGreenBlue)
{
    struct Case
    {
        const char* text;
        uint32_t colour;
    };
    // Red is the low byte: 10 20 30 is 0A, 14, 1E and gives 0x1E140A. A missing number repeats the
    // one before it, 256 keeps only its low byte, 0, and empty text yields the fallback.
    const Case cases[] = {
        {"10 20 30", 0x1E140Au}, {"255", 0xFFFFFFu},     {"10 20", 0x14140Au},
        {"", 0x123456u},         {"256 1 2", 0x020100u}, {"0 128  64", 0x408000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColorText(c.text, 0x123456u), c.colour) << c.text;
    EXPECT_EQ(ParseColorText(nullptr, 7u), 7u);
}

TEST(TextUtilities, WealthTitlesDoubleFromOneHundred)
{
    struct Case
    {
        long long silver;
        const char* title;
    };
    // Steps lie at 100 times a power of two, and the amount on a step already has the higher
    // title. The last case exceeds a signed 32-bit integer.
    const Case cases[] = {
        {-1, "负债"},
        {0, "待业"},
        {99, "待业"},
        {100, "临时工"},
        {199, "临时工"},
        {200, "合同工"},
        {1599, "副主管"},
        {1600, "主管"},
        {102400, "总裁"},
        {819200, "董事长"},
        {13107199, "超级富豪"},
        {13107200, "超级大富豪"},
        {26214399, "超级大富豪"},
        {26214400, "世界首富"},
        {4000000000LL, "世界首富"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetWealthTitle(c.silver), c.title) << c.silver;
    // GBK bytes of "负债", checked independently of the compiler's conversion.
    EXPECT_STREQ(GetWealthTitle(-5), "\xB8\xBA\xD5\xAE");
}

TEST(TextUtilities, IntToTextIsDecimal)
{
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText(0), "0");
}
} // namespace
