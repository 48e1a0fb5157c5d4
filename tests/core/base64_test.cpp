/*
 * Checks Base64 in both directions, through text and byte calls, against fixed pairs and by round
 * trips. EncodeText breaks its output into lines of 72 characters, while the single-line and byte
 * encoders do not. The decoders skip white space, stop after a padded group and leave the output
 * empty when they refuse the input. One CBase64 serves many calls in a row, so nothing may carry
 * over from one to the next.
 */
#include "core/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// 37 is odd, so the first 256 values are all different and a lost or swapped byte shows.
std::vector<uint8_t> Counting(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 37);
    return bytes;
}
} // namespace

TEST(Base64, EncodesGroupsWithPadding)
{
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"Man", "TWFu"},        {"Ma", "TWE="},
        {"M", "TQ=="},          {"", ""},
        {"foobar", "Zm9vYmFy"}, {"user:pass", "dXNlcjpwYXNz"},
        {"\xff\xfe", "//4="},
    };
    CBase64 base64;
    for (const auto& c : cases)
    {
        // Old contents must be replaced, not added to.
        std::string text = "junk";
        EXPECT_TRUE(base64.EncodeText(Bytes(c.bytes), text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(base64.EncodeTextSingleLine(Bytes(c.bytes), text));
        EXPECT_EQ(text, c.text);
        std::vector<uint8_t> out = {1};
        EXPECT_TRUE(base64.EncodeBytes(Bytes(c.bytes), out));
        EXPECT_EQ(Text(out), c.text);
    }
}

TEST(Base64, TextEncoderBreaksLinesOthersDoNot)
{
    const struct
    {
        size_t count;
        std::vector<size_t> lines; // characters of each line of the wrapping text
        // A break follows 54 bytes of input, not 72 characters: 52 and 53 bytes also fill 72
        // characters through padding but get no break, while 54 and 108 end with one.
        bool endsWithBreak;
    } cases[] = {
        {52, {72}, false},         {53, {72}, false},      {54, {72}, true},
        {55, {72, 4}, false},      {107, {72, 72}, false}, {108, {72, 72}, true},
        {110, {72, 72, 4}, false},
    };
    CBase64 base64;
    for (const auto& c : cases)
    {
        const auto bytes = Counting(c.count);
        std::string wrapped;
        std::string single;
        std::vector<uint8_t> asBytes;
        base64.EncodeText(bytes, wrapped);
        base64.EncodeTextSingleLine(bytes, single);
        base64.EncodeBytes(bytes, asBytes);
        EXPECT_EQ(single.size(), (c.count + 2) / 3 * 4);
        EXPECT_EQ(single.find('\r'), std::string::npos);
        EXPECT_EQ(Text(asBytes), single);
        std::string expected;
        size_t at = 0;
        // Cuts the single-line text at the expected lengths, so the two encoders may differ in the
        // breaks alone.
        for (size_t i = 0; i < c.lines.size(); ++i)
        {
            expected += single.substr(at, c.lines[i]);
            at += c.lines[i];
            if (i + 1 < c.lines.size() || c.endsWithBreak)
                expected += "\r\n";
        }
        EXPECT_EQ(at, single.size()) << c.count;
        EXPECT_EQ(wrapped, expected) << c.count;
    }
}

TEST(Base64, Decodes)
{
    // Padding ends the data, so "TWFuTQ==TWFu" gives "ManM". One character before padding holds 6
    // bits, too few for a byte, so "TWFuT===" gives "Man". A group left short, as in "TWFuTQ", is
    // refused, and the 3 bytes decoded before it are dropped.
    const struct
    {
        const char* text;
        bool ok;
        const char* bytes;
    } cases[] = {
        {"TWFu", true, "Man"},
        {"TWE=", true, "Ma"},
        {"TQ==", true, "M"},
        {"", true, ""},
        {" \r\n", true, ""},
        {"TW Fu", true, "Man"},
        {"T\r\nW\tF u", true, "Man"},
        {"TWFuTWFu", true, "ManMan"},
        {"TWFu=", true, "Man"},
        {"TWFu====", true, "Man"},
        {"TWFuTQ==TWFu", true, "ManM"},
        {"TWFuT===", true, "Man"},
        {"TWFuTQ=!", false, ""},
        {"TWE", false, ""},
        {"TWFuTQ", false, ""},
        {"TWFuTQ=", false, ""},
        {"TW!u", false, ""},
        {"TWFu-A==", false, ""},
        {"TWFu\x80\x80\x80\x80", false, ""},
        {"Zm9vYmFy", true, "foobar"},
        {"dXNlcjpwYXNz", true, "user:pass"},
    };
    CBase64 base64;
    for (const auto& c : cases)
    {
        // Filled beforehand, to show that a refusal empties it too.
        std::vector<uint8_t> out = {9, 9};
        EXPECT_EQ(base64.DecodeText(c.text, out), c.ok) << c.text;
        EXPECT_EQ(Text(out), c.bytes) << c.text;
        // A new object shows that the result does not depend on earlier calls.
        CBase64 fresh;
        out = {9};
        EXPECT_EQ(fresh.DecodeBytes(Bytes(c.text), out), c.ok) << c.text;
        EXPECT_EQ(Text(out), c.bytes) << c.text;
    }
}

TEST(Base64, RoundTripsEveryLength)
{
    CBase64 base64;
    // From 54 bytes on the text has line breaks, which the decoder has to skip.
    for (size_t count = 0; count < 200; ++count)
    {
        const auto bytes = Counting(count);
        std::string text;
        std::vector<uint8_t> back;
        base64.EncodeText(bytes, text);
        ASSERT_TRUE(base64.DecodeText(text, back)) << count;
        EXPECT_EQ(back, bytes) << count;
    }
}
