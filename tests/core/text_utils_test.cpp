/*
 * Runs tables of cases through helpers that split, hex-encode, copy and compare text. Output
 * buffers and pointers are filled with markers beforehand, so the tests see what a call left
 * untouched as well as what it wrote.
 */
#include "core/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A rest exists only when a bar follows the last part allowed: "a|b|c" with 2 parts leaves "c",
// and "|" with 1 part leaves an empty rest. "a|" with room to spare gives "a" and "" and a null
// rest.
TEST(SplitString, CutsAtBarsUpToTheMaximum)
{
    const struct
    {
        const char* text;
        int maxParts;
        std::vector<std::string> parts;
        const char* rest; // null: no rest
    } cases[] = {
        {"a|b|c", 2, {"a", "b"}, "c"},
        {"a|b|c", 3, {"a", "b", "c"}, nullptr},
        {"a|b|c", 30, {"a", "b", "c"}, nullptr},
        {"abc", 30, {"abc"}, nullptr},
        {"", 30, {""}, nullptr},
        {"a||b", 30, {"a", "", "b"}, nullptr},
        {"a|", 30, {"a", ""}, nullptr},
        {"|", 1, {""}, ""},
        {"a|b|c|d", 1, {"a"}, "b|c|d"},
    };
    for (const auto& c : cases)
    {
        // SplitString takes writable text, so each literal is copied together with its final zero.
        std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
        char* parts[32] = {};
        // Any non-null pointer will do; it shows that a null rest was really written by the call.
        char* rest = reinterpret_cast<char*>(&text);
        const int count = SplitString(text.data(), parts, c.maxParts, &rest);
        ASSERT_EQ(count, int(c.parts.size())) << c.text;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(parts[i], c.parts[i]) << c.text << " part " << i;
        // The array has 32 slots for at most 30 parts, so this index stays in range.
        EXPECT_EQ(parts[count], nullptr) << c.text;
        if (c.rest == nullptr)
        {
            EXPECT_EQ(rest, nullptr) << c.text;
        }
        else
        {
            EXPECT_STREQ(rest, c.rest) << c.text;
        }
    }
}

// Null text leaves rest at the marker, and room for 0 parts leaves the text uncut. The last call
// shows that a caller may pass null for rest.
TEST(SplitString, NullTextOrNoRoomGivesNoParts)
{
    char* parts[2] = {};
    char marker = 0;
    char* rest = &marker;
    EXPECT_EQ(SplitString(nullptr, parts, 2, &rest), 0);
    EXPECT_EQ(rest, &marker);
    char text[] = "a|b";
    EXPECT_EQ(SplitString(text, parts, 0, &rest), 0);
    EXPECT_EQ(parts[0], nullptr);
    EXPECT_STREQ(text, "a|b");
    EXPECT_EQ(SplitString(text, parts, 1, nullptr), 1);
}

// The count decides, not the vector's size: two bytes with count 1 give "0a". Zero or less appends
// nothing, and "id:" must stay in front.
TEST(BytesToHex, AppendsLowerCaseDigits)
{
    const struct
    {
        std::vector<uint8_t> bytes;
        int count;
        const char* appended;
    } cases[] = {
        {{0x0A, 0xFF}, 2, "0aff"}, {{0x00, 0x10, 0x9B}, 3, "00109b"},
        {{0x0A, 0xFF}, 1, "0a"},   {{0x0A}, 0, ""},
        {{0x0A}, -3, ""},
    };
    for (const auto& c : cases)
    {
        std::string text = "id:";
        BytesToHex(c.bytes.data(), c.count, text);
        EXPECT_EQ(text, std::string("id:") + c.appended);
    }
}

// Count -1 copies up to and including the final zero. From 0 up it works like strncpy: 2 gives
// "ab" without a zero, 5 pads "abc" with two zeros. Count -2 copies nothing.
TEST(CopyString, CopiesLikeStrcpyOrStrncpy)
{
    const struct
    {
        const char* source;
        int count;
        std::vector<char> expected; // the first six bytes of the destination
    } cases[] = {
        {"abc", -1, {'a', 'b', 'c', 0, '#', '#'}},  {"abc", 2, {'a', 'b', '#', '#', '#', '#'}},
        {"abc", 3, {'a', 'b', 'c', '#', '#', '#'}}, {"abc", 5, {'a', 'b', 'c', 0, 0, '#'}},
        {"abc", 0, {'#', '#', '#', '#', '#', '#'}}, {"abc", -2, {'#', '#', '#', '#', '#', '#'}},
    };
    for (const auto& c : cases)
    {
        char destination[6];
        std::memset(destination, '#', sizeof destination);
        CopyString(destination, c.source, c.count);
        EXPECT_EQ(std::vector<char>(destination, destination + 6), c.expected) << c.count;
    }
    // A null pointer on either side makes the call do nothing.
    char destination[4] = "xyz";
    CopyString(destination, nullptr, -1);
    CopyString(nullptr, "abc", -1);
    EXPECT_STREQ(destination, "xyz");
}

// 0xC4 and 0xE4 differ by 0x20, as "[" and "{" do and as a letter's two cases do, yet they must
// not count as equal.
TEST(AsciiCase, FoldsOnlyAsciiLetters)
{
    const struct
    {
        const char* a;
        const char* b;
        bool equal;
        bool starts; // a starts with b
    } cases[] = {
        {"HTTP://x", "http://", false, true},
        {"Name", "nAME", true, true},
        {"ab", "abc", false, false},
        {"\xC4\xE3", "\xC4\xE3", true, true},
        {"\xC4\xE3", "\xE4\xE3", false, false},
        {"[", "{", false, false},
        {"", "", true, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(StartsWithIgnoringAsciiCase(c.a, c.b), c.starts) << c.a << " " << c.b;
    }
}
