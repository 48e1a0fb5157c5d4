#include "core/crc32.h"

#include <array>

namespace
{
constexpr uint32_t kPolynomial = 0x04C11DB7;

// Entry i is i reflected into the top byte, run through eight steps of the polynomial and
// reflected back.
constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table = {};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t entry = CCrc32::Reflect(i, 8) << 24;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry << 1) ^ ((entry & 0x80000000u) ? kPolynomial : 0);
        table[i] = CCrc32::Reflect(entry, 32);
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();
static_assert(kTable[1] == 0x77073096u, "reflected CRC-32 table");
} // namespace

void CCrc32::BuildTable()
{
    m_table = kTable.data();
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
