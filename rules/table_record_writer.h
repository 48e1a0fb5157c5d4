/*
 * Copies words to byte offsets in a buffer it does not own, dropping a word that would not fit
 * whole.
 */
#pragma once
// Bounds-checked little-endian writes of 32-bit words into a caller's table record.
#include <cstddef>
#include <cstdint>
#include <cstring>

class CRecordWriter
{
public:
    CRecordWriter(uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    void Put(size_t offset, int32_t value)
    {
        // With size 10, offset 6 is written and offset 7 is skipped.
        if (m_bytes != nullptr && offset + 4 <= m_size)
            std::memcpy(m_bytes + offset, &value, 4);
    }
    void PutArray(size_t offset, const int32_t* values, int count)
    {
        for (int i = 0; i < count; ++i)
            Put(offset + 4 * static_cast<size_t>(i), values[i]);
    }

private:
    uint8_t* m_bytes;
    size_t m_size;
};
