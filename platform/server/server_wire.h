#pragma once
// The server's side of the wire: the client's greeting, its request packets reassembled and
// decoded, and replies and notifications encoded, cut into fragments and framed.
#include "core/wire_receiver.h"

#include <array>
#include <cstdint>
#include <vector>

struct ReceivedRequest
{
    uint32_t messageId = 0;
    bool replyWanted = false;
    int32_t code = 0;
    std::vector<uint8_t> body;
};

// The packets of one encoded message: its fragments in order, each framed with a CRC under a
// copy of packet (type, message id, reply flag) with its fragment number from 1, the last one
// marked, and the next sequence number; empty when the message cannot be framed.
std::vector<uint8_t> FrameFragments(const CByteBuffer& encoded, PacketHeader packet,
                                    uint32_t& sequence);

class CServerWire : private IWireSink
{
public:
    enum class Feed
    {
        Ok,
        Fault, // a bad greeting, length, CRC or codec layer: the connection must end
    };

    explicit CServerWire(const std::array<uint8_t, 16>& key);

    // Takes received bytes; every whole request goes to out, in order.
    Feed Take(const uint8_t* bytes, size_t count, std::vector<ReceivedRequest>& out);
    bool Greeted() const { return m_greeted; }

    std::vector<uint8_t> Reply(uint32_t messageId, int32_t result, const uint8_t* body,
                               size_t length);
    std::vector<uint8_t> Notification(int32_t code, const uint8_t* body, size_t length);

private:
    void OnMessageComplete(const uint8_t* assembled, size_t length) override;
    void OnReplyComplete(const uint8_t* assembled, size_t length) override;
    std::vector<uint8_t> Frame(uint32_t type, uint32_t messageId, int32_t code, const uint8_t* body,
                               size_t length);

    std::array<uint8_t, 16> m_key;
    CWireReceiver m_receiver;
    std::vector<uint8_t> m_greeting;
    bool m_greeted = false;
    bool m_fault = false;
    std::vector<ReceivedRequest>* m_out = nullptr;
    uint32_t m_sequence = 0;
    uint32_t m_notificationId = 0;
};
