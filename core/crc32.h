#pragma once
#include <cstddef>
#include <cstdint>

// The reflected CRC-32 of IEEE 802.3 and zlib (polynomial 0x04C11DB7). The table is constant
// and built once at compile time; every object refers to it, so objects are cheap to make and
// safe to use from any thread.
class CCrc32
{
public:
    CCrc32() { BuildTable(); }

    // Points this object at the shared table.
    void BuildTable();
    static constexpr uint32_t Reflect(uint32_t value, int bitCount)
    {
        uint32_t result = 0;
        for (int i = 0; i < bitCount; ++i, value >>= 1)
            result = (result << 1) | (value & 1);
        return result;
    }
    uint32_t Update(const uint8_t* bytes, size_t count, uint32_t running) const;
    // The CRC of the bytes; 0 for a null pointer or no bytes.
    uint32_t Compute(const void* bytes, size_t count) const;

    const uint32_t* GetTable() const { return m_table; }

private:
    const uint32_t* m_table = nullptr;
};
