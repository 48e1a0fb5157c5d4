#include "core/crc32.h"
#include "core/msg_codec.h"
#include "core/wire_format.h"
#include "core/wire_receiver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::vector<uint8_t> Bytes(const CByteBuffer& buffer)
{
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes[offset + size_t(i)];
    return v;
}

std::vector<uint8_t> Pattern(size_t n, int seed = 0)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + size_t(seed) * 31 + i / 251);
    return bytes;
}

TEST(WireFormat, GreetingIsTwentyFiveBytes)
{
    CByteBuffer unit;
    ASSERT_TRUE(BuildGreeting(kGreetingText, unit));
    const auto bytes = Bytes(unit);
    ASSERT_EQ(bytes.size(), 25u);
    EXPECT_EQ(Word(bytes, 0), 21u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4]), 21),
              std::string("Hello! Tarvelmonoch.\0", 21));
}

TEST(WireFormat, SplitAtTheMaximum)
{
    for (size_t n : {size_t(1), size_t(4000), size_t(4001), size_t(12000), size_t(12001)})
    {
        const auto data = Pattern(n);
        CByteBuffer list;
        const int count = SplitFragments(data.data(), n, list, kMaxFragment);
        EXPECT_EQ(count, int((n + 3999) / 4000));
        const auto bytes = Bytes(list);
        EXPECT_EQ(bytes.size(), n + 4 * size_t(count));
        EXPECT_EQ(Word(bytes, 0), std::min<size_t>(n, 4000));
        CByteBuffer joined;
        EXPECT_EQ(JoinFragments(list.GetData(), list.GetSize(), joined, kMaxFragment), count);
        EXPECT_EQ(Bytes(joined), data);
    }
    CByteBuffer list;
    EXPECT_EQ(SplitFragments(nullptr, 0, list, kMaxFragment), 0);
    const auto data = Pattern(10);
    EXPECT_EQ(SplitFragments(data.data(), data.size(), list, kMaxFragment + 1), 0);
}

// Packet layout by offsets: N, 13 words, payload length, payload; CRC with words 2, 3 as 0.
TEST(WireFormat, PacketLayout)
{
    PacketHeader h{};
    h.type = 1;
    h.sequence = 7;
    h.messageId = 3;
    h.fragment = 2;
    h.lastFragment = 1;
    h.replyWanted = 1;
    const auto payload = Pattern(4000);
    CByteBuffer unit;
    ASSERT_TRUE(FramePacket(h, payload.data(), payload.size(), true, unit));
    auto bytes = Bytes(unit);
    ASSERT_EQ(bytes.size(), 4060u);
    EXPECT_EQ(Word(bytes, 0), 4056u);
    EXPECT_EQ(Word(bytes, 4), 1u);
    EXPECT_EQ(Word(bytes, 8), 7u);
    EXPECT_EQ(Word(bytes, 12), 1u);
    EXPECT_EQ(Word(bytes, 28), 3u);
    EXPECT_EQ(Word(bytes, 32), 2u);
    EXPECT_EQ(Word(bytes, 36), 1u);
    EXPECT_EQ(Word(bytes, 44), 1u);
    EXPECT_EQ(Word(bytes, 56), 4000u);
    for (size_t offset : {20, 24, 40, 48, 52})
        EXPECT_EQ(Word(bytes, offset), 0u) << offset;
    const uint32_t crc = Word(bytes, 16);
    std::memset(&bytes[12], 0, 8);
    EXPECT_EQ(CCrc32().Compute(bytes.data(), bytes.size()), crc);
    EXPECT_FALSE(FramePacket(h, payload.data(), 4001, true, unit));
    EXPECT_FALSE(FramePacket(h, payload.data(), 0, true, unit));
}

TEST(WireFormat, CheckPacketLengthsAndCrc)
{
    PacketHeader h{};
    h.type = 2;
    h.messageId = 1;
    h.fragment = 1;
    const auto payload = Pattern(100);
    CByteBuffer unit;
    ASSERT_TRUE(FramePacket(h, payload.data(), payload.size(), true, unit));
    EXPECT_EQ(CheckPacket(unit.GetData(), unit.GetSize()), PacketCheck::Ok);
    auto bad = Bytes(unit);
    bad[100] ^= 1;
    EXPECT_EQ(CheckPacket(bad.data(), bad.size()), PacketCheck::BadCrc);
    ASSERT_TRUE(FramePacket(h, payload.data(), payload.size(), false, unit));
    auto plain = Bytes(unit);
    EXPECT_EQ(CheckPacket(plain.data(), plain.size()), PacketCheck::Ok);
    plain[56] = 99; // payload length disagrees with N
    EXPECT_EQ(CheckPacket(plain.data(), plain.size()), PacketCheck::BadLength);

    for (uint32_t n : {0u, 8u, 23u, 24u, 25u, 56u, 4057u})
    {
        std::vector<uint8_t> u(n + 4, 0);
        u[0] = static_cast<uint8_t>(n);
        u[1] = static_cast<uint8_t>(n >> 8);
        EXPECT_EQ(CheckPacket(u.data(), u.size()),
                  n == 24 ? PacketCheck::Short : PacketCheck::BadLength)
            << n;
    }
}

TEST(WireFormat, DecodeMessageChecksTheBody)
{
    const MsgHeader header{0, 201001, {0, 0, 0, 0}};
    const auto body = Pattern(50);
    for (int32_t claimed : {50, 51, -1, 0})
    {
        CByteBuffer message;
        ASSERT_TRUE(BuildMessage(header, body.data(), 50, message));
        WriteLe32(uint32_t(claimed), message.GetData(kMsgBodyLengthOffset));
        ASSERT_EQ(CMsgCodec(kKey, 128, CIPHER_AES, 0).Transform(message, CODEC_ENCODE), 1);
        CByteBuffer assembled;
        const MsgEnvelope env{5, 9, 1, 3, {0, 0}};
        assembled.Append(&env, sizeof env);
        CByteBuffer list;
        ASSERT_GT(SplitFragments(message.GetData(), message.GetSize(), list, kMaxFragment), 0);
        assembled.Append(list.GetData(), list.GetSize());
        MsgEnvelope* e = nullptr;
        SocketMsg* m = nullptr;
        const int ok = DecodeMessage(assembled.GetData(), assembled.GetSize(), &e, &m, kKey, 128, 0,
                                     0, kMaxFragment);
        EXPECT_EQ(ok, claimed == 50 || claimed == 0 ? 1 : 0) << claimed;
        if (ok)
        {
            EXPECT_EQ(e->messageId, 9u);
            EXPECT_EQ(e->engineId, 3u);
            EXPECT_EQ(m->header.code, 201001);
            EXPECT_EQ(m->bodyLength, claimed);
            EXPECT_EQ(m->body == nullptr, claimed == 0);
            SocketMsg copy{};
            EXPECT_EQ(CopySocketMsg(copy, *m), claimed);
            FreeSocketMsg(&copy);
        }
        else
        {
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(m, nullptr);
        }
        DeleteSocketRecords(e, m);
    }
}

// A sink that decodes what completes.
struct Collect : IWireSink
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
        if (!DecodeMessage(assembled, length, &e, &m, kKey, 128, 0, 0, kMaxFragment))
            return;
        entries.push_back({reply, e->messageId, m->header.code,
                           std::vector<uint8_t>(m->body, m->body + m->bodyLength)});
        DeleteSocketRecords(e, m);
    }
    void OnMessageComplete(const uint8_t* a, size_t n) override { Take(false, a, n); }
    void OnReplyComplete(const uint8_t* a, size_t n) override { Take(true, a, n); }
};

// Packets of one message from the sending side; fragment order as given (1-based).
std::vector<uint8_t> Packets(uint32_t type, uint32_t id, int32_t code,
                             const std::vector<uint8_t>& body, std::vector<uint32_t> order = {})
{
    CByteBuffer encoded;
    EXPECT_TRUE(EncodeMessage(MsgHeader{0, code, {0, 0, 0, 0}}, body.data(), int32_t(body.size()),
                              kKey, 128, CIPHER_AES, COMPRESS_DEFLATE, encoded));
    CByteBuffer list;
    const int count = SplitFragments(encoded.GetData(), encoded.GetSize(), list, kMaxFragment);
    std::vector<std::vector<uint8_t>> chunks;
    size_t offset = 0;
    const uint8_t* chunk;
    size_t length;
    while (NextFragment(list.GetData(), list.GetSize(), offset, chunk, length))
        chunks.emplace_back(chunk, chunk + length);
    if (order.empty())
        for (int i = 1; i <= count; ++i)
            order.push_back(uint32_t(i));
    std::vector<uint8_t> out;
    for (uint32_t f : order)
    {
        PacketHeader h{};
        h.type = type;
        h.messageId = id;
        h.fragment = f;
        h.lastFragment = f == uint32_t(count);
        CByteBuffer unit;
        EXPECT_TRUE(FramePacket(h, chunks[f - 1].data(), chunks[f - 1].size(), true, unit));
        out.insert(out.end(), unit.GetData(), unit.GetData() + unit.GetSize());
    }
    return out;
}

std::vector<uint8_t> Noise(size_t n)
{
    std::vector<uint8_t> bytes(n);
    uint32_t s = 12345;
    for (auto& b : bytes)
    {
        s = s * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(s >> 24);
    }
    return bytes;
}

CWireReceiver::Result Feed(CWireReceiver& r, const std::vector<uint8_t>& bytes, Collect& sink)
{
    r.AppendReceived(bytes.data(), bytes.size());
    return r.ProcessUnits(sink);
}

TEST(WireReceiver, ReassemblesAcrossArbitraryCuts)
{
    const auto body = Noise(9000); // incompressible: three fragments
    auto stream = Packets(1, 1, 5001, body);
    const auto second = Packets(1, 2, 5002, Pattern(300));
    stream.insert(stream.end(), second.begin(), second.end());
    for (size_t step : {size_t(1), size_t(7), size_t(4096), stream.size()})
    {
        CWireReceiver r;
        Collect sink;
        for (size_t i = 0; i < stream.size(); i += step)
        {
            std::vector<uint8_t> piece(stream.begin() + long(i),
                                       stream.begin() + long(std::min(stream.size(), i + step)));
            ASSERT_EQ(Feed(r, piece, sink), CWireReceiver::Result::Ok);
        }
        ASSERT_EQ(sink.entries.size(), 2u);
        EXPECT_EQ(sink.entries[0].body, body);
        EXPECT_EQ(sink.entries[1].code, 5002);
    }
}

TEST(WireReceiver, RepeatedFragmentDiscardsTheMessage)
{
    CWireReceiver r;
    Collect sink;
    EXPECT_EQ(Feed(r, Packets(1, 1, 5001, Noise(9000), {1, 2, 2, 3}), sink),
              CWireReceiver::Result::Ok);
    EXPECT_TRUE(sink.entries.empty());
    // A stray middle fragment with nothing in progress is ignored too.
    EXPECT_EQ(Feed(r, Packets(1, 2, 5002, Noise(9000), {2}), sink), CWireReceiver::Result::Ok);
    EXPECT_EQ(Feed(r, Packets(1, 3, 5003, Pattern(10)), sink), CWireReceiver::Result::Ok);
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].code, 5003);
}

// A gap in the fragment numbers (1, then 3) hands nothing on, whatever the bytes would decode
// to: the receiver itself is watched, not a decoding sink.
TEST(WireReceiver, FragmentGapHandsNothingOn)
{
    struct Count : IWireSink
    {
        int messages = 0;
        int replies = 0;
        void OnMessageComplete(const uint8_t*, size_t) override { ++messages; }
        void OnReplyComplete(const uint8_t*, size_t) override { ++replies; }
    };
    const auto body = Noise(9000); // three fragments
    {
        CWireReceiver r;
        Count sink;
        const auto gap = Packets(1, 1, 5001, body, {1, 3});
        r.AppendReceived(gap.data(), gap.size());
        EXPECT_EQ(r.ProcessUnits(sink), CWireReceiver::Result::Ok);
        EXPECT_EQ(sink.messages, 0);
        const auto whole = Packets(1, 2, 5002, body);
        r.AppendReceived(whole.data(), whole.size());
        EXPECT_EQ(r.ProcessUnits(sink), CWireReceiver::Result::Ok);
        EXPECT_EQ(sink.messages, 1);
    }
    {
        CWireReceiver r;
        Count sink;
        r.SetAwaitedReply(1);
        const auto gap = Packets(2, 1, 10, body, {1, 3});
        r.AppendReceived(gap.data(), gap.size());
        EXPECT_EQ(r.ProcessUnits(sink), CWireReceiver::Result::Error);
        EXPECT_EQ(sink.replies, 0);
    }
}

TEST(WireReceiver, RepliesAgainstTheAwaitedId)
{
    const auto body = Noise(9000);
    struct Case
    {
        const char* name;
        uint32_t awaited;
        uint32_t id;
        std::vector<uint32_t> order;
        CWireReceiver::Result result;
        bool delivered;
    } cases[] = {
        {"in order", 4, 4, {}, CWireReceiver::Result::Ok, true},
        {"repeat ignored", 4, 4, {1, 2, 2, 3}, CWireReceiver::Result::Ok, true},
        {"older id ignored", 4, 3, {}, CWireReceiver::Result::Ok, false},
        {"higher id", 4, 5, {}, CWireReceiver::Result::Error, false},
        {"none awaited", 0, 4, {}, CWireReceiver::Result::Error, false},
        {"skipped fragment", 4, 4, {1, 3}, CWireReceiver::Result::Error, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWireReceiver r;
        Collect sink;
        r.SetAwaitedReply(c.awaited);
        EXPECT_EQ(Feed(r, Packets(2, c.id, 10, body, c.order), sink), c.result);
        ASSERT_EQ(sink.entries.size(), c.delivered ? 1u : 0u);
        if (c.delivered)
        {
            EXPECT_TRUE(sink.entries[0].reply);
            EXPECT_EQ(sink.entries[0].body, body);
            uint32_t id = 9, fragments = 9;
            r.GetAwaitedReply(id, fragments);
            EXPECT_EQ(id, 0u);
        }
    }
}

TEST(WireReceiver, BadUnits)
{
    std::vector<uint8_t> shortUnit(28, 0);
    shortUnit[0] = 24;
    const auto good = Packets(1, 1, 7, Pattern(20));
    {
        // A unit of 24 bytes is skipped; what follows is still read.
        CWireReceiver r;
        Collect sink;
        auto stream = shortUnit;
        stream.insert(stream.end(), good.begin(), good.end());
        EXPECT_EQ(Feed(r, stream, sink), CWireReceiver::Result::Ok);
        EXPECT_EQ(sink.entries.size(), 1u);
    }
    const std::vector<std::vector<uint8_t>> errors = {
        {0, 0, 0, 0, 1},             // N of 0
        {0xFF, 0xFF, 0xFF, 0xFF, 1}, // negative
        {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
        {0xFF, 0xFF, 0xFF, 0x0F, 1}, // longer than any packet: refused before waiting
        {40, 0, 0, 0},               // 25 to 56
    };
    for (auto bytes : errors)
    {
        CWireReceiver r;
        Collect sink;
        bytes.resize(std::max<size_t>(bytes.size(), 44), 0);
        EXPECT_EQ(Feed(r, bytes, sink), CWireReceiver::Result::Error);
    }
    // Bad type, id 0, fragment 0.
    for (size_t word : {size_t(0), size_t(6), size_t(7)})
    {
        auto bad = good;
        std::memset(&bad[4 + 4 * word], 0, 4);
        if (word == 0)
            bad[4] = 3;
        std::memset(&bad[12], 0, 8); // no CRC
        CWireReceiver r;
        Collect sink;
        EXPECT_EQ(Feed(r, bad, sink), CWireReceiver::Result::Error) << word;
    }
}

TEST(WireReceiver, AssembledSizeIsCapped)
{
    // Fragments of a message that never ends: refused once the assembly passes the cap.
    CWireReceiver r;
    Collect sink;
    const auto payload = Noise(kMaxFragment);
    CWireReceiver::Result result = CWireReceiver::Result::Ok;
    uint32_t fragment = 1;
    for (; fragment < 400 && result == CWireReceiver::Result::Ok; ++fragment)
    {
        PacketHeader h{};
        h.type = 1;
        h.messageId = 1;
        h.fragment = fragment;
        CByteBuffer unit;
        ASSERT_TRUE(FramePacket(h, payload.data(), payload.size(), false, unit));
        r.AppendReceived(unit.GetData(), unit.GetSize());
        result = r.ProcessUnits(sink);
    }
    EXPECT_EQ(result, CWireReceiver::Result::Error);
    EXPECT_LE(size_t(fragment) * kMaxFragment, kMaxAssembledSize + 2 * kMaxFragment);
}

// What the engine does with a message that completes: decode it, and refuse one that is too
// large once decoded.
struct RefusingSink : IWireSink
{
    explicit RefusingSink(CWireReceiver& receiver) : m_receiver(receiver) {}
    void Take(const uint8_t* assembled, size_t length)
    {
        MsgEnvelope* e = nullptr;
        SocketMsg* m = nullptr;
        bool tooLarge = false;
        if (DecodeMessage(assembled, length, &e, &m, kKey, 128, 0, 0, kMaxFragment, tooLarge))
        {
            bodies.push_back(size_t(m->bodyLength));
            DeleteSocketRecords(e, m);
        }
        else if (tooLarge)
            m_receiver.RefuseMessage();
    }
    void OnMessageComplete(const uint8_t* a, size_t n) override { Take(a, n); }
    void OnReplyComplete(const uint8_t* a, size_t n) override { Take(a, n); }
    std::vector<size_t> bodies;

private:
    CWireReceiver& m_receiver;
};

// Packets of already encoded bytes, as a sender without the limit would send them.
std::vector<uint8_t> FrameEncoded(const CByteBuffer& encoded, uint32_t type, uint32_t id)
{
    CByteBuffer list;
    EXPECT_GT(SplitFragments(encoded.GetData(), encoded.GetSize(), list, kMaxFragment), 0);
    std::vector<uint8_t> out;
    size_t offset = 0;
    const uint8_t* chunk;
    size_t length;
    for (uint32_t f = 1; NextFragment(list.GetData(), list.GetSize(), offset, chunk, length); ++f)
    {
        PacketHeader h{};
        h.type = type;
        h.messageId = id;
        h.fragment = f;
        h.lastFragment = offset == list.GetSize();
        CByteBuffer unit;
        EXPECT_TRUE(FramePacket(h, chunk, length, false, unit));
        out.insert(out.end(), unit.GetData(), unit.GetData() + unit.GetSize());
    }
    return out;
}

// A message record of n bytes through both layers, with no limit applied.
CByteBuffer EncodeUnchecked(size_t n, uint32_t compress)
{
    std::vector<uint8_t> body(n - kMsgBodyOffset, 0);
    CByteBuffer encoded;
    EXPECT_TRUE(
        BuildMessage(MsgHeader{0, 7, {0, 0, 0, 0}}, body.data(), int32_t(body.size()), encoded));
    EXPECT_TRUE(CMsgCodec(kKey, 128, CIPHER_AES, compress).Transform(encoded, CODEC_ENCODE));
    return encoded;
}

// One limit: the sender refuses a record past it before anything is sent, the largest record
// travels, and a receiver refuses a larger one the same way whether the assembly or the
// decoded form passes it.
TEST(WireReceiver, LargestMessageIsOneLimit)
{
    const size_t largestBody = kMaxMessageSize - kMsgBodyOffset;
    std::vector<uint8_t> body(largestBody + 1, 0x5A);
    for (const uint32_t compress : {0u, COMPRESS_DEFLATE})
    {
        CByteBuffer encoded;
        EXPECT_FALSE(EncodeMessage(MsgHeader{0, 7, {0, 0, 0, 0}}, body.data(),
                                   int32_t(largestBody + 1), kKey, 128, CIPHER_AES, compress,
                                   encoded));
        ASSERT_TRUE(EncodeMessage(MsgHeader{0, 7, {0, 0, 0, 0}}, body.data(), int32_t(largestBody),
                                  kKey, 128, CIPHER_AES, compress, encoded));
        CWireReceiver r;
        RefusingSink sink(r);
        const auto stream = FrameEncoded(encoded, 1, 1);
        r.AppendReceived(stream.data(), stream.size());
        EXPECT_EQ(r.ProcessUnits(sink), CWireReceiver::Result::Ok);
        EXPECT_EQ(sink.bodies, std::vector<size_t>{largestBody});
    }
    // Stored one byte past the limit (the decoded form passes it), deflated far past it (the
    // inflated form does), stored past the largest encoding (the assembly does): each ends the
    // batch with an error and hands nothing on, as a request and as a reply.
    const CByteBuffer tooLarge[] = {EncodeUnchecked(kMaxMessageSize + 1, 0),
                                    EncodeUnchecked(4 * kMaxMessageSize, COMPRESS_DEFLATE),
                                    EncodeUnchecked(kMaxEncodedSize + 1, 0)};
    for (const CByteBuffer& encoded : tooLarge)
        for (const uint32_t type : {1u, 2u})
        {
            CWireReceiver r;
            r.SetAwaitedReply(1);
            RefusingSink sink(r);
            const auto stream = FrameEncoded(encoded, type, 1);
            r.AppendReceived(stream.data(), stream.size());
            EXPECT_EQ(r.ProcessUnits(sink), CWireReceiver::Result::Error) << encoded.GetSize();
            EXPECT_TRUE(sink.bodies.empty());
        }
}
} // namespace
