#pragma once
#include <cstddef>
#include <cstdint>

// Growable byte queue: bytes are appended at the end or inserted at the front and consumed
// from the front. The capacity grows in whole kilobytes and never shrinks. Not thread-safe.
class CByteBuffer
{
public:
    static constexpr size_t kBlock = 1024;

    CByteBuffer() = default;
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    CByteBuffer(CByteBuffer&& other) noexcept;
    CByteBuffer& operator=(CByteBuffer&& other) noexcept;
    virtual ~CByteBuffer();

    size_t GetSize() const { return static_cast<size_t>(m_end - m_data); }
    size_t GetCapacity() const { return m_capacity; }
    // No range check.
    uint8_t* GetData(size_t offset = 0) { return m_data + offset; }
    const uint8_t* GetData(size_t offset = 0) const { return m_data + offset; }

    // Empties the buffer and makes sure a block is allocated; the new capacity or 0.
    size_t Reset();
    // Both return the count, or 0 when the memory for it cannot be had.
    size_t Append(const void* bytes, size_t count);
    size_t Prepend(const void* bytes, size_t count);
    // Remove up to count bytes from the front; 0 when count exceeds the capacity.
    size_t Discard(size_t count);
    size_t Read(void* destination, size_t count);
    // Grows to the wanted size rounded up to a whole block; the new capacity, or 0 when
    // nothing changed (already large enough, or no memory).
    size_t Reserve(size_t wanted);

private:
    // Makes room for count more bytes; false when it cannot.
    bool Grow(size_t count);

    uint8_t* m_data = nullptr;
    uint8_t* m_end = nullptr;
    size_t m_capacity = 0;
};
