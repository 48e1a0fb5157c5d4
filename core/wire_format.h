#pragma once
#include "core/byte_buffer.h"
#include "core/msg_codec.h"

#include <cstddef>
#include <cstdint>

// Largest fragment payload; also the largest any engine may be configured with.
constexpr size_t kMaxFragment = 4000;

// The client's greeting text; it travels with its zero byte.
constexpr char kGreetingText[] = "Hello! Tarvelmonoch.";

constexpr uint32_t kPacketRequest = 1;
constexpr uint32_t kPacketReply = 2;

// Words 0 to 12 of a packet, after the unit length.
struct PacketHeader
{
    uint32_t type;
    uint32_t sequence;
    uint32_t crcPresent;
    uint32_t crc;
    uint32_t reserved4;
    uint32_t reserved5;
    uint32_t messageId;
    uint32_t fragment;
    uint32_t lastFragment;
    uint32_t reserved9;
    uint32_t replyWanted;
    uint32_t reserved11;
    uint32_t reserved12;
};
static_assert(sizeof(PacketHeader) == 52, "packet header is 13 words");

// Offsets within one unit, from its length field.
constexpr size_t kUnitLengthSize = 4;
constexpr size_t kPacketHeaderOffset = 4;
constexpr size_t kPayloadLengthOffset = kPacketHeaderOffset + sizeof(PacketHeader);
constexpr size_t kPayloadOffset = kPayloadLengthOffset + 4;
static_assert(kPayloadLengthOffset == 56 && kPayloadOffset == 60, "packet layout");
// N of a packet is this plus the payload length.
constexpr uint32_t kPacketOverhead = 56;
// Smallest N the length check lets through.
constexpr uint32_t kMinUnitLength = 24;

struct MsgHeader
{
    int32_t kind;
    int32_t code;
    int32_t reserved[4];
};
static_assert(sizeof(MsgHeader) == 24, "message header is six words");
constexpr size_t kMsgBodyLengthOffset = 24;
constexpr size_t kMsgBodyOffset = 28;

// Codes of the engine's own notifications (message id 0).
constexpr int32_t kNotifyClosed = 1;
constexpr int32_t kNotifySocketError = 2;

// One received message; the body is on the heap (null for length 0).
struct SocketMsg
{
    MsgHeader header;
    int32_t bodyLength;
    uint8_t* body;
};

struct MsgEnvelope
{
    uint32_t socket;
    uint32_t messageId;
    uint32_t replyWanted;
    uint32_t engineId;
    uint32_t reserved[2];
};
static_assert(sizeof(MsgEnvelope) == 24, "envelope is six words");

// The assembled form (envelope and fragment list of full fragments) of the largest message;
// the receiver counts only the fragments' bytes against kMaxEncodedSize.
constexpr size_t kMaxAssembledSize = sizeof(MsgEnvelope) + kMaxEncodedSize +
                                     4 * ((kMaxEncodedSize + kMaxFragment - 1) / kMaxFragment);

uint32_t ReadLe32(const uint8_t* p);
void WriteLe32(uint32_t value, uint8_t* p);

// The greeting unit: length, then the text with its zero byte.
bool BuildGreeting(const char* text, CByteBuffer& out);
// Message record: header, body length, body.
bool BuildMessage(const MsgHeader& header, const uint8_t* body, int32_t bodyLength,
                  CByteBuffer& out);
// One whole packet unit; with withCrc the CRC words are filled in.
bool FramePacket(const PacketHeader& header, const uint8_t* payload, size_t length, bool withCrc,
                 CByteBuffer& out);

// Chunks of at most maximum bytes, each stored as a length and its bytes; the chunk count.
int SplitFragments(const uint8_t* bytes, size_t length, CByteBuffer& list, size_t maximum);
// Concatenates the chunks of a list; the chunk count, 0 on a bad list.
int JoinFragments(const uint8_t* list, size_t length, CByteBuffer& out, size_t maximum);

// Assembled bytes (envelope, fragment list) to two new records. 1, or 0 with nothing created.
int DecodeMessage(const uint8_t* assembled, size_t length, MsgEnvelope** envelope,
                  SocketMsg** message, const uint8_t* key, int keyBits, uint32_t cipherMethod,
                  uint32_t compressMethod, size_t maximumFragment);
// The same; on failure tooLarge tells whether the message would pass kMaxMessageSize, which
// the receiver refuses as it refuses an assembly past the limit.
int DecodeMessage(const uint8_t* assembled, size_t length, MsgEnvelope** envelope,
                  SocketMsg** message, const uint8_t* key, int keyBits, uint32_t cipherMethod,
                  uint32_t compressMethod, size_t maximumFragment, bool& tooLarge);
// The target gets its own copy of the body; the body length.
int32_t CopySocketMsg(SocketMsg& target, const SocketMsg& source);
// Frees the body, not the record.
void FreeSocketMsg(SocketMsg* message);
// FreeSocketMsg, then deletes both records; either may be null.
void DeleteSocketRecords(MsgEnvelope* envelope, SocketMsg* message);

enum class PacketCheck
{
    Ok,
    Short, // N of exactly 24: no room for the header, skipped
    BadLength,
    BadCrc,
};
// Checks one whole unit of N + 4 bytes: length rules, payload length and CRC.
PacketCheck CheckPacket(const uint8_t* unit, size_t unitSize);

// Steps through a fragment list; false at its end or at a malformed chunk.
bool NextFragment(const uint8_t* list, size_t length, size_t& offset, const uint8_t*& chunk,
                  size_t& chunkLength);
// Message record passed through both codec layers; false for a record larger than
// kMaxMessageSize or an encoding larger than kMaxEncodedSize, so nothing is sent.
bool EncodeMessage(const MsgHeader& header, const uint8_t* body, int32_t bodyLength,
                   const uint8_t* key, int keyBits, uint32_t cipherMethod, uint32_t compressMethod,
                   CByteBuffer& encoded);
