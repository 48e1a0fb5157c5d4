#pragma once
#include "core/byte_buffer.h"
#include "core/wire_format.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

// Where whole messages go: each call gets the assembled bytes (envelope and fragment list).
class IWireSink
{
public:
    virtual ~IWireSink() = default;
    virtual void OnMessageComplete(const uint8_t* assembled, size_t length) = 0;
    virtual void OnReplyComplete(const uint8_t* assembled, size_t length) = 0;
};

// Receiving side of one peer: cuts the stream into units, checks packets and reassembles
// requests, notifications and the awaited reply. The awaited reply is shared with the
// requesting thread under its own lock; everything else belongs to the receiving thread.
class CWireReceiver
{
public:
    enum class Result
    {
        Ok,
        Error,
    };

    CWireReceiver() = default;
    CWireReceiver(const CWireReceiver&) = delete;
    CWireReceiver& operator=(const CWireReceiver&) = delete;

    // Values written into the envelope of every assembled message.
    void SetEnvelope(uint32_t socket, uint32_t engineId);
    bool AppendReceived(const uint8_t* bytes, size_t count);
    void DiscardReceived();
    size_t GetReceivedSize() const { return m_received.GetSize(); }

    // Processes every whole unit buffered; stops at the first error.
    Result ProcessUnits(IWireSink& sink);

    // Called by a sink while it takes a message: the message is too large once decoded, and
    // the batch ends with an error, as for an assembly past the limit.
    void RefuseMessage();

    // Empties the reply buffer and awaits the reply with this id (0: none).
    void SetAwaitedReply(uint32_t messageId);
    void GetAwaitedReply(uint32_t& messageId, uint32_t& fragments);

private:
    Result HandlePacket(const uint8_t* unit, size_t unitSize, IWireSink& sink);
    Result HandleMessageFragment(const PacketHeader& h, const uint8_t* payload, size_t length,
                                 IWireSink& sink);
    Result HandleReplyFragment(const PacketHeader& h, const uint8_t* payload, size_t length,
                               IWireSink& sink);
    bool StartAssembly(CByteBuffer& buffer, const PacketHeader& h) const;

    uint32_t m_socket = 0;
    uint32_t m_engineId = 0;
    CByteBuffer m_received;
    CByteBuffer m_assembly;
    uint32_t m_messageId = 0; // 0: no message in progress
    uint32_t m_lastFragment = 0;
    bool m_refused = false;

    std::mutex m_replyAssemblyLock;
    CByteBuffer m_reply;
    uint32_t m_awaitedId = 0;
    uint32_t m_replyFragments = 0;
    CByteBuffer m_completedReply;
};

// Parses words 0 to 12 of a checked unit.
PacketHeader ReadPacketHeader(const uint8_t* unit);
