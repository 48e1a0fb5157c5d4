// Replays the fuzz corpus and seeded random inputs through the classification fuzz check.
#include "fuzz_classify.h"
#include "tests/support/fuzz_corpus.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(FuzzClassify, Corpus)
{
    const auto files = ReadFuzzCorpus(std::string(TEST_FIXTURE_DIR) + "/rules/fuzz_corpus");
    // Without this an empty corpus would pass with nothing checked.
    ASSERT_FALSE(files.empty());
    for (const FuzzCorpusFile& file : files)
    {
        const char* failure = CheckClassification(file.data.data(), file.data.size());
        EXPECT_EQ(failure, nullptr) << file.path << ": " << failure;
    }
}

TEST(FuzzClassify, RandomInputs)
{
    // The fixed seed repeats the same inputs in each run, so the round number in a failure message
    // leads back to its input.
    std::mt19937 random(4242);
    std::vector<uint8_t> data;
    for (int round = 0; round < 4000; ++round)
    {
        data.resize(2 + random() % 80);
        for (uint8_t& byte : data)
            byte = static_cast<uint8_t>(random());
        // Mostly real cards, drawn from few values, so that hands form.
        for (size_t i = 2; i + 1 < data.size(); i += 2)
            if (random() % 8 != 0)
            {
                // The high bit selects a card by index. The index is at most 54 + 3 * 13 + 2 = 95,
                // below 108, so decoding keeps it; only 24 different cards can come up, which
                // makes equal values frequent.
                data[i] = 0x80;
                data[i + 1] =
                    static_cast<uint8_t>((random() % 2) * 54 + (random() % 4) * 13 + random() % 3);
            }
        const char* failure = CheckClassification(data.data(), data.size());
        ASSERT_EQ(failure, nullptr) << "round " << round << ": " << failure;
    }
}
