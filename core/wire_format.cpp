/*
 * Converts messages to and from their wire form, in which each integer is little-endian. For
 * sending, EncodeMessage builds a record and passes it through the codec, and FramePacket wraps up
 * to kMaxFragment bytes in a unit with lengths and an optional CRC. For receiving, CheckPacket
 * tests a unit, and DecodeMessage takes an envelope followed by a fragment list, joins the
 * fragments, reverses the codec and allocates the two records that DeleteSocketRecords later
 * frees. Both directions must use the same key, key size and methods. The only shared state is the
 * constant CRC table.
 */
#include "core/wire_format.h"

#include "core/crc32.h"
#include "core/daily_log.h"
#include "core/msg_codec.h"

#include <algorithm>
#include <cstring>
#include <memory>

uint32_t ReadLe32(const uint8_t* p)
{
    // Built byte by byte, so neither the alignment of p nor the host's byte order matters: 78 56
    // 34 12 reads as 0x12345678.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void WriteLe32(uint32_t value, uint8_t* p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

namespace
{
// The table is constant: built once, shared by every thread.
const CCrc32& CrcTable()
{
    static const CCrc32 table;
    return table;
}

bool AppendLe32(CByteBuffer& out, uint32_t value)
{
    uint8_t bytes[4];
    WriteLe32(value, bytes);
    return out.Append(bytes, sizeof bytes) == sizeof bytes;
}

bool AppendBytes(CByteBuffer& out, const uint8_t* bytes, size_t count)
{
    // A count of 0 succeeds without touching the buffer, which lets BuildMessage pass a null body
    // of length 0.
    return count == 0 || out.Append(bytes, count) == count;
}

void WriteWords(const uint32_t* words, size_t count, uint8_t* out)
{
    for (size_t i = 0; i < count; ++i)
        WriteLe32(words[i], out + 4 * i);
}
} // namespace

bool BuildGreeting(const char* text, CByteBuffer& out)
{
    // The zero byte is counted: "Hi" is sent as the length 3 and three bytes, seven in all.
    const size_t length = std::strlen(text) + 1;
    out.Reset();
    return AppendLe32(out, static_cast<uint32_t>(length)) &&
           AppendBytes(out, reinterpret_cast<const uint8_t*>(text), length);
}

bool BuildMessage(const MsgHeader& header, const uint8_t* body, int32_t bodyLength,
                  CByteBuffer& out)
{
    if (bodyLength < 0 || (bodyLength > 0 && body == nullptr))
        return false;
    uint32_t words[6] = {uint32_t(header.kind), uint32_t(header.code)};
    for (int i = 0; i < 4; ++i)
        words[2 + i] = uint32_t(header.reserved[i]);
    uint8_t bytes[kMsgBodyOffset];
    WriteWords(words, 6, bytes);
    WriteLe32(uint32_t(bodyLength), bytes + kMsgBodyLengthOffset);
    out.Reset();
    return AppendBytes(out, bytes, sizeof bytes) && AppendBytes(out, body, size_t(bodyLength));
}

bool FramePacket(const PacketHeader& header, const uint8_t* payload, size_t length, bool withCrc,
                 CByteBuffer& out)
{
    if (length == 0 || length > kMaxFragment || payload == nullptr)
        return false;
    PacketHeader h = header;
    // The caller's CRC words are ignored. They must be 0 while the CRC is computed, because
    // CheckPacket also counts them as 0.
    h.crcPresent = 0;
    h.crc = 0;
    uint8_t head[kPayloadOffset];
    // The unit length leaves out its own four bytes: a payload of 100 gives 156 here, 100 in the
    // payload length field and a unit of 160 bytes.
    WriteLe32(static_cast<uint32_t>(kPacketOverhead + length), head);
    WriteWords(&h.type, sizeof h / 4, head + kPacketHeaderOffset);
    WriteLe32(static_cast<uint32_t>(length), head + kPayloadLengthOffset);
    out.Reset();
    if (!AppendBytes(out, head, sizeof head) || !AppendBytes(out, payload, length))
        return false;
    if (withCrc)
    {
        const uint32_t crc = CrcTable().Compute(out.GetData(), out.GetSize());
        // Patched in only after the CRC over the whole unit is known. Words 2 and 3 lie at unit
        // offsets 12 and 16.
        WriteLe32(1, out.GetData(kPacketHeaderOffset + 8));
        WriteLe32(crc, out.GetData(kPacketHeaderOffset + 12));
    }
    return true;
}

int SplitFragments(const uint8_t* bytes, size_t length, CByteBuffer& list, size_t maximum)
{
    list.Reset();
    if (length == 0 || bytes == nullptr || maximum == 0 || maximum > kMaxFragment)
        return 0;
    int count = 0;
    // With a maximum of 4000, 9000 bytes become chunks of 4000, 4000 and 1000, so the list takes
    // 9012 bytes and the count is 3.
    for (size_t offset = 0; offset < length; offset += maximum)
    {
        const size_t chunk = std::min(maximum, length - offset);
        if (!AppendLe32(list, static_cast<uint32_t>(chunk)) ||
            !AppendBytes(list, bytes + offset, chunk))
        {
            list.Reset();
            return 0;
        }
        ++count;
    }
    return count;
}

int JoinFragments(const uint8_t* list, size_t length, CByteBuffer& out, size_t maximum)
{
    out.Reset();
    int count = 0;
    size_t offset = 0;
    // Five bytes are a length and at least one byte of data; a remainder of one to four bytes is
    // ignored. The subtraction cannot wrap, because offset moves past a chunk only after it was
    // found to fit.
    while (length - offset >= 5)
    {
        const uint32_t chunk = ReadLe32(list + offset);
        offset += 4;
        // On a bad chunk the ones joined before it remain in out, so callers must go by the
        // returned 0.
        if (chunk > maximum || chunk > kMaxFragment)
        {
            WriteLog("packet length error! len = %ld", static_cast<long>(chunk));
            return 0;
        }
        if (chunk > length - offset || !AppendBytes(out, list + offset, chunk))
        {
            WriteLog("packet decompose error! len = %ld", static_cast<long>(chunk));
            return 0;
        }
        offset += chunk;
        ++count;
    }
    return count;
}

int DecodeMessage(const uint8_t* assembled, size_t length, MsgEnvelope** envelope,
                  SocketMsg** message, const uint8_t* key, int keyBits, uint32_t cipherMethod,
                  uint32_t compressMethod, size_t maximumFragment)
{
    bool tooLarge = false;
    return DecodeMessage(assembled, length, envelope, message, key, keyBits, cipherMethod,
                         compressMethod, maximumFragment, tooLarge);
}

int DecodeMessage(const uint8_t* assembled, size_t length, MsgEnvelope** envelope,
                  SocketMsg** message, const uint8_t* key, int keyBits, uint32_t cipherMethod,
                  uint32_t compressMethod, size_t maximumFragment, bool& tooLarge)
{
    tooLarge = false;
    *envelope = nullptr;
    *message = nullptr;
    if (assembled == nullptr || length < sizeof(MsgEnvelope))
        return 0;
    CByteBuffer joined;
    // A list without any chunk counts as a failure too, since it also returns 0.
    if (JoinFragments(assembled + sizeof(MsgEnvelope), length - sizeof(MsgEnvelope), joined,
                      maximumFragment) == 0)
        return 0;
    const CMsgCodec codec(key, keyBits, cipherMethod, compressMethod);
    if (!codec.Transform(joined, CODEC_DECODE))
    {
        tooLarge = codec.DecodedTooLarge();
        return 0;
    }
    // The size is tested again after decoding, so an oversized result is refused and flagged even
    // when the codec itself accepted it.
    if (joined.GetSize() > kMaxMessageSize)
    {
        tooLarge = true;
        return 0;
    }
    if (joined.GetSize() < kMsgBodyOffset)
        return 0;
    const uint8_t* data = joined.GetData();
    const int32_t bodyLength = static_cast<int32_t>(ReadLe32(data + kMsgBodyLengthOffset));
    // The size test above keeps this subtraction from wrapping. A decoded record of 40 bytes
    // allows a body of up to 12; bytes beyond the stated length are ignored.
    if (bodyLength < 0 || size_t(bodyLength) > joined.GetSize() - kMsgBodyOffset)
        return 0;
    // Both records stay owned here until everything has been copied, so an allocation that throws
    // leaks neither and the caller's pointers remain null.
    std::unique_ptr<MsgEnvelope> env(new MsgEnvelope{});
    uint32_t words[6];
    for (int i = 0; i < 6; ++i)
        words[i] = ReadLe32(assembled + 4 * i);
    std::memcpy(env.get(), words, sizeof words);
    std::unique_ptr<SocketMsg> msg(new SocketMsg{});
    msg->header.kind = static_cast<int32_t>(ReadLe32(data));
    msg->header.code = static_cast<int32_t>(ReadLe32(data + 4));
    for (int i = 0; i < 4; ++i)
        msg->header.reserved[i] = static_cast<int32_t>(ReadLe32(data + 8 + 4 * i));
    msg->bodyLength = bodyLength;
    if (bodyLength > 0)
    {
        msg->body = new uint8_t[size_t(bodyLength)];
        std::memcpy(msg->body, data + kMsgBodyOffset, size_t(bodyLength));
    }
    *envelope = env.release();
    *message = msg.release();
    return 1;
}

// The target's previous body pointer is overwritten without being freed, so the target must not
// own a body and must not be the source itself. A positive length with a null body is copied as
// length 0.
int32_t CopySocketMsg(SocketMsg& target, const SocketMsg& source)
{
    target.header = source.header;
    target.bodyLength = source.bodyLength;
    target.body = nullptr;
    if (source.bodyLength > 0 && source.body != nullptr)
    {
        target.body = new uint8_t[size_t(source.bodyLength)];
        std::memcpy(target.body, source.body, size_t(source.bodyLength));
    }
    else
    {
        target.bodyLength = 0;
    }
    return target.bodyLength;
}

void FreeSocketMsg(SocketMsg* message)
{
    if (message == nullptr)
        return;
    delete[] message->body;
    message->body = nullptr;
}

void DeleteSocketRecords(MsgEnvelope* envelope, SocketMsg* message)
{
    // The body has to go first: SocketMsg has no destructor, so deleting the record would not free
    // it.
    FreeSocketMsg(message);
    delete message;
    delete envelope;
}

PacketCheck CheckPacket(const uint8_t* unit, size_t unitSize)
{
    if (unitSize < kUnitLengthSize)
        return PacketCheck::BadLength;
    const uint32_t n = ReadLe32(unit);
    if (size_t(n) + kUnitLengthSize != unitSize)
        return PacketCheck::BadLength;
    if (n < kMinUnitLength)
        return PacketCheck::BadLength;
    // This must come before the next test, which would report a length of 24 as BadLength instead
    // of Short.
    if (n == kMinUnitLength)
        return PacketCheck::Short;
    // Only 57 to 4056 passes, meaning a payload of 1 to 4000 bytes. From here on the unit is long
    // enough for all header fields to be read.
    if (n <= kPacketOverhead || n > kPacketOverhead + kMaxFragment)
        return PacketCheck::BadLength;
    if (ReadLe32(unit + kPayloadLengthOffset) != n - kPacketOverhead)
        return PacketCheck::BadLength;
    // A unit with 0 in word 2 carries no CRC and is accepted on its lengths alone.
    if (ReadLe32(unit + kPacketHeaderOffset + 8) != 0)
    {
        // The CRC covers the unit with words 2 and 3 taken as 0.
        const CCrc32& crc = CrcTable();
        const uint8_t zeros[8] = {};
        const size_t before = kPacketHeaderOffset + 8;
        // The CRC runs in three steps: bytes 0 to 11, eight zeros in place of bytes 12 to 19, then
        // the rest. The start value and the final inversion must match what Compute does in
        // FramePacket.
        uint32_t running = crc.Update(unit, before, 0xFFFFFFFFu);
        running = crc.Update(zeros, sizeof zeros, running);
        running = crc.Update(unit + before + 8, unitSize - before - 8, running);
        if (~running != ReadLe32(unit + kPacketHeaderOffset + 12))
            return PacketCheck::BadCrc;
    }
    return PacketCheck::Ok;
}

bool NextFragment(const uint8_t* list, size_t length, size_t& offset, const uint8_t*& chunk,
                  size_t& chunkLength)
{
    if (offset > length || length - offset < 5)
        return false;
    const uint32_t n = ReadLe32(list + offset);
    // Unlike JoinFragments, this refuses an empty chunk. On false, offset and both outputs are
    // unchanged.
    if (n == 0 || n > kMaxFragment || n > length - offset - 4)
        return false;
    // Points into the list itself, so the list must outlive the chunk. A 3-byte chunk at offset 0
    // moves offset to 7.
    chunk = list + offset + 4;
    chunkLength = n;
    offset += 4 + n;
    return true;
}

bool EncodeMessage(const MsgHeader& header, const uint8_t* body, int32_t bodyLength,
                   const uint8_t* key, int keyBits, uint32_t cipherMethod, uint32_t compressMethod,
                   CByteBuffer& encoded)
{
    // The limit covers the 28 bytes before the body as well, matching the size DecodeMessage
    // accepts.
    if (bodyLength < 0 || size_t(bodyLength) > kMaxMessageSize - kMsgBodyOffset)
        return false;
    if (!BuildMessage(header, body, bodyLength, encoded))
        return false;
    const CMsgCodec codec(key, keyBits, cipherMethod, compressMethod);
    // The encoding replaces the record in the same buffer. After a false result the buffer may
    // still hold data, so the result must be checked before sending.
    return codec.Transform(encoded, CODEC_ENCODE) == 1 && encoded.GetSize() <= kMaxEncodedSize;
}
