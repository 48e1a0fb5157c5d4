/*
 * Turns the bytes of one client into decoded requests, and replies and notifications into framed
 * packets. Input first has to match a fixed greeting; the rest goes to the receiver, which calls
 * back while Take is running, and the callback appends to the vector lent through m_out. Output
 * passes through Frame, which encodes a message once and has FrameFragments cut it up, with one
 * sequence counter shared by replies and notifications. A fault is permanent: after it Take
 * accepts nothing more.
 */
#include "platform/server/server_wire.h"

#include "core/msg_codec.h"

#include <cstring>

namespace
{
constexpr size_t kGreetingUnit = kUnitLengthSize + sizeof(kGreetingText);
// Smaller messages travel in a stored layer: deflating them costs more than it saves.
constexpr size_t kCompressFrom = 256;
} // namespace

std::vector<uint8_t> FrameFragments(const CByteBuffer& encoded, PacketHeader packet,
                                    uint32_t& sequence)
{
    CByteBuffer list;
    const int chunks = SplitFragments(encoded.GetData(), encoded.GetSize(), list, kMaxFragment);
    std::vector<uint8_t> out;
    size_t offset = 0;
    const uint8_t* chunk = nullptr;
    size_t chunkLength = 0;
    for (int i = 1; i <= chunks; ++i)
    {
        if (!NextFragment(list.GetData(), list.GetSize(), offset, chunk, chunkLength))
            return {};
        // The counter is raised before use, so a wire starting at 0 sends 1 first. A following
        // message of three fragments takes sequences 2, 3 and 4, fragments 1, 2 and 3, and
        // lastFragment 0, 0 and 1.
        packet.sequence = ++sequence;
        packet.fragment = static_cast<uint32_t>(i);
        packet.lastFragment = i == chunks ? 1 : 0;
        CByteBuffer unit;
        if (!FramePacket(packet, chunk, chunkLength, true, unit))
            return {};
        out.insert(out.end(), unit.GetData(), unit.GetData() + unit.GetSize());
    }
    return out;
}

CServerWire::CServerWire(const std::array<uint8_t, 16>& key) : m_key(key) {}

CServerWire::Feed CServerWire::Take(const uint8_t* bytes, size_t count,
                                    std::vector<ReceivedRequest>& out)
{
    if (m_fault)
        return Feed::Fault;
    if (!m_greeted)
    {
        // The greeting may arrive in pieces: only its missing bytes are taken here, and whatever
        // follows them in the same read goes on to the receiver below.
        const size_t wanted = kGreetingUnit - m_greeting.size();
        const size_t used = count < wanted ? count : wanted;
        m_greeting.insert(m_greeting.end(), bytes, bytes + used);
        bytes += used;
        count -= used;
        if (m_greeting.size() < kGreetingUnit)
            return Feed::Ok;
        if (ReadLe32(m_greeting.data()) != sizeof(kGreetingText) ||
            std::memcmp(m_greeting.data() + kUnitLengthSize, kGreetingText,
                        sizeof(kGreetingText)) != 0)
        {
            m_fault = true;
            return Feed::Fault;
        }
        m_greeted = true;
    }
    if (!m_receiver.AppendReceived(bytes, count))
    {
        m_fault = true;
        return Feed::Fault;
    }
    // The vector belongs to the caller, so the pointer is set only while ProcessUnits can call
    // back.
    m_out = &out;
    const CWireReceiver::Result result = m_receiver.ProcessUnits(*this);
    m_out = nullptr;
    // The callbacks return nothing and report trouble through m_fault, so the result alone does
    // not decide the outcome.
    if (result != CWireReceiver::Result::Ok)
        m_fault = true;
    return m_fault ? Feed::Fault : Feed::Ok;
}

void CServerWire::OnMessageComplete(const uint8_t* assembled, size_t length)
{
    // Messages completed after a fault in the same read are dropped; requests decoded before it
    // stay in the caller's vector.
    if (m_fault)
        return;
    MsgEnvelope* envelope = nullptr;
    SocketMsg* message = nullptr;
    if (DecodeMessage(assembled, length, &envelope, &message, m_key.data(), 128, CIPHER_AES, 0,
                      kMaxFragment) == 0)
    {
        m_fault = true;
        return;
    }
    ReceivedRequest request;
    request.messageId = envelope->messageId;
    request.replyWanted = envelope->replyWanted != 0;
    request.code = message->header.code;
    if (message->bodyLength > 0)
        request.body.assign(message->body, message->body + message->bodyLength);
    // The body has been copied into the request by now, because message must not be read after
    // this call.
    DeleteSocketRecords(envelope, message);
    if (m_out != nullptr)
        m_out->push_back(std::move(request));
}

// A client never sends replies.
void CServerWire::OnReplyComplete(const uint8_t*, size_t)
{
    m_fault = true;
}

std::vector<uint8_t> CServerWire::Reply(uint32_t messageId, int32_t result, const uint8_t* body,
                                        size_t length)
{
    return Frame(kPacketReply, messageId, result, body, length);
}

std::vector<uint8_t> CServerWire::Notification(int32_t code, const uint8_t* body, size_t length)
{
    // Notifications count their own ids from 1, while a reply carries the id of the request it
    // answers.
    return Frame(kPacketRequest, ++m_notificationId, code, body, length);
}

std::vector<uint8_t> CServerWire::Frame(uint32_t type, uint32_t messageId, int32_t code,
                                        const uint8_t* body, size_t length)
{
    MsgHeader header{};
    header.code = code;
    CByteBuffer encoded;
    if (!EncodeMessage(header, body, static_cast<int32_t>(length), m_key.data(), 128, CIPHER_AES,
                       length >= kCompressFrom ? COMPRESS_DEFLATE : 0, encoded))
        return {};
    PacketHeader packet{};
    packet.type = type;
    packet.messageId = messageId;
    return FrameFragments(encoded, packet, m_sequence);
}
