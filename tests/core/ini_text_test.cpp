/*
 * Checks the INI parser on one deliberately untidy text, and the hex key reader on good and bad
 * strings. The hex cases also pin down that a refused string leaves the output untouched.
 */
#include "core/ini_text.h"

#include <gtest/gtest.h>

TEST(ParseIni, ReadsSectionsKeysAndValuesAsTheTableFileHoldsThem)
{
    // Mixes a byte order mark, both line endings, comments and a header without its closing
    // bracket. A repeated key keeps its last value, so "a=b" gives way to "later".
    const IniSections ini = ParseIni("\xEF\xBB\xBF[KEYS]\r\n"
                                     " WireKey = ab \r\n"
                                     "; WireKey=comment\n"
                                     "# LobbyKey=comment\n"
                                     "no equals sign\n"
                                     "[ ROOM \n"
                                     "RoomName=a=b\n"
                                     "RoomName=later\n"
                                     "[EMPTY]\n");
    ASSERT_EQ(ini.count("KEYS"), 1u);
    EXPECT_EQ(ini.at("KEYS").size(), 1u);
    EXPECT_EQ(ini.at("KEYS").at("WireKey"), "ab");
    EXPECT_EQ(ini.at("ROOM").at("RoomName"), "later");
    EXPECT_EQ(ini.count("EMPTY"), 1u);
    EXPECT_EQ(ParseIni("x=1\n").at("").at("x"), "1");
}

TEST(ParseHexBytes, TakesExactlyTwoDigitsPerByte)
{
    uint8_t key[2] = {7, 7};
    const struct
    {
        const char* text;
        bool ok;
    } cases[] = {{"0aFf", true},  {"0aF", false},  {"0aFf0", false},
                 {"0aFg", false}, {"0a F", false}, {"", false}};
    for (const auto& c : cases)
    {
        // Prefilled with 7 to expose partial writes: "0aFg" fails only at its last digit, yet
        // out[0] must stay 7.
        uint8_t out[2] = {7, 7};
        EXPECT_EQ(ParseHexBytes(c.text, out, sizeof out), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(out[0], 0x0a);
            EXPECT_EQ(out[1], 0xff);
        }
        else
        {
            EXPECT_EQ(out[0], 7) << c.text;
            EXPECT_EQ(out[1], 7) << c.text;
        }
    }
    EXPECT_FALSE(ParseHexBytes("0a0b", nullptr, 2));
    // Zero bytes wanted and no digits given is a match.
    EXPECT_TRUE(ParseHexBytes("", key, 0));
}
