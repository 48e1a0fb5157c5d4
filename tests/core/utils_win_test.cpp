/*
 * Checks the Windows helpers against the running system: a temporary folder tree, the test
 * program's own folder, the system's random sources and its version record. Results that differ
 * from run to run are tested by their form, such as UUID bits or hex digits, and by being
 * different from each other. Where two ways lead to one answer, as with the path splitters and the
 * version flags, the tests compare them.
 */
#include "core/utils.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace
{
std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 0x7F can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsLowerHex(const std::string& text)
{
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A folder with one file and one subfolder, which lasts as long as the object. The process id in
// its name keeps test programs that run at the same time apart.
class CTempTree
{
public:
    CTempTree()
    {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        m_root = std::string(base) + "path_exists_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_root.c_str(), nullptr);
        CreateDirectoryA((m_root + "\\sub").c_str(), nullptr);
        std::ofstream(m_root + "\\file.txt") << "x";
    }
    ~CTempTree()
    {
        // RemoveDirectoryA removes only empty folders, so the contents go before the root.
        DeleteFileA((m_root + "\\file.txt").c_str());
        RemoveDirectoryA((m_root + "\\sub").c_str());
        RemoveDirectoryA(m_root.c_str());
    }
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};
} // namespace

TEST(PathExists, TellsFilesFromFolders)
{
    CTempTree tree;
    const std::string root = tree.Root();
    // A path must exist and be of the wanted kind: the root fails as a file and passes as a
    // folder. Wildcards match by the same rule, so "*.txt" finds the file but no folder. The last
    // path exceeds kMaxPathChars and has to be refused.
    const struct
    {
        std::string path;
        int wantFolder;
        bool expected;
    } cases[] = {
        {root, 0, false},
        {root, 1, true},
        {root + "\\sub", 1, true},
        {root + "\\file.txt", 0, true},
        {root + "\\file.txt", 1, false},
        {root + "\\FILE.TXT", 0, true},
        {root + "\\missing", 0, false},
        {root + "\\missing", 1, false},
        {root + "\\*.txt", 0, true},
        {root + "\\*.txt", 1, false},
        {root + "\\su?", 1, true},
        {root + "\\*.none", 0, false},
        {"", 0, false},
        {root + "\\" + std::string(kMaxPathChars, 'a'), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathExists(c.path.c_str(), c.wantFolder), c.expected) << c.path << c.wantFolder;
    EXPECT_FALSE(PathExists(nullptr, 0));
}

TEST(GetModuleDir, IsTheProgramsFolder)
{
    // The old text shows that the folder replaces the buffer's contents and is not appended.
    char folder[kMaxPathChars] = "junk";
    EXPECT_EQ(GetModuleDir(folder), 1);
    std::string expected = TEST_BINARY_DIR;
    // The build may write the folder with forward slashes, while the function returns backslashes.
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(Lower(folder), Lower(expected));
    EXPECT_TRUE(PathExists((std::string(folder) + "test_core_win.exe").c_str(), 0));
}

// GetPathPart cuts with the runtime's _splitpath; the portable splitter must agree with it.
TEST(GetPathPart, PlatformSplitterAgreesWithThePortableOne)
{
    // Covers paths without a folder, a name or a drive, network paths, mixed slashes, several dots
    // and bytes outside ASCII.
    const char* paths[] = {
        "C:\\games\\x\\client.exe",
        "client",
        ".ini",
        "C:",
        "C:\\",
        "C:file.tar.gz",
        "\\\\server\\share\\dir\\f.txt",
        "a/b\\c.d/e",
        "dir.ext\\name",
        "dir\\name.",
        "..\\..\\up.dat",
        "Z:/work/tests/fixture.bin",
        "1:odd",
        "游戏\\大厅.exe",
    };
    for (const char* path : paths)
    {
        // The flags are bits: each one alone, then the pairs 1+2 and 4+8, then all four.
        for (int flags : {1, 2, 4, 8, 3, 12, 15})
        {
            char platform[kMaxPathChars] = "junk";
            char portable[kMaxPathChars] = "junk";
            EXPECT_EQ(GetPathPart(path, flags, platform), 1);
            EXPECT_EQ(GetPathPartWith(SplitPath, path, flags, portable), 1);
            EXPECT_STREQ(platform, portable) << path << " flags " << flags;
        }
    }
}

// The counts include ones that are not multiples of 16. With 40, the loop checks whole UUIDs at 0
// and 16, and the last 8 bytes are the start of a third.
TEST(GetRandomBytes, FillsWithSuccessiveUuids)
{
    for (int count : {1, 16, 17, 40})
    {
        uint8_t bytes[48];
        std::memset(bytes, 0xCC, sizeof bytes);
        EXPECT_EQ(GetRandomBytes(bytes, count), 1);
        // Version 4 in the high nibble of the third field, variant 10 in the fourth.
        for (int at = 0; at + 16 <= count; at += 16)
        {
            // Windows stores the third field with its low byte first, so the version is at offset
            // 7, not 6.
            EXPECT_EQ(bytes[at + 7] >> 4, 4) << count;
            EXPECT_EQ(bytes[at + 8] & 0xC0, 0x80) << count;
        }
        // Nothing may be written behind the requested count.
        for (int i = count; i < int(sizeof bytes); ++i)
            EXPECT_EQ(bytes[i], 0xCC) << count;
    }
    uint8_t untouched = 0xCC;
    EXPECT_EQ(GetRandomBytes(&untouched, 0), 1);
    EXPECT_EQ(untouched, 0xCC);
}

TEST(GetSystemRandomBytes, GivesFreshBytes)
{
    uint8_t a[32] = {};
    uint8_t b[32] = {};
    EXPECT_EQ(GetSystemRandomBytes(a, sizeof a), 1);
    EXPECT_EQ(GetSystemRandomBytes(b, sizeof b), 1);
    // Two draws of 32 random bytes are equal with negligible probability.
    EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}

TEST(MakeUniqueId, WritesThirtyHexDigitsOnlyIntoAnEmptyText)
{
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i)
    {
        char text[40] = "";
        EXPECT_EQ(MakeUniqueId(text), 1);
        EXPECT_EQ(std::strlen(text), size_t(kUniqueIdDigits));
        EXPECT_TRUE(IsLowerHex(text)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 3u);
    char kept[40] = "abc";
    EXPECT_EQ(MakeUniqueId(kept), 0);
    EXPECT_STREQ(kept, "abc");
}

// Wine reports an NT workstation; the product type comes from the record or the registry.
TEST(GetOsVersionFlags, DescribesTheRunningSystem)
{
    // Starts with all bits set, so bits that the call failed to clear would show.
    uint32_t flags = 0xFFFFFFFF;
    EXPECT_EQ(GetOsVersionFlags(&flags), 1);
    EXPECT_GE(flags, 0x10u);
    // Of these four bits exactly one must be set, here 0x20000.
    EXPECT_EQ(flags & (0x20000 | 0x40000 | 0x80000 | 0x10000), 0x20000u);
    EXPECT_EQ(GetOsVersionFlags(nullptr), 0);

    OsVersionInfo extended;
    char product[64];
    ASSERT_TRUE(ReadOsVersion(OsVersionRecord::Extended, extended, product));
    EXPECT_EQ(extended.platformId, uint32_t(VER_PLATFORM_WIN32_NT));
    EXPECT_TRUE(extended.extended);
    EXPECT_EQ(extended.productType, VER_NT_WORKSTATION);
    // Flags computed from the extended record must match those the public function returned.
    EXPECT_EQ(OsVersionFlagsFrom(extended), flags);

    OsVersionInfo basic;
    ASSERT_TRUE(ReadOsVersion(OsVersionRecord::Basic, basic, product));
    EXPECT_EQ(basic.platformId, uint32_t(VER_PLATFORM_WIN32_NT));
    EXPECT_FALSE(basic.extended);
    // Stops the test here, since Lower cannot build a string from a null pointer.
    ASSERT_NE(basic.registryProduct, nullptr);
    EXPECT_EQ(Lower(basic.registryProduct), "winnt");
    // Without the extended record the same system gets 0x10000 in this group, not 0x20000,
    // although the registry names a workstation.
    EXPECT_EQ(OsVersionFlagsFrom(basic) & 0xF0000, 0x10000u);
}
