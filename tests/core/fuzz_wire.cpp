// Fuzz entry for the receiving path: units, reassembly, codec layers and message records.
#include "tests/core/fuzz_wire.h"

#include "core/msg_codec.h"
#include "core/wire_format.h"
#include "core/wire_receiver.h"

#include <cstddef>
#include <cstdint>

namespace
{
const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

FuzzWireReached g_reached;

struct DecodeSink : IWireSink
{
    bool Decode(const uint8_t* assembled, size_t length)
    {
        MsgEnvelope* envelope = nullptr;
        SocketMsg* message = nullptr;
        if (!DecodeMessage(assembled, length, &envelope, &message, kKey, 128, 0, 0, kMaxFragment))
            return false;
        DeleteSocketRecords(envelope, message);
        return true;
    }
    void Complete(const uint8_t* assembled, size_t length)
    {
        ++g_reached.messages;
        if (Decode(assembled, length))
            ++g_reached.decoded;
    }
    void OnMessageComplete(const uint8_t* a, size_t n) override { Complete(a, n); }
    void OnReplyComplete(const uint8_t* a, size_t n) override { Complete(a, n); }
};
} // namespace

const FuzzWireReached& GetFuzzWireReached()
{
    return g_reached;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Two control bytes: the awaited reply id, and where the stream after them is cut into two
    // reads.
    CWireReceiver receiver;
    DecodeSink sink;
    receiver.SetAwaitedReply(data[0] & 7);
    const uint8_t* stream = data + 2;
    const size_t length = size - 2;
    const size_t cut = length > 0 ? data[1] % (length + 1) : 0;
    receiver.AppendReceived(stream, cut);
    if (receiver.ProcessUnits(sink) == CWireReceiver::Result::Ok)
    {
        receiver.AppendReceived(stream + cut, length - cut);
        receiver.ProcessUnits(sink);
    }
    // The same bytes straight into the codec's decoder and the message decoder.
    CByteBuffer buffer;
    buffer.Append(data, size);
    CMsgCodec(kKey, 128, 0, 0).Transform(buffer, CODEC_DECODE);
    sink.Decode(data, size);
    return 0;
}
