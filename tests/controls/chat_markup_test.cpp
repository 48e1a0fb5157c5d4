/*
 * Tests the parser that cuts chat text into pieces, each holding a run of text and the format its
 * tag gives. ParseMarkup gets the text with a size limit and a switch for links, and the tests
 * compare the pieces field by field. Separate tests cover picture numbers, the cutting of long
 * face names and the number reader, since malformed values must give defined results rather than
 * errors.
 */
#include "controls/chat_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The chat view's settings: maximum 300 twips, links off.
const MarkupOptions kChat{300, false};
// A second set of options with links on, so that the same tag can be checked both ways.
const MarkupOptions kNotice{3000, true};
const std::string kSong = "宋体";

std::vector<std::string> Runs(const std::vector<MarkupPiece>& pieces)
{
    std::vector<std::string> runs;
    for (const auto& piece : pieces)
        runs.push_back(piece.run);
    return runs;
}

TEST(ChatMarkup, PiecesAreCutAtEveryOpeningBracket)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> runs;
        // Tells whether a piece began with a complete tag. In "a<b" the bracket is not closed, so
        // "<b" stays as text without a tag, and in "<<c=1>x" the first bracket does the same
        // because another opens before any closes.
        std::vector<bool> tagged;
    };
    const Case cases[] = {
        {"hello", {"hello"}, {false}},
        {"a<b", {"a", "<b"}, {false, false}},
        {"<c=255>red<>plain", {"red", "plain"}, {true, true}},
        {"x<><z=12>", {"x", "", ""}, {false, true, true}},
        {"<<c=1>x", {"<", "x"}, {false, true}},
        {"<s=1><c=2>", {"", ""}, {true, true}},
        {"a>b<c>d>e", {"a>b", "d>e"}, {false, true}},
        {"", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto pieces = ParseMarkup(c.text, kChat);
        EXPECT_EQ(Runs(pieces), c.runs);
        // The counts must agree before the loop, which indexes both vectors together.
        ASSERT_EQ(pieces.size(), c.tagged.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i].hasTag, c.tagged[i]) << i;
    }
}

TEST(ChatMarkup, TagAttributes)
{
    struct Case
    {
        const char* text;
        MarkupOptions options;
        // Twips, 180 when the tag gives no size. Larger values stop at the options' maximum, so
        // 5000 gives 300 or 2000, while negative or unreadable ones give 0.
        int size;
        // The low 24 bits of the number are kept: 16777471 is 0x10000FF and gives 0xFF, and -1
        // gives 0xFFFFFF.
        uint32_t colour;
        // A name counts only when a comma ends it: "<f=Arial,c=255>" gives Arial, but
        // "<c=255,f=Arial>" gives an empty name.
        std::string face;
        // Effect letters are looked for from e= to the end of the tag. In "<e=b,f=lib,>" the l and
        // i of the face name therefore set link and italic, but in "<f=lib,e=b>" they come too
        // early to count.
        bool bold, italic, underline, link;
    };
    const Case cases[] = {
        {"<c=255,e=b,s=300>w", kChat, 300, 255, kSong, true, false, false, false},
        {"<s=5000>w", kChat, 300, 0, kSong, false, false, false, false},
        {"<s=5000>w", MarkupOptions{2000, false}, 2000, 0, kSong, false, false, false, false},
        {"<s=abc>w", kChat, 0, 0, kSong, false, false, false, false},
        {"<s=-40>w", kChat, 0, 0, kSong, false, false, false, false},
        {"<s=99999999999999>w", kChat, 300, 0, kSong, false, false, false, false},
        {"<f=Arial,c=255>w", kChat, 180, 255, "Arial", false, false, false, false},
        {"<c=255,f=Arial>w", kChat, 180, 255, "", false, false, false, false},
        {"<e=ul>w", kChat, 180, 0, kSong, false, false, true, false},
        {"<e=ul>w", kNotice, 180, 0, kSong, false, false, true, true},
        {"<e=b,f=lib,>w", kNotice, 180, 0, "lib", true, true, false, true},
        {"<f=lib,e=b>w", kNotice, 180, 0, "lib", true, false, false, false},
        {"<c=-1>w", kChat, 180, 0xFFFFFF, kSong, false, false, false, false},
        {"<c=16777471>w", kChat, 180, 0xFF, kSong, false, false, false, false},
        {"<>w", kChat, 180, 0, kSong, false, false, false, false},
        {"</c>w", kChat, 180, 0, kSong, false, false, false, false},
        {"<s=200>w", kChat, 200, 0, kSong, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto pieces = ParseMarkup(c.text, c.options);
        ASSERT_EQ(pieces.size(), 1u);
        const MarkupPiece& p = pieces[0];
        EXPECT_TRUE(p.hasTag);
        EXPECT_EQ(p.sizeTwips, c.size);
        EXPECT_EQ(p.colour, c.colour);
        EXPECT_EQ(p.face, c.face);
        EXPECT_EQ(p.bold, c.bold);
        EXPECT_EQ(p.italic, c.italic);
        EXPECT_EQ(p.underline, c.underline);
        EXPECT_EQ(p.link, c.link);
        EXPECT_FALSE(p.hasPicture);
        EXPECT_EQ(p.run, "w");
    }
}

TEST(ChatMarkup, FacePicturesReadThreeCharacters)
{
    struct Case
    {
        const char* text;
        int picture;
    };
    // At most three characters are read, so 1234 gives 123, and "07," gives 7 because the number
    // ends at the comma.
    const Case cases[] = {{"<z=5>", 5},      {"<z=12>", 12}, {"<z=999>", 999},
                          {"<z=1234>", 123}, {"<z=0>", 0},   {"<c=1,z=07,s=1>", 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto pieces = ParseMarkup(c.text, kChat);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(pieces[0].hasPicture);
        EXPECT_EQ(pieces[0].picture, c.picture);
    }
    EXPECT_FALSE(ParseMarkup("<c=1>", kChat)[0].hasPicture);
    // Without brackets the same letters are plain text and ask for no picture.
    EXPECT_FALSE(ParseMarkup("z=1", kChat)[0].hasPicture);
}

TEST(ChatMarkup, FaceNamesAreCutOnACharacterBoundary)
{
    // 40 bytes of two-byte characters: 15 whole characters fit in 31 bytes.
    std::string chinese;
    for (int i = 0; i < 20; ++i)
        chinese += "宋";
    auto pieces = ParseMarkup("<f=" + chinese + ",>x", kChat);
    // The 16th character would need bytes 31 and 32, so the cut falls back to 30 bytes instead of
    // leaving half a character.
    EXPECT_EQ(pieces[0].face, chinese.substr(0, 30));

    const std::string latin(40, 'A');
    pieces = ParseMarkup("<f=" + latin + ",>x", kChat);
    EXPECT_EQ(pieces[0].face, latin.substr(0, 31));

    // One single-byte letter shifts the boundary: 1 + 15 × 2 is exactly 31, so all 31 bytes are
    // used.
    pieces = ParseMarkup("<f=A" + chinese + ",>x", kChat);
    EXPECT_EQ(pieces[0].face, "A" + chinese.substr(0, 30));
}

TEST(ChatMarkup, NumbersReadLikeAtoiWithoutOverflow)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // Values outside the int range stop at its ends. The lowest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int before the minus is applied.
    const Case cases[] = {{"42", 42},
                          {"  -7x", -7},
                          {"+3", 3},
                          {"abc", 0},
                          {"", 0},
                          {"2147483647", 2147483647},
                          {"2147483648", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadMarkupNumber(c.text, std::string(c.text).size()), c.value) << c.text;
    // The length bounds the reading, so a number can be taken from the middle of a longer text.
    EXPECT_EQ(ReadMarkupNumber("123", 2), 12);
}
} // namespace
