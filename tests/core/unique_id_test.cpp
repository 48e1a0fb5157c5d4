/*
 * Feeds MakeUniqueIdFrom with sources that write known bytes or fail, to show when it turns to the
 * fallback and that it refuses a null text or one that is not empty.
 */
#include "core/unique_id.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Gives 1, 18, 35 and so on, in hex 01, 12, 23. Fifteen such bytes up to 239 (ef) make the thirty
// digits expected below.
int Counting(void* output, int count)
{
    auto* out = static_cast<uint8_t*>(output);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(i * 17 + 1);
    return 1;
}

int Sevens(void* output, int count)
{
    std::memset(output, 0x77, static_cast<size_t>(count));
    return 1;
}

// Fails after scribbling, as a source may.
int Failing(void* output, int count)
{
    std::memset(output, 0xEE, static_cast<size_t>(count));
    return 0;
}
} // namespace

TEST(MakeUniqueId, UsesTheFirstSourceThatGivesBytes)
{
    const struct
    {
        const char* before;
        RandomSource primary;
        RandomSource fallback;
        int result;
        const char* after;
    } cases[] = {
        {"", Counting, Sevens, 1, "0112233445566778899aabbccddeef"},
        {"", Failing, Sevens, 1, "777777777777777777777777777777"},
        {"", Failing, nullptr, 0, ""},
        {"", Failing, Failing, 0, ""},
        {"", nullptr, nullptr, 0, ""},
        {"abc", Counting, Sevens, 0, "abc"},
    };
    for (const auto& c : cases)
    {
        char text[64];
        std::memset(text, '#', sizeof text);
        std::strcpy(text, c.before);
        EXPECT_EQ(MakeUniqueIdFrom(text, c.primary, c.fallback), c.result) << c.before;
        EXPECT_STREQ(text, c.after);
        if (c.result == 1)
        {
            // The digits end with a zero at index 30, so index 31 must still hold the filler.
            EXPECT_EQ(text[kUniqueIdDigits + 1], '#');
        }
    }
    EXPECT_EQ(MakeUniqueIdFrom(nullptr, Counting, Sevens), 0);
}
