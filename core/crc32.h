#pragma once
#include <cstddef>
#include <cstdint>

// The reflected CRC-32 of IEEE 802.3 and zlib (polynomial 0x04C11DB7).
class CCrc32
{
public:
    CCrc32() { BuildTable(); }

    void BuildTable();
    static uint32_t Reflect(uint32_t value, int bitCount);
    uint32_t Update(const uint8_t* bytes, size_t count, uint32_t running) const;
    // The CRC of the bytes; 0 for a null pointer or no bytes.
    uint32_t Compute(const void* bytes, size_t count) const;

    const uint32_t* GetTable() const { return m_table; }

private:
    uint32_t m_table[256];
};
