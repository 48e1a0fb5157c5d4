// Fuzz entry for the receiving path: units, reassembly, codec layers and message records.
#include "core/msg_codec.h"
#include "core/wire_format.h"
#include "core/wire_receiver.h"

#include <cstddef>
#include <cstdint>

namespace
{
const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

struct DecodeSink : IWireSink
{
    void Decode(const uint8_t* assembled, size_t length)
    {
        MsgEnvelope* envelope = nullptr;
        SocketMsg* message = nullptr;
        if (DecodeMessage(assembled, length, &envelope, &message, kKey, 128, 0, 0, kMaxFragment))
            DeleteSocketRecords(envelope, message);
    }
    void OnMessageComplete(const uint8_t* a, size_t n) override { Decode(a, n); }
    void OnReplyComplete(const uint8_t* a, size_t n) override { Decode(a, n); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // First byte picks the awaited reply id and a cut of the input into two reads.
    CWireReceiver receiver;
    DecodeSink sink;
    receiver.SetAwaitedReply(data[0] & 7);
    const size_t cut = size > 1 ? data[1] % size : size;
    receiver.AppendReceived(data, cut);
    if (receiver.ProcessUnits(sink) == CWireReceiver::Result::Ok)
    {
        receiver.AppendReceived(data + cut, size - cut);
        receiver.ProcessUnits(sink);
    }
    // The same bytes straight into the codec's decoder and the message decoder.
    CByteBuffer buffer;
    buffer.Append(data, size);
    CMsgCodec(kKey, 128, 0, 0).Transform(buffer, CODEC_DECODE);
    sink.Decode(data, size);
    return 0;
}
