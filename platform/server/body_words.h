/*
 * Reads and builds message bodies byte by byte, so the result does not depend on the machine's
 * byte order.
 */
#pragma once
// Message bodies as little-endian 32-bit words.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Word index of a body; 0 past its end.
inline int32_t BodyWord(const std::vector<uint8_t>& body, size_t index)
{
    // A partly present word also reads as 0: index 1 needs 8 bytes, so a 7-byte body gives 0.
    if (body.size() < 4 * (index + 1))
        return 0;
    const uint8_t* p = body.data() + 4 * index;
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

inline void AppendWord(std::vector<uint8_t>& out, int32_t value)
{
    // Unsigned shifts make negatives well defined: -2 is appended as FE FF FF FF.
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

inline std::vector<uint8_t> MakeWords(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> out;
    out.reserve(4 * words.size());
    for (const int32_t w : words)
        AppendWord(out, w);
    return out;
}
