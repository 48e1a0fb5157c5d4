// The reader against archives made by Python's zipfile (make_zip_fixtures.py) and files in
// the current folder.
#include "controls/image_exceptions.h"
#include "controls/resource_source.h"
#include "controls/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
std::string Fixture(const char* name)
{
    return std::string(TEST_FIXTURE_DIR) + "/controls/fixtures/" + name;
}

// 5 + 250 + 4 = 259 characters, the longest name the tests expect to open.
const std::string kLongName = "long/" + std::string(250, 'n') + ".bmp";

// Takes the length from size and not from the buffer, which holds one extra zero byte. Passing a
// length also keeps zero bytes inside the content.
std::string Bytes(const ResourceBlob& blob)
{
    return std::string(reinterpret_cast<const char*>(blob.data.data()), size_t(blob.size));
}

// The name of the failure, or "" when the open succeeded.
std::string FailureName(CResourceSource& source, const char* name)
{
    try
    {
        source.Open(name);
    }
    catch (BQXFileException* e)
    {
        // The exception is thrown as a pointer, so the catcher must delete it. The returned string
        // is built before the owner goes out of scope, so the name is still valid when it is
        // copied.
        std::unique_ptr<BQXFileException> owned(e);
        EXPECT_EQ(e->Kind(), BQXFileException::kOpen);
        return e->FileName();
    }
    return "";
}

TEST(ResourceSource, EntriesAreFoundWithoutRegardToCase)
{
    CResourceSource source;
    // The result is a code and not an entry count: this archive holds several entries and gives 1,
    // while password.zip opened with a password gives 3 further down.
    EXPECT_EQ(source.SetArchive(Fixture("stored.zip").c_str(), ""), 1);
    for (const char* name : {"px/PX_L2.bmp", "PX/PX_L2.BMP", "px/px_l2.bmp", "px\\PX_L2.bmp"})
    {
        SCOPED_TRACE(name);
        const auto blob = source.Open(name);
        // The blob keeps the name as the caller spelled it, not as the archive stores it. Case and
        // the direction of the slash matter only for the lookup, where they are ignored.
        EXPECT_STREQ(blob->name, name);
        EXPECT_EQ(Bytes(*blob), "stored picture");
        // One zero byte follows the content and is not counted in size, so an empty entry still
        // has a buffer of one byte.
        EXPECT_EQ(blob->data.size(), size_t(blob->size) + 1);
        EXPECT_EQ(blob->data.back(), 0);
        EXPECT_EQ(blob->owned, 1);
    }
}

TEST(ResourceSource, EmptyAndLongNamedEntries)
{
    CResourceSource source;
    source.SetArchive(Fixture("stored.zip").c_str(), "");
    const auto empty = source.Open("EMPTY.TXT");
    EXPECT_EQ(empty->size, 0);
    ASSERT_EQ(empty->data.size(), 1u);
    EXPECT_EQ(empty->data[0], 0);
    // 259 characters: beyond what minizip's own lookup accepts.
    ASSERT_EQ(kLongName.size(), 259u);
    EXPECT_EQ(Bytes(*source.Open(kLongName.c_str())), "long name");
    const std::string tooLong = kLongName + "x";
    // With 260 characters the name is refused, and the exception carries only its first 127
    // characters.
    EXPECT_EQ(FailureName(source, tooLong.c_str()), tooLong.substr(0, 127));
}

TEST(ResourceSource, DeflatedAndEncryptedEntries)
{
    CResourceSource source;
    source.SetArchive(Fixture("deflated.zip").c_str(), "");
    const auto blob = source.Open("data.bin");
    // The bytes 0 to 255 repeated 40 times, 10240 in all. ASSERT in the loop stops at the first
    // wrong byte instead of reporting thousands.
    ASSERT_EQ(blob->size, 256 * 40);
    for (int i = 0; i < blob->size; ++i)
        ASSERT_EQ(blob->data[size_t(i)], i % 256) << i;

    EXPECT_EQ(source.SetArchive(Fixture("password.zip").c_str(), "pw"), 3);
    EXPECT_EQ(Bytes(*source.Open("secret.txt")), "behind a password");
    EXPECT_EQ(source.Open("PACKED.BIN")->size, 256 * 40);
    // Byte 300 lies in the second repeat, so 300 - 256 = 44 is expected.
    EXPECT_EQ(source.Open("packed.bin")->data[300], 300 % 256);
    // A plain entry beside an encrypted one is read without the password.
    EXPECT_EQ(Bytes(*source.Open("plain.txt")), "in the clear");
    // A further SetArchive call replaces the archive and its password on the same source. A wrong
    // password surfaces when an entry is opened, so the failure names the entry.
    source.SetArchive(Fixture("password.zip").c_str(), "wrong");
    EXPECT_EQ(FailureName(source, "secret.txt"), "secret.txt");
    EXPECT_EQ(FailureName(source, "packed.bin"), "packed.bin");
    source.SetArchive(Fixture("password.zip").c_str(), "");
    EXPECT_EQ(Bytes(*source.Open("plain.txt")), "in the clear");
}

TEST(ResourceSource, FailuresNameTheEntryOrTheArchive)
{
    struct Case
    {
        const char* archive;
        const char* entry;
        // True when the archive itself can't be opened, so the exception names its path. Otherwise
        // the archive opens and the entry is what fails.
        bool namesArchive;
    };
    const Case cases[] = {
        {"stored.zip", "missing.bmp", false}, {"missing.zip", "px/PX_L2.bmp", true},
        {"truncated.zip", "Data.bin", true},  {"short.zip", "Data.bin", false},
        {"bad_crc.zip", "Data.bin", false},   {"huge.zip", "Data.bin", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.archive);
        CResourceSource source;
        const std::string archive = Fixture(c.archive);
        source.SetArchive(archive.c_str(), "");
        // The path of a fixture may exceed 127 characters, so the expectation is cut the same way
        // as the stored name. The entry names are short enough to compare whole.
        const std::string named = c.namesArchive ? archive.substr(0, 127) : c.entry;
        EXPECT_EQ(FailureName(source, c.entry), named);
    }
}

TEST(ResourceSource, TooLargeDeclaredSizeIsRefusedBeforeReading)
{
    std::ifstream in(Fixture("huge.zip"), std::ios::binary);
    // Braces keep this from being parsed as a function declaration. The string is declared before
    // the archive and so outlives it, which matters if the archive reads from this memory.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CZipArchive archive;
    ASSERT_TRUE(archive.OpenMemory(bytes.data(), bytes.size()));
    // Locate selects the entry that ReadCurrent then reads, so it has to come first.
    ASSERT_TRUE(archive.Locate("DATA.BIN"));
    std::vector<unsigned char> out;
    // Asks the archive directly, because the exception seen through CResourceSource gives only a
    // kind and a name and can't tell this status from another failure.
    EXPECT_EQ(archive.ReadCurrent("", out), ZipReadStatus::TooLarge);
    EXPECT_TRUE(out.empty());
}

TEST(ResourceSource, FolderFallbackReadsRelativeToTheCurrentFolder)
{
    std::filesystem::create_directories("resource_source/sub");
    {
        // Both streams are temporaries that are closed at the end of their statement, so the files
        // are complete before they are opened for reading. The explicit length 3 keeps the zero
        // byte in the middle.
        std::ofstream("resource_source/sub/pic.bmp", std::ios::binary) << std::string("a\0b", 3);
        std::ofstream("resource_source/empty.bin", std::ios::binary);
    }
    // No archive is set, so names are looked up as paths from the current folder.
    CResourceSource source;
    const auto blob = source.Open("resource_source/sub/pic.bmp");
    EXPECT_EQ(Bytes(*blob), std::string("a\0b", 3));
    EXPECT_STREQ(blob->name, "resource_source/sub/pic.bmp");
    const auto empty = source.Open("resource_source/empty.bin");
    EXPECT_EQ(empty->size, 0);
    EXPECT_EQ(empty->data, std::vector<unsigned char>{0});
    EXPECT_EQ(FailureName(source, "resource_source/none.bmp"), "resource_source/none.bmp");
    const std::string tooLong(260, 'a');
    EXPECT_EQ(FailureName(source, tooLong.c_str()), tooLong.substr(0, 127));
}
} // namespace
