#pragma once
// Builds BMP files field by field from the format's offsets, for the decoder's tests.

#include "controls/resource_blob.h"

#include <cstdint>
#include <vector>

struct BmpSpec
{
    int width = 2;
    int height = 2;
    int bits = 24;
    uint32_t compression = 0;
    uint32_t paletteCount = 0; // field at 46
    int paletteEntries = 0;    // entries actually written
    uint32_t infoSize = 40;
    int64_t pixelOffset = -1; // -1: right after the header and palette
    int padAfterPalette = 0;  // bytes between the palette and the pixels
    // BGR(A) bytes of each file row, padding included, first file row first.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<uint8_t> palette;   // 4 bytes an entry
    std::vector<uint8_t> afterInfo; // bytes right after the information header (masks)
};

inline void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = static_cast<uint8_t>(value >> (8 * i));
}

inline std::vector<uint8_t> BuildBmp(const BmpSpec& spec)
{
    std::vector<uint8_t> out(14 + (spec.infoSize < 40 ? 40 : spec.infoSize), 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 14, spec.infoSize);
    Put32(out, 18, static_cast<uint32_t>(spec.width));
    Put32(out, 22, static_cast<uint32_t>(spec.height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<uint32_t>(spec.bits));
    Put32(out, 30, spec.compression);
    Put32(out, 46, spec.paletteCount);
    out.insert(out.end(), spec.afterInfo.begin(), spec.afterInfo.end());
    out.insert(out.end(), spec.palette.begin(), spec.palette.end());
    out.insert(out.end(), size_t(spec.padAfterPalette), 0xEE);
    Put32(out, 10,
          spec.pixelOffset < 0 ? static_cast<uint32_t>(out.size())
                               : static_cast<uint32_t>(spec.pixelOffset));
    for (const auto& row : spec.rows)
        out.insert(out.end(), row.begin(), row.end());
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

inline ResourceBlob BmpBlob(const BmpSpec& spec, const char* name = "test.bmp")
{
    const auto bytes = BuildBmp(spec);
    return ResourceBlob(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}
