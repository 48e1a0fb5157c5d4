// Runs the fuzz entry over seeded random inputs and mutations of valid streams.
#include "tests/core/fuzz_wire.h"

#include "core/daily_log.h"
#include "core/wire_format.h"
#include "tests/support/fuzz_corpus.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
// Must hold the same bytes as the key in the fuzz entry, or the encrypted streams built here would
// never decode there.
const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Builds an input the fuzz entry can take apart: two control bytes, then one encoded message cut
// into fragments, each framed as a unit. All choices come from rng, so a seed reproduces its
// stream.
std::vector<uint8_t> ValidStream(std::mt19937& rng)
{
    std::vector<uint8_t> body(rng() % 9000);
    // Values of 0 to 15 only, so the deflate setting has something to gain.
    for (auto& b : body)
        b = static_cast<uint8_t>(rng() % 16);
    CByteBuffer encoded;
    EncodeMessage(MsgHeader{0, int32_t(rng()), {0, 0, 0, 0}}, body.data(), int32_t(body.size()),
                  kKey, 128, rng() % 2 ? 0x100u : 0u, rng() % 2 ? 0x400u : 0u, encoded);
    CByteBuffer list;
    SplitFragments(encoded.GetData(), encoded.GetSize(), list, kMaxFragment);
    // The entry reads these as the awaited reply id and the cut between its two reads.
    std::vector<uint8_t> stream = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
    size_t offset = 0;
    const uint8_t* chunk;
    size_t length;
    uint32_t fragment = 1;
    // The type is drawn once per stream, but the message id below once per fragment, so a message
    // of several fragments often mixes ids.
    const uint32_t type = 1 + rng() % 2;
    while (NextFragment(list.GetData(), list.GetSize(), offset, chunk, length))
    {
        PacketHeader h{};
        h.type = type;
        h.messageId = 1 + rng() % 3;
        h.fragment = fragment++;
        // NextFragment has already moved offset past this chunk, so it equals the list size only
        // on the final one.
        h.lastFragment = offset == list.GetSize();
        CByteBuffer unit;
        FramePacket(h, chunk, length, rng() % 2, unit);
        stream.insert(stream.end(), unit.GetData(), unit.GetData() + unit.GetSize());
    }
    return stream;
}

TEST(FuzzWire, Corpus)
{
    InitLog(nullptr, LOG_NEWLINE);
    const auto files = ReadFuzzCorpus(std::string(TEST_FIXTURE_DIR) + "/core/fuzz_corpus/wire");
    ASSERT_FALSE(files.empty());
    // The counters run on across tests, so only the growth counts. Direct decodes by the entry
    // don't add to it; the receiver must have completed a message.
    const size_t before = GetFuzzWireReached().decoded;
    for (const FuzzCorpusFile& file : files)
        EXPECT_EQ(LLVMFuzzerTestOneInput(file.data.data(), file.data.size()), 0) << file.path;
    EXPECT_GT(GetFuzzWireReached().decoded, before);
}

TEST(FuzzWire, SeededInputs)
{
    // Bad fragment lists are logged; keep the log off the disk here.
    InitLog(nullptr, LOG_NEWLINE);
    // A copy, since the returned reference changes with the runs below.
    const FuzzWireReached before = GetFuzzWireReached();
    for (unsigned seed = 1; seed <= 3000; ++seed)
    {
        std::mt19937 rng(seed);
        std::vector<uint8_t> input;
        // Seeds 3, 6, 9 and so on give raw noise, 1000 of the 3000; the others mutate a valid
        // stream.
        if (seed % 3 == 0)
        {
            input.resize(rng() % 600);
            for (auto& b : input)
                b = static_cast<uint8_t>(rng());
        }
        else
        {
            input = ValidStream(rng);
            const unsigned flips = rng() % 8;
            for (unsigned i = 0; i < flips && !input.empty(); ++i)
                input[rng() % input.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
            // Cuts at least one byte, possibly all; the entry returns early below two bytes.
            if (rng() % 4 == 0 && !input.empty())
                input.resize(rng() % input.size());
        }
        SCOPED_TRACE(seed);
        EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
    // The seeded half reaches reassembly and decoding, not only the unit checks.
    const FuzzWireReached& after = GetFuzzWireReached();
    EXPECT_GT(after.messages - before.messages, 300u);
    EXPECT_GT(after.decoded - before.decoded, 200u);
}
} // namespace
