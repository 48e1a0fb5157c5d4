// The codec against the protocol peer's Python implementation (zlib and AES of Python).
#include "core/msg_codec.h"
#include "core/wire_format.h"
#include "core/wire_receiver.h"
#include "socket_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The same 16 bytes as kKey, spelled in hex for the tool's command line. The two must change
// together, or neither side can decode the other's data.
const char kKeyHex[] = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
const uint8_t kKey[16] = {0x0f, 0x1e, 0x2d, 0x3c, 0x4b, 0x5a, 0x69, 0x78,
                          0x87, 0x96, 0xa5, 0xb4, 0xc3, 0xd2, 0xe1, 0xf0};

// Gives only the start of a command line. Callers add the subcommand and its arguments, each with
// a space in front.
std::string Tool()
{
    return std::string("/usr/bin/python3 ") + TEST_FIXTURE_DIR + "/peers/codec_tool.py";
}

// A file that can't be opened reads as an empty vector, so a missing result shows up as a mismatch
// in the caller's comparison.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The same n and seed give the same bytes on every run, so a failure can be repeated from the
// trace text alone. For n = 1 and seed 1 the state becomes 1103527590; its bits from 16 up leave 2
// modulo 4, so the byte is text, and its bits from 8 up leave 5 modulo 9, which picks 'f'.
std::vector<uint8_t> Sample(size_t n, unsigned seed)
{
    std::vector<uint8_t> bytes(n);
    unsigned state = seed;
    for (size_t i = 0; i < n; ++i)
    {
        // Unsigned arithmetic wraps by definition, and the generator relies on that.
        state = state * 1103515245u + 12345u;
        // Mostly text-like, so that deflate has something to do.
        bytes[i] = (state >> 16) % 4 ? static_cast<uint8_t>("abcdefgh "[(state >> 8) % 9])
                                     : static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

class CodecPython : public testing::Test
{
protected:
    std::string Path(const char* name) const
    {
        // One set of files per process: other checkouts may run this test at the same time.
        return std::string(testing::TempDir()) + "codec_python_" + std::to_string(getpid()) + "_" +
               name;
    }
    // Runs after a failed assertion too. Not every test writes all four files; removing one that
    // isn't there just fails, and the result is ignored. A new name passed to Path belongs in this
    // list as well.
    void TearDown() override
    {
        for (const char* name : {"plain", "encoded", "decoded", "stream"})
            std::remove(Path(name).c_str());
    }
};

TEST_F(CodecPython, PythonLayersDecodeHere)
{
    for (const char* mode : {"none", "sync", "finished"})
        for (int cipher : {0, 1})
            for (size_t n : {size_t(1), size_t(200), size_t(4096), size_t(40000), size_t(100000)})
            {
                SCOPED_TRACE(testing::Message() << mode << " " << cipher << " " << n);
                const auto data = Sample(n, unsigned(n));
                WriteFile(Path("plain"), data);
                const std::string command = Tool() + " encode " + kKeyHex + " " + mode + " " +
                                            std::to_string(cipher) + " " + Path("plain") + " " +
                                            Path("encoded");
                // The files are reused from round to round. Without this stop, a failed tool run
                // would leave the previous round's output to be read as if it were new.
                ASSERT_EQ(std::system(command.c_str()), 0);
                const auto encoded = ReadFile(Path("encoded"));
                CByteBuffer buffer;
                buffer.Append(encoded.data(), encoded.size());
                // The codec is built with 0 for both cipher and compression, yet has to undo every
                // combination the tool produced. Decoding therefore depends on what the encoded
                // bytes say, not on these two arguments.
                ASSERT_EQ(CMsgCodec(kKey, 128, 0, 0).Transform(buffer, CODEC_DECODE), 1);
                EXPECT_EQ(
                    std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize()),
                    data);
            }
}

TEST_F(CodecPython, LayersFromHereDecodeInPython)
{
    // The length 16 is exactly one AES block, the edge case for padding; 1 and 200 leave a partial
    // block.
    for (uint32_t compress : {0u, COMPRESS_DEFLATE})
        for (uint32_t cipher : {0u, CIPHER_AES})
            for (size_t n : {size_t(1), size_t(16), size_t(200), size_t(40000), size_t(100000)})
            {
                SCOPED_TRACE(testing::Message() << compress << " " << cipher << " " << n);
                const auto data = Sample(n, unsigned(n) + 7);
                CByteBuffer buffer;
                buffer.Append(data.data(), data.size());
                // Transform works in place: from here on the buffer holds the encoded bytes, and
                // only data still has the plain ones.
                ASSERT_EQ(CMsgCodec(kKey, 128, cipher, compress).Transform(buffer, CODEC_ENCODE),
                          1);
                WriteFile(
                    Path("encoded"),
                    std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize()));
                // The tool is told neither the cipher nor the compression, so it too must find the
                // layers from the bytes.
                const std::string command =
                    Tool() + " decode " + kKeyHex + " " + Path("encoded") + " " + Path("decoded");
                ASSERT_EQ(std::system(command.c_str()), 0);
                EXPECT_EQ(ReadFile(Path("decoded")), data);
            }
}

// Receives each message the receiver has put together and decodes it at once, keeping its own copy
// of the fields the test compares.
struct Decoded : IWireSink
{
    struct Entry
    {
        bool reply;
        uint32_t id;
        int32_t code;
        std::vector<uint8_t> body;
    };
    std::vector<Entry> entries;

    void Take(bool reply, const uint8_t* assembled, size_t length)
    {
        MsgEnvelope* e = nullptr;
        SocketMsg* m = nullptr;
        // A failed assertion returns from Take only, not from the test. The entry is then missing,
        // which the count check in the test catches.
        ASSERT_EQ(DecodeMessage(assembled, length, &e, &m, kKey, 128, 0, 0, kMaxFragment), 1);
        // The body is copied because the records it lives in are deleted right below.
        entries.push_back({reply, e->messageId, m->header.code,
                           std::vector<uint8_t>(m->body, m->body + m->bodyLength)});
        DeleteSocketRecords(e, m);
    }
    void OnMessageComplete(const uint8_t* a, size_t n) override { Take(false, a, n); }
    void OnReplyComplete(const uint8_t* a, size_t n) override { Take(true, a, n); }
};

TEST_F(CodecPython, PythonPacketStreamIsReassembled)
{
    const std::string command = Tool() + " stream " + kKeyHex + " " + Path("stream");
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto stream = ReadFile(Path("stream"));
    // Pieces of 3 bytes cut the stream at places unrelated to its structure, 4096 is an ordinary
    // read size, and the last step delivers everything in one go. The outcome must be the same for
    // all three.
    for (size_t step : {size_t(3), size_t(4096), stream.size()})
    {
        SCOPED_TRACE(step);
        CWireReceiver receiver;
        // Set before any byte arrives, since the stream's last message is the reply with id 7 and
        // has to come out through OnReplyComplete.
        receiver.SetAwaitedReply(7);
        Decoded sink;
        for (size_t i = 0; i < stream.size(); i += step)
        {
            const size_t n = std::min(step, stream.size() - i);
            receiver.AppendReceived(stream.data() + i, n);
            // A piece that ends in the middle of a unit is no error: the call must still return
            // Ok, and the rest follows with later pieces.
            ASSERT_EQ(receiver.ProcessUnits(sink), CWireReceiver::Result::Ok);
        }
        ASSERT_EQ(sink.entries.size(), 4u);
        const size_t sizes[] = {100, 40000, 33000};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FALSE(sink.entries[size_t(i)].reply);
            EXPECT_EQ(sink.entries[size_t(i)].code, 5000 + i);
            EXPECT_EQ(sink.entries[size_t(i)].id, uint32_t(i + 1));
            // PeerPattern must produce the same bytes as the tool for a given size and number,
            // here 100, 40000 and 33000 bytes for numbers 0 to 2.
            EXPECT_EQ(sink.entries[size_t(i)].body, PeerPattern(sizes[i], i));
        }
        EXPECT_TRUE(sink.entries[3].reply);
        EXPECT_EQ(sink.entries[3].id, 7u);
        EXPECT_EQ(sink.entries[3].body, PeerPattern(10000, 4));
    }
}
} // namespace
