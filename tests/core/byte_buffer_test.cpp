/*
 * Pins down what callers of CByteBuffer can observe: the count each call returns, growth in steps
 * of 1024 bytes, and what is left after reads, moves and refused requests. Each test builds its
 * own buffers, so no state passes from one test to the next. Short contents are compared as text
 * through Held, longer ones as vectors made by Bytes, where a lost or shifted byte shows as a
 * wrong value.
 */
#include "core/byte_buffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// Copies by length and not up to a terminator, so zero bytes and surplus bytes also take part in
// the comparison.
std::string Held(const CByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// Counts up from 0 and wraps after 255, so a run of 1025 bytes ends in 0 again.
std::vector<uint8_t> Bytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}
} // namespace

static_assert(!std::is_copy_constructible_v<CByteBuffer>);
static_assert(!std::is_copy_assignable_v<CByteBuffer>);
static_assert(std::is_nothrow_move_constructible_v<CByteBuffer>);

TEST(ByteBuffer, NewBufferIsEmptyAndResetAllocatesOneBlock)
{
    CByteBuffer buffer;
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    // Reset returns 1024 when it has to allocate the first block, and 0 once a block is there.
    EXPECT_EQ(buffer.Reset(), 1024u);
    EXPECT_EQ(buffer.GetCapacity(), 1024u);
    EXPECT_EQ(buffer.Reset(), 0u);
}

TEST(ByteBuffer, ResetEmptiesAndKeepsTheCapacity)
{
    CByteBuffer buffer;
    const auto bytes = Bytes(1500);
    buffer.Append(bytes.data(), bytes.size());
    // 1500 bytes took two steps, 2048 in all. Reset drops the bytes but has nothing to allocate,
    // hence 0.
    EXPECT_EQ(buffer.Reset(), 0u);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 2048u);
    EXPECT_EQ(buffer.Append("ab", 2), 2u);
    EXPECT_EQ(Held(buffer), "ab");
}

TEST(ByteBuffer, CapacityRoundsUpToWholeKilobytes)
{
    // The sizes sit on and just past the steps: 1025 needs a second kilobyte and 4097 a fifth, 5 *
    // 1024 = 5120. Wanting 0 allocates nothing.
    const struct
    {
        size_t wanted;
        size_t result;
        size_t capacity;
    } cases[] = {{0, 0, 0},          {1, 1024, 1024},    {1024, 1024, 1024},
                 {1025, 2048, 2048}, {4096, 4096, 4096}, {4097, 5120, 5120}};
    for (const auto& c : cases)
    {
        CByteBuffer buffer;
        EXPECT_EQ(buffer.Reserve(c.wanted), c.result) << c.wanted;
        EXPECT_EQ(buffer.GetCapacity(), c.capacity) << c.wanted;
        EXPECT_EQ(buffer.Reserve(c.wanted), 0u) << c.wanted;
    }
}

TEST(ByteBuffer, GrowthKeepsContentAndNeverShrinks)
{
    CByteBuffer buffer;
    const auto bytes = Bytes(1025);
    EXPECT_EQ(buffer.Append(bytes.data(), 1000), 1000u);
    EXPECT_EQ(buffer.GetCapacity(), 1024u);
    // 1000 + 25 is one byte more than the first block holds, so the 1000 bytes already there must
    // survive the growth.
    EXPECT_EQ(buffer.Append(bytes.data() + 1000, 25), 25u);
    EXPECT_EQ(buffer.GetCapacity(), 2048u);
    ASSERT_EQ(buffer.GetSize(), 1025u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + 1025), bytes);
    EXPECT_EQ(buffer.Discard(1025), 1025u);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 2048u);
    EXPECT_EQ(buffer.Reserve(10), 0u);
}

TEST(ByteBuffer, PrependPutsBytesInFront)
{
    CByteBuffer buffer;
    buffer.Append("0123456789", 10);
    EXPECT_EQ(buffer.Prepend("abcd", 4), 4u);
    EXPECT_EQ(Held(buffer), "abcd0123456789");
    EXPECT_EQ(*buffer.GetData(4), '0');

    // Growing while prepending keeps the held bytes behind the new ones.
    CByteBuffer full;
    // 1022 + 4 = 1026 goes past 1024, so this Prepend has to grow the block and shift the content
    // at once.
    const auto held = Bytes(1022);
    full.Append(held.data(), held.size());
    EXPECT_EQ(full.Prepend("wxyz", 4), 4u);
    EXPECT_EQ(full.GetCapacity(), 2048u);
    ASSERT_EQ(full.GetSize(), 1026u);
    EXPECT_EQ(Held(full).substr(0, 4), "wxyz");
    EXPECT_EQ(std::vector<uint8_t>(full.GetData(4), full.GetData(1026)), held);
}

TEST(ByteBuffer, DiscardAndReadTakeFromTheFront)
{
    // A count above the 10 held bytes is cut to 10 as long as it is within the capacity. The
    // capacity is 1024 here, so 1024 still takes everything, while 1025 is refused and leaves the
    // content alone.
    const struct
    {
        size_t count;
        size_t result;
        const char* left;
    } cases[] = {
        {0, 0, "0123456789"}, {4, 4, "456789"}, {10, 10, ""},
        {100, 10, ""},        {1024, 10, ""},   {1025, 0, "0123456789"},
    };
    for (const auto& c : cases)
    {
        CByteBuffer discarded;
        discarded.Append("0123456789", 10);
        EXPECT_EQ(discarded.Discard(c.count), c.result) << c.count;
        EXPECT_EQ(Held(discarded), c.left) << c.count;

        CByteBuffer read;
        read.Append("0123456789", 10);
        // One spare '#' keeps out[c.result] inside the vector for every case and shows that Read
        // wrote nothing past its result.
        std::vector<char> out(c.count + 1, '#');
        EXPECT_EQ(read.Read(out.data(), c.count), c.result) << c.count;
        EXPECT_EQ(Held(read), c.left) << c.count;
        EXPECT_EQ(std::string(out.data(), c.result), std::string("0123456789", c.result));
        EXPECT_EQ(out[c.result], '#') << c.count;
    }
}

TEST(ByteBuffer, EmptyBufferOperations)
{
    CByteBuffer buffer;
    char out[4];
    EXPECT_EQ(buffer.Discard(0), 0u);
    EXPECT_EQ(buffer.Read(out, 0), 0u);
    EXPECT_EQ(buffer.Append(nullptr, 0), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
}

TEST(ByteBuffer, MoveHandsOverTheBlock)
{
    CByteBuffer source;
    source.Append("abc", 3);
    CByteBuffer moved(std::move(source));
    EXPECT_EQ(Held(moved), "abc");
    EXPECT_EQ(moved.GetCapacity(), 1024u);
    EXPECT_EQ(source.GetSize(), 0u);
    EXPECT_EQ(source.GetCapacity(), 0u);

    CByteBuffer target;
    target.Append("xyz", 3);
    target = std::move(moved);
    EXPECT_EQ(Held(target), "abc");
    EXPECT_EQ(moved.GetCapacity(), 0u);
    // A moved-from buffer stays usable: it has no block left and gets a new one on this append.
    source.Append("again", 5);
    EXPECT_EQ(Held(source), "again");
}

TEST(ByteBuffer, ImpossibleGrowthChangesNothing)
{
    CByteBuffer buffer;
    buffer.Append("ab", 2);
    EXPECT_EQ(buffer.Reserve(static_cast<size_t>(-1)), 0u);
    // 2 held bytes plus the largest size_t wrap round to 1, which would seem to fit. The request
    // must be refused before anything is copied from the one-character source.
    EXPECT_EQ(buffer.Append("x", static_cast<size_t>(-1)), 0u);
    EXPECT_EQ(Held(buffer), "ab");
    EXPECT_EQ(buffer.GetCapacity(), 1024u);
}
