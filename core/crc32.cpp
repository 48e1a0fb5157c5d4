#include "core/crc32.h"

namespace
{
constexpr uint32_t kPolynomial = 0x04C11DB7;
}

void CCrc32::BuildTable()
{
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t entry = Reflect(i, 8) << 24;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry << 1) ^ ((entry & 0x80000000u) ? kPolynomial : 0);
        m_table[i] = Reflect(entry, 32);
    }
}

uint32_t CCrc32::Reflect(uint32_t value, int bitCount)
{
    uint32_t result = 0;
    for (int i = 0; i < bitCount; ++i, value >>= 1)
        result = (result << 1) | (value & 1);
    return result;
}

uint32_t CCrc32::Update(const uint8_t* bytes, size_t count, uint32_t running) const
{
    for (size_t i = 0; i < count; ++i)
        running = (running >> 8) ^ m_table[(running ^ bytes[i]) & 0xFF];
    return running;
}

uint32_t CCrc32::Compute(const void* bytes, size_t count) const
{
    if (bytes == nullptr || count == 0)
        return 0;
    return ~Update(static_cast<const uint8_t*>(bytes), count, 0xFFFFFFFFu);
}
