/*
 * Checks CCrc32 against well-known answers, zlib's table and a plain bytewise loop. Compute
 * handles a whole buffer, while Update passes on a raw running value that starts as 0xFFFFFFFF and
 * is inverted by the caller at the end. The last test runs both through InBothForms, so the
 * processor's fast form and the portable one must give equal results.
 */
#include "core/crc32.h"
#include "tests/core/cpu_forms.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <thread>
#include <vector>

TEST(Crc32, KnownAnswers)
{
    const CCrc32 crc;
    EXPECT_EQ(crc.GetTable()[1], 0x77073096u);
    EXPECT_EQ(crc.Compute("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc.Compute("", 0), 0u);
    // A null pointer gives 0 whatever length comes with it.
    EXPECT_EQ(crc.Compute(nullptr, 5), 0u);
    // Reverses the order of the lowest bits, as many as the second argument says: over 8 bits, bit
    // 0 moves to bit 7, giving 0x80.
    EXPECT_EQ(CCrc32::Reflect(0x1, 8), 0x80u);
    EXPECT_EQ(CCrc32::Reflect(0x3, 32), 0xC0000000u);
}

TEST(Crc32, TableIsZlibs)
{
    const CCrc32 crc;
    const auto* zlib = get_crc_table();
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(crc.GetTable()[i], uint32_t(zlib[i])) << i;
}

TEST(Crc32, UpdateContinuesAcrossPieces)
{
    const CCrc32 crc;
    const char* text = "The quick brown fox jumps over the lazy dog";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    uint32_t running = crc.Update(bytes, 10, 0xFFFFFFFFu);
    // The running value goes in exactly as it came out. Inverting it between the pieces would
    // spoil the result; that happens once, after the last one.
    running = crc.Update(bytes + 10, std::strlen(text) - 10, running);
    EXPECT_EQ(~running, 0x414FA339u);
}

TEST(Crc32, TwoThreadsComputeAtOnce)
{
    std::vector<uint8_t> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    const uint32_t expected = CCrc32().Compute(data.data(), data.size());
    uint32_t results[2] = {};
    // Each thread has its own CCrc32 and its own result slot, so any state they share lies inside
    // the class.
    std::thread a([&] { results[0] = CCrc32().Compute(data.data(), data.size()); });
    std::thread b([&] { results[1] = CCrc32().Compute(data.data(), data.size()); });
    a.join();
    b.join();
    EXPECT_EQ(results[0], expected);
    EXPECT_EQ(results[1], expected);
}

// Every length 0-300 and past a few fold steps, at every alignment within a word, in the
// fast and the portable form, against the bytewise definition.
TEST(Crc32, FastAndPortableFormsAgreeWithTheBytewiseForm)
{
    // Leaves room for the longest length, 4100, at the largest offset, 3.
    std::vector<uint8_t> data(4200);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 131 + i / 7 + 3);
    const uint32_t* table = CCrc32().GetTable();
    const auto bytewise = [table](const uint8_t* p, size_t n)
    {
        uint32_t running = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i)
            running = (running >> 8) ^ table[(running ^ p[i]) & 0xFF];
        return ~running;
    };
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    for (size_t n : {511u, 512u, 1000u, 4000u, 4056u, 4100u})
        lengths.push_back(n);
    InBothForms(
        [&]
        {
            // Built inside the scope, so that construction as well as the calls run in the form
            // being tested.
            const CCrc32 crc;
            for (size_t offset = 0; offset < 4; ++offset)
                for (size_t n : lengths)
                {
                    const uint8_t* p = data.data() + offset;
                    const uint32_t expected = n == 0 ? 0 : bytewise(p, n);
                    ASSERT_EQ(crc.Compute(p, n), expected) << n << " at " << offset;
                    // For n = 0 Update must hand back its start value, whose inverse is 0.
                    ASSERT_EQ(~crc.Update(p, n, 0xFFFFFFFFu), bytewise(p, n)) << n;
                }
            // A running value carried across pieces cut anywhere.
            for (size_t cut = 0; cut < 200; cut += 7)
            {
                // The cut moves in steps of 7 from 0 to 196, so the second piece starts at
                // changing alignments; with cut 0 the first piece is empty.
                const uint32_t running = crc.Update(data.data(), cut, 0xFFFFFFFFu);
                ASSERT_EQ(~crc.Update(data.data() + cut, 4000 - cut, running),
                          bytewise(data.data(), 4000))
                    << cut;
            }
        });
}
