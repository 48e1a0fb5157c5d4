/*
 * Buffers a peer's byte stream, cuts it into length-prefixed units and rebuilds messages from
 * their fragments. ProcessUnits checks each whole unit and hands it to HandlePacket, which picks
 * the assembly by packet type. A finished message reaches the sink as an envelope followed by its
 * fragments, each behind a 4-byte size. SetAwaitedReply must come before the reply's fragments,
 * because a reply with no awaited id is an error.
 */
#include "core/wire_receiver.h"

namespace
{
// Appends one fragment to an assembly holding the envelope and `fragments` fragments; false
// once the fragments' bytes would pass the largest encoded message.
bool AppendFragment(CByteBuffer& buffer, uint32_t fragments, const uint8_t* payload, size_t length)
{
    uint8_t size[4];
    WriteLe32(static_cast<uint32_t>(length), size);
    // Envelope and size words don't count towards the limit: with a 24-byte envelope and two
    // fragments held, a 132-byte buffer holds 132 - 24 - 8 = 100 payload bytes. The count passed
    // in must match the fragments already appended, or this unsigned subtraction is wrong.
    const size_t held = buffer.GetSize() - sizeof(MsgEnvelope) - sizeof size * fragments;
    if (held + length > kMaxEncodedSize)
        return false;
    return buffer.Append(size, sizeof size) == sizeof size &&
           buffer.Append(payload, length) == length;
}
} // namespace

PacketHeader ReadPacketHeader(const uint8_t* unit)
{
    uint32_t w[13];
    // Reads 52 bytes without a bounds check, so the unit must have passed CheckPacket. The words
    // fill PacketHeader in order, which ties this to the order of its fields.
    for (int i = 0; i < 13; ++i)
        w[i] = ReadLe32(unit + kPacketHeaderOffset + 4 * i);
    return PacketHeader{w[0], w[1], w[2], w[3],  w[4],  w[5], w[6],
                        w[7], w[8], w[9], w[10], w[11], w[12]};
}

void CWireReceiver::SetEnvelope(uint32_t socket, uint32_t engineId)
{
    m_socket = socket;
    m_engineId = engineId;
}

bool CWireReceiver::AppendReceived(const uint8_t* bytes, size_t count)
{
    return count == 0 || m_received.Append(bytes, count) == count;
}

void CWireReceiver::DiscardReceived()
{
    m_received.Reset();
}

CWireReceiver::Result CWireReceiver::ProcessUnits(IWireSink& sink)
{
    while (m_received.GetSize() > kUnitLengthSize)
    {
        const uint32_t n = ReadLe32(m_received.GetData());
        // A length no packet can have is refused before waiting for its bytes; the stream
        // cannot be resynchronised after it.
        if (static_cast<int32_t>(n) <= 0 || n < kMinUnitLength ||
            n > kPacketOverhead + kMaxFragment)
        {
            m_received.Reset();
            return Result::Error;
        }
        // The length word does not count itself. An incomplete unit stays buffered until a later
        // AppendReceived brings the rest.
        const size_t unitSize = size_t(n) + kUnitLengthSize;
        if (m_received.GetSize() < unitSize)
            break;
        const PacketCheck check = CheckPacket(m_received.GetData(), unitSize);
        // A unit found Short is dropped without an error and the loop goes on; other failed checks
        // end the batch.
        Result result = Result::Ok;
        if (check == PacketCheck::Ok)
            result = HandlePacket(m_received.GetData(), unitSize, sink);
        else if (check != PacketCheck::Short)
            result = Result::Error;
        // The handlers' payload points into m_received, so the unit goes only after they return.
        // It goes on an error too, so the next call starts at the following unit.
        m_received.Discard(unitSize);
        if (result != Result::Ok)
            return result;
    }
    return Result::Ok;
}

CWireReceiver::Result CWireReceiver::HandlePacket(const uint8_t* unit, size_t unitSize,
                                                  IWireSink& sink)
{
    const PacketHeader h = ReadPacketHeader(unit);
    // Id 0 is refused because the assemblies use it for "none", and fragment 0 because numbering
    // starts at 1.
    if ((h.type != kPacketRequest && h.type != kPacketReply) || h.messageId == 0 || h.fragment == 0)
        return Result::Error;
    const uint8_t* payload = unit + kPayloadOffset;
    const size_t length = unitSize - kPayloadOffset;
    if (h.type == kPacketRequest)
        return HandleMessageFragment(h, payload, length, sink);
    return HandleReplyFragment(h, payload, length, sink);
}

// Empties the buffer and writes the envelope as little-endian words, the last two zero. It runs
// once per message, before the first fragment is appended.
bool CWireReceiver::StartAssembly(CByteBuffer& buffer, const PacketHeader& h) const
{
    const MsgEnvelope envelope{m_socket, h.messageId, h.replyWanted, m_engineId, {0, 0}};
    uint8_t bytes[sizeof envelope];
    WriteLe32(envelope.socket, bytes);
    WriteLe32(envelope.messageId, bytes + 4);
    WriteLe32(envelope.replyWanted, bytes + 8);
    WriteLe32(envelope.engineId, bytes + 12);
    WriteLe32(0, bytes + 16);
    WriteLe32(0, bytes + 20);
    buffer.Reset();
    return buffer.Append(bytes, sizeof bytes) == sizeof bytes;
}

CWireReceiver::Result CWireReceiver::HandleMessageFragment(const PacketHeader& h,
                                                           const uint8_t* payload, size_t length,
                                                           IWireSink& sink)
{
    if (m_messageId == 0)
    {
        // The middle of a message whose start was not taken is skipped quietly until some fragment
        // 1 arrives.
        if (h.fragment != 1)
            return Result::Ok;
        if (!StartAssembly(m_assembly, h))
            return Result::Error;
        m_messageId = h.messageId;
        m_lastFragment = 0;
    }
    else if (h.messageId != m_messageId || h.fragment != m_lastFragment + 1)
    {
        // Another id or a gap, such as fragment 4 after 2, drops the assembly and the fragment
        // itself, without an error.
        m_messageId = 0;
        m_assembly.Reset();
        return Result::Ok;
    }
    // Fragments are taken strictly in order from 1, so m_lastFragment is also the number already
    // held.
    if (!AppendFragment(m_assembly, m_lastFragment, payload, length))
    {
        m_messageId = 0;
        m_assembly.Reset();
        return Result::Error;
    }
    m_lastFragment = h.fragment;
    if (h.lastFragment)
    {
        // The flag is cleared just before the call, so only a RefuseMessage made by the sink
        // during it counts. The bytes passed are valid only until the sink returns.
        m_messageId = 0;
        m_refused = false;
        sink.OnMessageComplete(m_assembly.GetData(), m_assembly.GetSize());
        m_assembly.Reset();
        if (m_refused)
            return Result::Error;
    }
    return Result::Ok;
}

CWireReceiver::Result CWireReceiver::HandleReplyFragment(const PacketHeader& h,
                                                         const uint8_t* payload, size_t length,
                                                         IWireSink& sink)
{
    bool complete = false;
    {
        std::lock_guard<std::mutex> lock(m_replyAssemblyLock);
        if (m_awaitedId == 0)
            return Result::Error;
        // A lower id is ignored and the wait goes on; a higher one ends the wait with an error.
        if (h.messageId < m_awaitedId)
            return Result::Ok;
        if (h.messageId > m_awaitedId)
        {
            m_awaitedId = 0;
            m_reply.Reset();
            return Result::Error;
        }
        // With 2 fragments held, 1 and 2 are repeats and ignored, 3 is appended, and 4 is a gap
        // that ends the wait.
        if (h.fragment <= m_replyFragments)
            return Result::Ok;
        if (h.fragment > m_replyFragments + 1)
        {
            m_awaitedId = 0;
            m_reply.Reset();
            return Result::Error;
        }
        if ((m_replyFragments == 0 && !StartAssembly(m_reply, h)) ||
            !AppendFragment(m_reply, m_replyFragments, payload, length))
        {
            m_awaitedId = 0;
            m_reply.Reset();
            return Result::Error;
        }
        ++m_replyFragments;
        if (h.lastFragment)
        {
            // The reply is copied out so that the sink can run after the lock is released. The
            // mutex is not recursive, so a sink calling SetAwaitedReply under it would deadlock.
            m_completedReply.Reset();
            complete =
                m_completedReply.Append(m_reply.GetData(), m_reply.GetSize()) == m_reply.GetSize();
            m_reply.Reset();
            m_awaitedId = 0;
            m_replyFragments = 0;
            if (!complete)
                return Result::Error;
        }
    }
    if (complete)
    {
        m_refused = false;
        sink.OnReplyComplete(m_completedReply.GetData(), m_completedReply.GetSize());
        if (m_refused)
            return Result::Error;
    }
    return Result::Ok;
}

void CWireReceiver::RefuseMessage()
{
    m_refused = true;
}

void CWireReceiver::SetAwaitedReply(uint32_t messageId)
{
    // Buffer, id and count change under one lock, so a fragment is never added to a half-replaced
    // wait.
    std::lock_guard<std::mutex> lock(m_replyAssemblyLock);
    m_reply.Reset();
    m_awaitedId = messageId;
    m_replyFragments = 0;
}

// The count has meaning only while the id is not 0: a failed reply clears the id but leaves the
// count until the next SetAwaitedReply.
void CWireReceiver::GetAwaitedReply(uint32_t& messageId, uint32_t& fragments)
{
    std::lock_guard<std::mutex> lock(m_replyAssemblyLock);
    messageId = m_awaitedId;
    fragments = m_replyFragments;
}
