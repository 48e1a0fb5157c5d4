// Replays one fuzz entry over its corpus folders (FUZZ_CORPUS_DIRS, '|' between them) and
// over seeded mutations of each corpus file.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Defined by the fuzz entry that is linked with this test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
// A folder that cannot be opened is skipped without an error; the test's minimum of three inputs
// catches a corpus that is missing altogether. readdir gives no fixed order, so an input's index
// can differ between machines.
std::vector<std::vector<uint8_t>> Corpus()
{
    std::vector<std::vector<uint8_t>> inputs;
    std::stringstream dirs(FUZZ_CORPUS_DIRS);
    std::string dir;
    while (std::getline(dirs, dir, '|'))
    {
        const std::string path = std::string(TEST_FIXTURE_DIR) + "/" + dir;
        DIR* handle = opendir(path.c_str());
        if (handle == nullptr)
            continue;
        while (dirent* entry = readdir(handle))
        {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream in(path + "/" + entry->d_name, std::ios::binary);
            inputs.emplace_back(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
        }
        closedir(handle);
    }
    return inputs;
}

TEST(FuzzReplay, CorpusAndMutations)
{
    const auto corpus = Corpus();
    ASSERT_GE(corpus.size(), 3u);
    // The seed is fixed, so the same files in the same order give the same mutations. One
    // generator serves all files, so a new file changes the mutations of those after it.
    std::mt19937 random(1313);
    for (size_t i = 0; i < corpus.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(LLVMFuzzerTestOneInput(corpus[i].data(), corpus[i].size()), 0);
        for (int round = 0; round < 300; ++round)
        {
            std::vector<uint8_t> input = corpus[i];
            // One to six changes, each either one flipped bit or a whole new byte.
            const unsigned flips = 1 + random() % 6;
            for (unsigned f = 0; f < flips && !input.empty(); ++f)
            {
                const size_t at = random() % input.size();
                if (random() % 2)
                    input[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                else
                    input[at] = static_cast<uint8_t>(random());
            }
            // About one input in five is also cut short, to anything from 0 to size - 1 bytes.
            if (random() % 5 == 0 && !input.empty())
                input.resize(random() % input.size());
            ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0) << "round " << round;
        }
    }
}
} // namespace
