/*
 * Writes a 2 x 2 picture, reads the file back, checks the header at fixed offsets and unpacks the
 * rows with zlib to compare them byte for byte.
 */
#include "tests/support/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, size_t at)
{
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

TEST(PngWriter, RowsOfRgbBehindTheSignatureAndHeader)
{
    const std::uint32_t pixels[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00102030};
    const std::string path = ScreenshotPath(TEST_FIXTURE_DIR, "png-writer-test.png");
    ASSERT_TRUE(WritePng(path, 2, 2, pixels));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    in.close();
    // Removed before the checks, so a failed one leaves no file behind.
    std::remove(path.c_str());
    // Signature 8, then the header chunk: length 4, type 4, data 13, CRC 4, which makes 33. The
    // fixed offsets below rely on it.
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 4), "PNG");
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(file, 16), 2u);
    EXPECT_EQ(BigEndian(file, 20), 2u);
    EXPECT_EQ(file[24], 8);
    EXPECT_EQ(file[25], 2);
    // The header chunk's CRC covers its type and data.
    EXPECT_EQ(BigEndian(file, 29), static_cast<std::uint32_t>(crc32(0, &file[12], 17)));

    const size_t idat = 33;
    ASSERT_EQ(std::string(file.begin() + idat + 4, file.begin() + idat + 8), "IDAT");
    const std::uint32_t length = BigEndian(file, idat);
    // Two rows, each a filter byte and two pixels of three bytes: 14 in all.
    std::vector<std::uint8_t> raw(2 * (1 + 2 * 3));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &rawSize, &file[idat + 8], length), Z_OK);
    const std::vector<std::uint8_t> expected = {0, 255, 0, 0,   0,    255,  0,
                                                0, 0,   0, 255, 0x10, 0x20, 0x30};
    EXPECT_EQ(raw, expected);
    // A zero width is refused before the path is opened, so the removed file is not made again.
    EXPECT_FALSE(WritePng(path, 0, 2, pixels));
}
} // namespace
