#include "core/path_part.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(GetPathPart, JoinsTheChosenParts)
{
    const struct
    {
        const char* path;
        int flags;
        const char* expected;
    } cases[] = {
        {"C:\\games\\x\\client.exe", 3, "C:\\games\\x\\"},
        {"C:\\games\\x\\client.exe", 12, "client.exe"},
        {"C:\\games\\x\\client.exe", 1, "C:"},
        {"C:\\games\\x\\client.exe", 2, "\\games\\x\\"},
        {"C:\\games\\x\\client.exe", 4, "client"},
        {"C:\\games\\x\\client.exe", 8, ".exe"},
        {"C:\\games\\x\\client.exe", 15, "C:\\games\\x\\client.exe"},
        {"C:\\games\\x\\client.exe", 0, ""},
        {"client.exe", 3, ""},
        {"a/b.c/d", 6, "a/b.c/d"},
        {"a/b.c/d", 8, ""},
        {"\\\\server\\share\\f.tar.gz", 3, "\\\\server\\share\\"},
        {"\\\\server\\share\\f.tar.gz", 8, ".gz"},
        {"D:name.ini", 13, "D:name.ini"},
        {"D:name.ini", 2, ""},
        {"x\\.hidden", 12, ".hidden"},
        {"x\\.hidden", 4, ""},
        {"", 15, ""},
    };
    for (const auto& c : cases)
    {
        char output[kMaxPathChars] = "junk";
        EXPECT_EQ(GetPathPart(c.path, c.flags, output), 1) << c.path;
        EXPECT_STREQ(output, c.expected) << c.path << " flags " << c.flags;
    }
}

TEST(GetPathPart, OutputMayBeThePathItself)
{
    char buffer[kMaxPathChars] = "C:\\games\\x\\client.exe";
    EXPECT_EQ(GetPathPart(buffer, 3, buffer), 1);
    EXPECT_STREQ(buffer, "C:\\games\\x\\");
}

TEST(GetPathPart, RefusesPathsOfTheLimitOrLonger)
{
    const struct
    {
        size_t length;
        int result;
    } cases[] = {{kMaxPathChars - 1, 1}, {kMaxPathChars, 0}, {kMaxPathChars + 40, 0}};
    for (const auto& c : cases)
    {
        std::string path = "C:\\" + std::string(c.length - 7, 'd') + "\\a.b";
        ASSERT_EQ(path.size(), c.length);
        char output[kMaxPathChars] = "junk";
        EXPECT_EQ(GetPathPart(path.c_str(), 3, output), c.result) << c.length;
        EXPECT_EQ(std::string(output), c.result ? path.substr(0, c.length - 3) : "");
    }
    char output[kMaxPathChars] = "junk";
    EXPECT_EQ(GetPathPart(nullptr, 3, output), 0);
    EXPECT_STREQ(output, "");
}

// Any one part of an accepted path may take nearly all of its characters.
TEST(GetPathPart, LongestAcceptedPartsComeWhole)
{
    const size_t longest = kMaxPathChars - 1;
    const std::string folder = "\\" + std::string(longest - 5, 'f') + "\\";
    const std::string name(longest - 2, 'n');
    const std::string ext = "." + std::string(longest - 3, 'e');
    const struct
    {
        std::string path;
        int flags;
        std::string expected;
    } cases[] = {
        {"C:" + folder + "x", 2, folder},
        {"C:" + name, 4, name},
        {"C:" + ext, 8, ext},
        {"C:" + folder + "x", 15, "C:" + folder + "x"},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(c.path.size(), longest);
        char output[kMaxPathChars] = "junk";
        EXPECT_EQ(GetPathPart(c.path.c_str(), c.flags, output), 1) << c.flags;
        EXPECT_EQ(std::string(output), c.expected) << c.flags;
    }
}

TEST(SplitPath, GivesEmptyPartsForRefusedPaths)
{
    PathParts parts;
    std::memset(&parts, 'x', sizeof parts);
    EXPECT_FALSE(SplitPath(std::string(kMaxPathChars, 'a').c_str(), parts));
    EXPECT_STREQ(parts.drive, "");
    EXPECT_STREQ(parts.folder, "");
    EXPECT_STREQ(parts.name, "");
    EXPECT_STREQ(parts.ext, "");
}
