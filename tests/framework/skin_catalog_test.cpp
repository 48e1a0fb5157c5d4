/*
 * Follows a skin's number from the folder listing to the menu and back. The tests supply both the
 * listing and the set of paths that count as existing files, so no real skins are needed. A skin's
 * id is its position among the accepted folders, and its menu command is that id plus 20001. The
 * decoder must undo that sum and refuse numbers outside the range. Lookup by path ignores ASCII
 * case, which the last test checks on the comparison itself.
 */
#include "framework/skin_catalog.h"

#include "framework/dbcs_text.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const std::string kDir = "C:\\game\\skins\\";

CSkinCatalog Catalog(const std::vector<SkinFolderEntry>& listing,
                     const std::set<std::string>& files)
{
    CSkinCatalog catalog;
    // The set matches paths exactly, so a skin is found only if the catalogue asks for folder,
    // backslash and "skin.ini" in this spelling.
    catalog.Enumerate(kDir, listing,
                      [&](const std::string& path) { return files.count(path) != 0; });
    return catalog;
}

TEST(SkinCatalog, FoldersWithASkinFileGetIdsInListingOrder)
{
    // "empty" is a folder without a skin file, while "notes.txt" has a matching path but is no
    // folder: each fails just one of the two conditions. The ids close up over rejected entries,
    // so "red" gets 1.
    const CSkinCatalog catalog =
        Catalog({{".", true},
                 {"..", true},
                 {"blue", true},
                 {"empty", true},
                 {"notes.txt", false},
                 {"red", true}},
                {kDir + "blue\\skin.ini", kDir + "red\\skin.ini", kDir + "notes.txt\\skin.ini"});
    ASSERT_EQ(catalog.Skins().size(), 2u);
    EXPECT_EQ(catalog.PathOf(0), kDir + "blue\\skin.ini");
    EXPECT_EQ(catalog.PathOf(1), kDir + "red\\skin.ini");
    EXPECT_EQ(catalog.PathOf(2), "");
    EXPECT_EQ(catalog.IdOf("c:\\GAME\\skins\\RED\\skin.INI"), 1);
    EXPECT_EQ(catalog.IdOf("C:\\game\\skins\\green\\skin.ini"), -1);
}

TEST(SkinCatalog, MenuHoldsSkinsSeparatorAndMoreItem)
{
    const CSkinCatalog catalog =
        Catalog({{"a", true}, {"b", true}}, {kDir + "a\\skin.ini", kDir + "b\\skin.ini"});
    // The current skin is given in another case than the listing, and its item must still be the
    // checked one.
    const auto items = BuildSkinMenu(catalog, "C:\\GAME\\skins\\B\\skin.ini",
                                     [](const std::string& path) { return "name of " + path; });
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].command, 20001);
    EXPECT_EQ(items[0].text, "name of " + kDir + "a\\skin.ini");
    EXPECT_FALSE(items[0].checked);
    EXPECT_EQ(items[1].command, 20002);
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(items[2].command, 0);
    EXPECT_EQ(items[3].command, 20000);
    EXPECT_EQ(items[3].text, "更多皮肤...");

    // Without skins the separator goes too, leaving one item.
    const auto none = BuildSkinMenu(CSkinCatalog{}, "", [](const std::string&) { return ""; });
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].command, 20000);
}

TEST(SkinCatalog, AtMostTheCommandsTheFrameHandles)
{
    std::vector<SkinFolderEntry> listing;
    std::set<std::string> files;
    for (int i = 0; i < 70; ++i)
    {
        listing.push_back({"s" + std::to_string(i), true});
        files.insert(kDir + "s" + std::to_string(i) + "\\skin.ini");
    }
    const CSkinCatalog catalog = Catalog(listing, files);
    // Ids stop at 63, the last that a command can carry (20064). The menu then has 64 skins, a
    // separator and the last item: 66.
    EXPECT_EQ(catalog.Skins().size(), 64u);
    const auto items = BuildSkinMenu(catalog, "", [](const std::string&) { return "n"; });
    EXPECT_EQ(items.size(), 66u);
    int id = 0;
    for (const SkinMenuItem& item : items)
    {
        if (item.command != 0 && item.command != 20000)
        {
            EXPECT_EQ(DecodeSkinCommand(item.command, id), SkinCommand::Choose);
        }
    }
}

TEST(SkinCatalog, CommandsDecode)
{
    struct Case
    {
        int command;
        SkinCommand kind;
        int id;
    };
    const Case cases[] = {{20000, SkinCommand::MoreSkins, -1}, {20001, SkinCommand::Choose, 0},
                          {20064, SkinCommand::Choose, 63},    {20065, SkinCommand::None, -1},
                          {0, SkinCommand::None, -1},          {19999, SkinCommand::None, -1}};
    for (const Case& c : cases)
    {
        // Starts at a value no case expects, which proves that the decoder writes -1 on refusal as
        // well.
        int id = 99;
        EXPECT_EQ(DecodeSkinCommand(c.command, id), c.kind) << c.command;
        EXPECT_EQ(id, c.id);
    }
}

TEST(SkinCatalog, CaseIsFoldedForAsciiOnly)
{
    // The trail byte 0x41 ('A') of a two-byte character is not a letter.
    EXPECT_FALSE(EqualsFoldingAscii("\x81\x41", "\x81\x61"));
    // After the two-byte character the scan must be back on a character boundary, or the Z would
    // not be folded.
    EXPECT_TRUE(EqualsFoldingAscii("\x81\x41Z", "\x81\x41z"));
    EXPECT_TRUE(EqualsFoldingAscii("ABC", "abc"));
    EXPECT_FALSE(EqualsFoldingAscii("\xc1", "\xe1")); // not letters outside ASCII
    EXPECT_FALSE(EqualsFoldingAscii("ab", "abc"));
}
} // namespace
