/*
 * Keeps the queued bytes together at the start of one heap block, from m_data up to m_end. Append
 * and Prepend get room through Grow and Reserve, while Read copies from the front and lets Discard
 * move the remainder down. Growth replaces the block, so pointers from GetData do not outlive it.
 */
#include "core/byte_buffer.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

CByteBuffer::CByteBuffer(CByteBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_end(std::exchange(other.m_end, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

CByteBuffer& CByteBuffer::operator=(CByteBuffer&& other) noexcept
{
    // Without this test a self-move would free the buffer's own block.
    if (this != &other)
    {
        delete[] m_data;
        m_data = std::exchange(other.m_data, nullptr);
        m_end = std::exchange(other.m_end, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

CByteBuffer::~CByteBuffer()
{
    delete[] m_data;
}

size_t CByteBuffer::Reset()
{
    m_end = m_data;
    // The result is also 0 when a block is already there, so it does not by itself signal failure.
    return Reserve(kBlock);
}

size_t CByteBuffer::Reserve(size_t wanted)
{
    if (m_capacity >= wanted)
        return 0;
    // Beyond this limit the rounding below would overflow. It turns 1025 into 2048 and leaves 1024
    // as it is.
    if (wanted > std::numeric_limits<size_t>::max() - (kBlock - 1))
        return 0;
    const size_t capacity = (wanted + kBlock - 1) / kBlock * kBlock;
    auto* block = new (std::nothrow) uint8_t[capacity];
    if (block == nullptr)
        return 0;
    const size_t size = GetSize();
    if (size != 0)
        std::memcpy(block, m_data, size);
    // The old block is freed only after the new one exists and holds the bytes, so a failed
    // allocation leaves the contents intact.
    delete[] m_data;
    m_data = block;
    m_end = block + size;
    m_capacity = capacity;
    return capacity;
}

bool CByteBuffer::Grow(size_t count)
{
    const size_t size = GetSize();
    if (count > std::numeric_limits<size_t>::max() - size)
        return false;
    Reserve(size + count);
    // Reserve returns 0 both for enough room and for no memory, so the capacity is what tells them
    // apart.
    return m_capacity >= size + count;
}

size_t CByteBuffer::Append(const void* bytes, size_t count)
{
    // The source must not lie inside this buffer, because Grow may free the block it points into.
    if (count == 0 || !Grow(count))
        return 0;
    std::memcpy(m_end, bytes, count);
    m_end += count;
    return count;
}

size_t CByteBuffer::Prepend(const void* bytes, size_t count)
{
    if (count == 0 || !Grow(count))
        return 0;
    // The old and new positions can overlap, which rules out memcpy.
    std::memmove(m_data + count, m_data, GetSize());
    std::memcpy(m_data, bytes, count);
    m_end += count;
    return count;
}

size_t CByteBuffer::Discard(size_t count)
{
    // The limit is the capacity, not the size: with 10 bytes in a 1024-byte block, a count of 1024
    // removes 10 and 1025 removes none.
    if (count > m_capacity)
        return 0;
    const size_t size = GetSize();
    const size_t removed = count < size ? count : size;
    if (removed == 0)
        return 0;
    std::memmove(m_data, m_data + removed, size - removed);
    m_end -= removed;
    return removed;
}

size_t CByteBuffer::Read(void* destination, size_t count)
{
    if (count > m_capacity)
        return 0;
    const size_t size = GetSize();
    const size_t copied = count < size ? count : size;
    if (copied == 0)
        return 0;
    // The copy must come first, since Discard overwrites the front.
    std::memcpy(destination, m_data, copied);
    return Discard(copied);
}
