// Replays the fuzz corpus and seeded random inputs through the classification fuzz check.
#include "fuzz_classify.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> CorpusFiles()
{
    const std::string dir = std::string(TEST_FIXTURE_DIR) + "/rules/fuzz_corpus";
    std::vector<std::string> files;
    if (DIR* handle = opendir(dir.c_str()))
    {
        while (dirent* entry = readdir(handle))
            if (entry->d_name[0] != '.')
                files.push_back(dir + "/" + entry->d_name);
        closedir(handle);
    }
    return files;
}
} // namespace

TEST(FuzzClassify, Corpus)
{
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
        const char* failure = CheckClassification(data.data(), data.size());
        EXPECT_EQ(failure, nullptr) << file << ": " << failure;
    }
}

TEST(FuzzClassify, RandomInputs)
{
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
                data[i] = 0x80;
                data[i + 1] =
                    static_cast<uint8_t>((random() % 2) * 54 + (random() % 4) * 13 + random() % 3);
            }
        const char* failure = CheckClassification(data.data(), data.size());
        ASSERT_EQ(failure, nullptr) << "round " << round << ": " << failure;
    }
}
