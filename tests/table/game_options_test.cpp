// The options' keys and defaults, the sound gate, the settings dialog's check boxes, the
// folder cut and the centred box's place.
#include "table/game_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
TEST(GameOptions, KeysInStorageOrderWithDefaults)
{
    struct Expected
    {
        const char* key;
        int32_t defaultValue;
        // A pointer to member ties each key to the option it loads and stores, so two swapped
        // fields are noticed even when their defaults are equal.
        int32_t GameOptions::*field;
    };
    // This order differs from the order in memory: BankerColor is the first key but the third
    // integer of the block tested below.
    const Expected expected[] = {
        {"BankerColor", 0x004080, &GameOptions::bankerColor},
        {"Silence", 0, &GameOptions::silence},
        {"SilenceForPass", 0, &GameOptions::silenceForPass},
        {"RejectKanPaiAsk", 0, &GameOptions::rejectKanPaiAsk},
        {"SortFlag", 0, &GameOptions::sortFlag},
        {"SelectSame", 0, &GameOptions::selectSame},
    };
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(expected[i].key);
        EXPECT_STREQ(kGameOptionKeys[i].key, expected[i].key);
        EXPECT_EQ(kGameOptionKeys[i].defaultValue, expected[i].defaultValue);
        EXPECT_EQ(kGameOptionKeys[i].field, expected[i].field);
    }
    EXPECT_STREQ(kGameSetSection, "GAMESET");
}

TEST(GameOptions, BlockIsSixIntsInOrder)
{
    // Each option gets its place in the block as its value, so a moved member shows up as a number
    // out of sequence.
    GameOptions options;
    options.silence = 1;
    options.silenceForPass = 2;
    options.bankerColor = 3;
    options.rejectKanPaiAsk = 4;
    options.sortFlag = 5;
    options.selectSame = 6;
    int32_t block[6];
    std::memcpy(block, &options, sizeof(block));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(block[i], i + 1);
    const GameOptions zero;
    // The combined value is 0 only if all six options start at 0.
    EXPECT_EQ(zero.silence | zero.silenceForPass | zero.bankerColor | zero.rejectKanPaiAsk |
                  zero.sortFlag | zero.selectSame,
              0);
}

TEST(GameOptions, SoundGate)
{
    struct Case
    {
        int silence;
        int silenceForPass;
        unsigned sound;
        bool plays;
    };
    // A nonzero silence mutes every sound tried. A nonzero silenceForPass mutes 2012 alone: its
    // neighbours 2011 and 2013 still play, and so does 29012. The 5 and the 7 show that any
    // nonzero value counts as on, not just 1.
    const Case cases[] = {
        {0, 0, 2012, true},  {0, 0, 29012, true},  {1, 0, 29012, false}, {1, 0, 2012, false},
        {0, 1, 2012, false}, {0, 1, 2011, true},   {0, 1, 2013, true},   {0, 1, 29012, true},
        {0, 1, 29010, true}, {1, 1, 29010, false}, {5, 0, 2000, false},  {0, 7, 2012, false},
    };
    for (const Case& c : cases)
    {
        GameOptions options;
        options.silence = c.silence;
        options.silenceForPass = c.silenceForPass;
        EXPECT_EQ(ShouldPlaySound(options, c.sound), c.plays)
            << "silence " << c.silence << " pass " << c.silenceForPass << " sound " << c.sound;
    }
}

TEST(GameOptions, CheckBoxesSwitchFourOptionsOnly)
{
    // The check states below follow the same order, so moving an entry would connect a box to the
    // wrong option.
    const int ids[4] = {1033, 1032, 1069, 1067};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kSettingsCheckBoxes[i].controlId, ids[i]);

    GameOptions options;
    options.bankerColor = 0x123456;
    options.sortFlag = 2;
    // A value other than 0 or 1, to show that applying the boxes overwrites the old setting. The
    // colour and the sort flag have no box and must keep their values.
    options.silence = 7;
    const bool checked[4] = {true, false, true, false};
    ApplySettingsChecks(options, checked);
    EXPECT_EQ(options.selectSame, 1);
    EXPECT_EQ(options.silence, 0);
    EXPECT_EQ(options.silenceForPass, 1);
    EXPECT_EQ(options.rejectKanPaiAsk, 0);
    EXPECT_EQ(options.bankerColor, 0x123456);
    EXPECT_EQ(options.sortFlag, 2);
}

TEST(GameOptions, CutFileNameKeepsTheFolder)
{
    struct Case
    {
        const char* path;
        size_t capacity;
        const char* folder;
        int position;
    };
    // The position is the index of the last backslash, which stays in the folder. "C:\dir\" has 7
    // characters, so a capacity of 8 just holds it with its terminator, and 7 gives an empty text
    // and -1.
    const Case cases[] = {
        {"C:\\Games\\vomb\\vomb.exe", 260, "C:\\Games\\vomb\\", 13},
        {"C:\\a.exe", 260, "C:\\", 2},
        {"C:\\dir\\", 260, "C:\\dir\\", 6},
        {"\\", 260, "\\", 0},
        {"vomb.exe", 260, "", -1},
        {"", 260, "", -1},
        // The folder and its terminator must fit; the file name need not.
        {"C:\\dir\\name.exe", 8, "C:\\dir\\", 6},
        {"C:\\dir\\name.exe", 7, "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        char out[260];
        // Filled with letters so that a missing terminator or an untouched buffer cannot pass for
        // the right result.
        std::memset(out, 'x', sizeof(out));
        EXPECT_EQ(CutFileName(c.path, out, c.capacity), c.position);
        EXPECT_STREQ(out, c.folder);
    }
    char out[4] = "abc";
    // A null path still empties the output, so the caller never reads the old text; a null output
    // is refused with -1.
    EXPECT_EQ(CutFileName(nullptr, out, sizeof(out)), -1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(CutFileName("C:\\x", nullptr, 10), -1);
}

TEST(GameOptions, CentredBoxOrigin)
{
    // Half of the space left over: (800 - 200) / 2 = 300 and (600 - 101) / 2 = 249, rounded down.
    const BoxOrigin origin = CentredBoxOrigin(800, 600, 200, 101);
    EXPECT_EQ(origin.x, 300);
    EXPECT_EQ(origin.y, 249);
    const BoxOrigin wide = CentredBoxOrigin(100, 100, 300, 50);
    // A box wider than its area is not held at the edge: (100 - 300) / 2 = -100.
    EXPECT_EQ(wide.x, -100);
    EXPECT_EQ(wide.y, 25);
}
} // namespace
