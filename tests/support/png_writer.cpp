/*
 * Builds a whole PNG in memory, then writes it in one go. WritePng turns the pixels into rows of
 * three-byte RGB, lets zlib pack them and has PutChunk frame the header, the data and the end mark
 * in that order. The path is opened only after packing has succeeded.
 */
#include "tests/support/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Highest byte first: 2 becomes 0, 0, 0, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone but the CRC covers type and data, so those two are joined in
// body first.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data)
{
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out,
                 static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
} // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return false;
    std::vector<std::uint8_t> raw;
    // Each row takes a filter byte and three bytes a pixel: 2 x 2 pixels need 2 * 7 = 14.
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                     static_cast<size_t>(x)];
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return false;
    // compress2 has replaced the upper bound by the real size; uncut, the chunk would end in
    // padding.
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, truecolour, no interlace

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first, so the file is closed even after a short write and a failed flush counts
    // too.
    return std::fclose(out) == 0 && written;
}

std::string ScreenshotPath(const std::string& testsDir, const std::string& name)
{
    // A testsDir ending in a slash would only lose the slash here and keep its last folder.
    std::filesystem::path dir =
        std::filesystem::path(testsDir).parent_path() / "build" / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return (dir / name).string();
}
