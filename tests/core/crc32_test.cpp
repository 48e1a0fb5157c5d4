#include "core/crc32.h"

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
    EXPECT_EQ(crc.Compute(nullptr, 5), 0u);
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
    std::thread a([&] { results[0] = CCrc32().Compute(data.data(), data.size()); });
    std::thread b([&] { results[1] = CCrc32().Compute(data.data(), data.size()); });
    a.join();
    b.join();
    EXPECT_EQ(results[0], expected);
    EXPECT_EQ(results[1], expected);
}
