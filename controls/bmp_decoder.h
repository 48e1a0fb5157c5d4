#pragma once
// BMP files (8-bit palette, 24-bit, 32-bit with alpha) converted to 16-bit 5-6-5 pixels.

#include <cstdint>
#include <vector>

struct ResourceBlob;

// Largest width or height accepted; width × height × 4 stays far below the int range.
constexpr int kMaxBmpSide = 16384;
constexpr int64_t kMaxBmpPixels = int64_t(4096) * 4096;

struct Rgb565Image
{
    int width = 0;
    int height = 0;
    // Top row first, width pixels a row.
    std::vector<uint16_t> pixels;
    // width × height bytes, top row first; only for 32-bit files.
    std::vector<uint8_t> alpha;
};

inline uint16_t ToRgb565(unsigned red, unsigned green, unsigned blue)
{
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}

// Decodes the whole file, checking every read against the blob's size. Throws
// BQXFileException (kind 3, the blob's name) for a file it cannot convert.
Rgb565Image DecodeBmp(const ResourceBlob& blob);
