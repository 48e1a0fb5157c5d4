// Replays the proxy fuzz entry over its corpus and over seeded replies of every proxy type,
// whole and mutated, in pieces of every size from one byte up.
#include "tests/core/fuzz_proxy.h"
#include "tests/support/fuzz_corpus.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The first control byte and the proxy's replies of a successful exchange.
std::vector<std::pair<uint8_t, Bytes>> Replies()
{
    const Bytes socks4 = {0, 90, 0x1F, 0x90, 10, 0, 0, 2};
    const Bytes socks5Ok = {5, 0, 0, 1, 10, 0, 0, 2, 0x04, 0x38};
    const Bytes socks5Name = Join({{5, 0, 0, 3, 10}, Text("proxy.test"), {0x04, 0x38}});
    const Bytes http = Text("HTTP/1.1 200 Connection established\r\nVia: test\r\n\r\n");
    return {
        {0x00, socks4},                             // SOCKS4 connect
        {0x01, socks4},                             // SOCKS4A connect
        {0x41, socks4},                             // SOCKS4A with a name
        {0x02, Join({{5, 0}, socks5Ok})},           // SOCKS5
        {0x42, Join({{5, 0}, socks5Name})},         // SOCKS5, name in the reply
        {0x22, Join({{5, 2, 1, 0}, socks5Ok})},     // SOCKS5 with logon
        {0x03, http},                               // HTTP CONNECT
        {0x23, http},                               // HTTP with credentials
        {0x10, Join({socks4, socks4})},             // SOCKS4 listen: bound, then peer
        {0x12, Join({{5, 0}, socks5Ok, socks5Ok})}, // SOCKS5 listen
        {0x03, Text("HTTP/1.0 407 Proxy Authentication\r\n\r\n")},
    };
}
} // namespace

TEST(FuzzProxy, Corpus)
{
    const auto files = ReadFuzzCorpus(std::string(TEST_FIXTURE_DIR) + "/core/fuzz_corpus/proxy");
    ASSERT_FALSE(files.empty());
    for (const FuzzCorpusFile& file : files)
        EXPECT_EQ(LLVMFuzzerTestOneInput(file.data.data(), file.data.size()), 0) << file.path;
}

TEST(FuzzProxy, RepliesInPiecesOfEverySize)
{
    const FuzzProxyReached before = GetFuzzProxyReached();
    for (const auto& [control, replies] : Replies())
        for (uint8_t piece = 0; piece < 64; ++piece)
        {
            Bytes input = Join({{control, piece}, replies});
            ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
        }
    // Every successful exchange succeeds in every piece size; the refusal fails in each.
    const FuzzProxyReached& after = GetFuzzProxyReached();
    EXPECT_EQ(after.succeeded - before.succeeded, 10u * 64u);
    EXPECT_EQ(after.failed - before.failed, 64u);
}

TEST(FuzzProxy, SeededMutations)
{
    std::mt19937 random(5150);
    const auto replies = Replies();
    for (int round = 0; round < 4000; ++round)
    {
        const auto& [control, reply] = replies[random() % replies.size()];
        Bytes input = Join({{static_cast<uint8_t>(round % 3 == 0 ? random() : control),
                             static_cast<uint8_t>(random())},
                            reply});
        const unsigned flips = random() % 6;
        for (unsigned i = 0; i < flips; ++i)
            input[2 + random() % (input.size() - 2)] ^= static_cast<uint8_t>(1u << (random() % 8));
        if (random() % 4 == 0)
            input.resize(2 + random() % (input.size() - 1));
        if (random() % 8 == 0)
            for (unsigned i = 0, n = random() % 300; i < n; ++i)
                input.push_back(static_cast<uint8_t>(random()));
        SCOPED_TRACE(round);
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}
