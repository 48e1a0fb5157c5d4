// A request of 200 bytes and a message of 32 KiB through codec and wire format, per message,
// beside zlib alone on the same bytes; AES-128 ECB beside OpenSSL's, in the fast and the
// portable form.
#include "bench/ratio_reporter.h"
#include "core/aes_cipher.h"
#include "core/cpu_features.h"
#include "core/daily_log.h"
#include "core/msg_codec.h"
#include "core/wire_format.h"
#include "core/wire_receiver.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Sixteen bytes, matching the 128 bits named in the calls that take it. Encoder and decoder must
// share it, and the OpenSSL runs use it too.
const uint8_t kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                          0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

// Request-like bytes: small integers and a short text, as the game's bodies are.
std::vector<uint8_t> Body(size_t n)
{
    std::vector<uint8_t> body(n);
    // Three bytes of each four are zero, and the fourth is a value below 109: index 4 gives 148 %
    // 109 = 39.
    for (size_t i = 0; i < n; ++i)
        body[i] = i % 4 ? 0 : static_cast<uint8_t>((i * 37) % 109);
    // Overwrites bytes 16 to 47 with hex digits in a scattered order: index 16 takes digit 0,
    // index 17 digit 7, index 18 digit E. A body of 16 bytes or less is left without text.
    for (size_t i = 16; i < 48 && i < n; ++i)
        body[i] = static_cast<uint8_t>("0123456789ABCDEF"[(i * 7) % 16]);
    return body;
}

// Message record, both layers, fragments, framed packets with CRC.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& body, uint32_t compress)
{
    // Holds the encoded message, which is then cut into a list of fragments; the list is what the
    // loop below walks.
    CByteBuffer encoded;
    EncodeMessage(MsgHeader{0, 201140, {0, 0, 0, 0}}, body.data(), int32_t(body.size()), kKey, 128,
                  CIPHER_AES, compress, encoded);
    CByteBuffer list;
    SplitFragments(encoded.GetData(), encoded.GetSize(), list, kMaxFragment);
    std::vector<uint8_t> stream;
    // The walk's position in the list. It has to start at 0 and is carried from one NextFragment
    // call to the next.
    size_t offset = 0;
    const uint8_t* chunk;
    size_t length;
    uint32_t fragment = 1;
    CByteBuffer unit;
    while (NextFragment(list.GetData(), list.GetSize(), offset, chunk, length))
    {
        // Value-initialised, so header fields not set below are zero.
        PacketHeader h{};
        h.type = kPacketRequest;
        // Takes the counter before the increment two lines down, so sequence and fragment number
        // are equal and both start at 1. Moving this line below the increment would put the
        // sequence one ahead.
        h.sequence = fragment;
        h.messageId = 1;
        h.fragment = fragment++;
        // Relies on NextFragment having moved offset past the chunk it just returned: when that
        // reaches the end of the list, this packet closes the message.
        h.lastFragment = offset == list.GetSize();
        FramePacket(h, chunk, length, true, unit);
        // The framed bytes are copied out before the next turn, because unit is used again for the
        // following packet.
        stream.insert(stream.end(), unit.GetData(), unit.GetData() + unit.GetSize());
    }
    return stream;
}

// Adds up the body bytes of messages that decode. A message that fails adds nothing, which is how
// WireDecode notices a loss after its loop.
struct DecodeSink : IWireSink
{
    size_t bodies = 0;
    void OnMessageComplete(const uint8_t* assembled, size_t length) override
    {
        MsgEnvelope* envelope = nullptr;
        SocketMsg* message = nullptr;
        if (DecodeMessage(assembled, length, &envelope, &message, kKey, 128, 0, 0, kMaxFragment))
        {
            // The length is read before the records are deleted; after that the message pointer is
            // no longer usable.
            bodies += size_t(message->bodyLength);
            DeleteSocketRecords(envelope, message);
        }
    }
    void OnReplyComplete(const uint8_t*, size_t) override {}
};

// The body is made once, but the buffers and the packet stream are built anew inside Encode, so
// their allocation is part of the time per message.
void WireEncode(benchmark::State& state, uint32_t compress)
{
    const auto body = Body(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Encode(body, compress));
}

void WireDecode(benchmark::State& state, uint32_t compress)
{
    // Encoded once, outside the timing. The same bytes, with the same sequence numbers and message
    // id, are then fed to one receiver in each iteration.
    const auto stream = Encode(Body(size_t(state.range(0))), compress);
    CWireReceiver receiver;
    DecodeSink sink;
    for (auto _ : state)
    {
        receiver.AppendReceived(stream.data(), stream.size());
        receiver.ProcessUnits(sink);
    }
    // Guards against timing a decoder that drops work: 1000 iterations on a body of 200 bytes must
    // have delivered 200000 bytes. Otherwise the run is reported as an error instead of a time.
    if (sink.bodies != size_t(state.iterations()) * size_t(state.range(0)))
        state.SkipWithError("messages lost");
}

void WireEncodeStored(benchmark::State& state)
{
    WireEncode(state, 0);
}
void WireDecodeStored(benchmark::State& state)
{
    WireDecode(state, 0);
}
void WireEncodeDeflate(benchmark::State& state)
{
    WireEncode(state, COMPRESS_DEFLATE);
}
void WireDecodeDeflate(benchmark::State& state)
{
    WireDecode(state, COMPRESS_DEFLATE);
}

void ZlibDeflate(benchmark::State& state)
{
    const auto body = Body(size_t(state.range(0)));
    // compressBound gives the largest size compress can need for this input, so the output cannot
    // run out of room.
    std::vector<uint8_t> out(compressBound(uLong(body.size())));
    for (auto _ : state)
    {
        // zlib reads the capacity from this variable and writes the packed size back to it, so it
        // is set again in each iteration. Without that, the second call would be offered just the
        // size of the first result.
        uLongf length = uLongf(out.size());
        compress(out.data(), &length, body.data(), uLong(body.size()));
        benchmark::DoNotOptimize(out.data());
    }
}

void ZlibInflate(benchmark::State& state)
{
    const auto body = Body(size_t(state.range(0)));
    std::vector<uint8_t> packed(compressBound(uLong(body.size())));
    uLongf packedLength = uLongf(packed.size());
    // Packed once before the loop, so that inflating alone is timed. packedLength then holds the
    // real packed size.
    compress(packed.data(), &packedLength, body.data(), uLong(body.size()));
    std::vector<uint8_t> out(body.size());
    for (auto _ : state)
    {
        uLongf length = uLongf(out.size());
        uncompress(out.data(), &length, packed.data(), packedLength);
        benchmark::DoNotOptimize(out.data());
    }
}

// Whole blocks through one cipher object whose key is set once.
void AesCore(benchmark::State& state, bool encrypt, bool portable)
{
    const CPortableCodeScope scope(portable);
    const auto body = Body(size_t(state.range(0)));
    std::vector<uint8_t> out(CAesCipher::EcbLength(body.size()));
    CAesCipher aes;
    aes.SetKey(kKey, 128);
    for (auto _ : state)
    {
        // Works in blocks of 16 bytes: 208 bytes are 13 blocks, 4096 are 256. Decryption gets the
        // plain body as input, which is fine for timing, because AES accepts each 16-byte value as
        // a block and there is no padding to check.
        if (encrypt)
            aes.EncryptBlocks(body.data(), out.data(), body.size() / 16);
        else
            aes.DecryptBlocks(body.data(), out.data(), body.size() / 16);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
}

void AesEncrypt(benchmark::State& state)
{
    AesCore(state, true, false);
}
void AesDecrypt(benchmark::State& state)
{
    AesCore(state, false, false);
}
void AesEncryptPortable(benchmark::State& state)
{
    AesCore(state, true, true);
}
void AesDecryptPortable(benchmark::State& state)
{
    AesCore(state, false, true);
}

// A cipher object per message, its key set each time, as one message costs without a cache.
void AesEncryptWithKey(benchmark::State& state)
{
    const auto body = Body(size_t(state.range(0)));
    std::vector<uint8_t> out(CAesCipher::EcbLength(body.size()));
    for (auto _ : state)
    {
        // Construction and key setup stand inside the loop on purpose; setting this time beside
        // AesEncrypt at 208 bytes shows what they cost per message.
        CAesCipher aes;
        aes.SetKey(kKey, 128);
        size_t length = 0;
        aes.EncryptEcb(body.data(), body.size(), out.data(), &length);
        benchmark::DoNotOptimize(out.data());
    }
}

void OpensslAes(benchmark::State& state, bool encrypt)
{
    const auto body = Body(size_t(state.range(0)));
    // EVP updates may write up to one block more than their input, hence the 16 spare bytes.
    std::vector<uint8_t> out(body.size() + 16);
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(),
                                                                   &EVP_CIPHER_CTX_free);
    // The key is set once before the loop, as in AesCore, so the ratio compares block work and not
    // key setup.
    if (encrypt)
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, kKey, nullptr);
    else
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, kKey, nullptr);
    // With padding on, a decrypting update holds back the last block for the final call, which is
    // not made here. Switched off, whole blocks go in and the same number come out.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // Rounds down to whole blocks, as the division by 16 in AesCore does, so both sides handle
    // equal amounts.
    const int length = int(body.size() - body.size() % 16);
    for (auto _ : state)
    {
        int written = 0;
        if (encrypt)
            EVP_EncryptUpdate(ctx.get(), out.data(), &written, body.data(), length);
        else
            EVP_DecryptUpdate(ctx.get(), out.data(), &written, body.data(), length);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
}

void OpensslEncrypt(benchmark::State& state)
{
    OpensslAes(state, true);
}
void OpensslDecrypt(benchmark::State& state)
{
    OpensslAes(state, false);
}
} // namespace

BENCHMARK(WireEncodeStored)->Arg(200)->Arg(32768);
BENCHMARK(WireDecodeStored)->Arg(200)->Arg(32768);
BENCHMARK(WireEncodeDeflate)->Arg(200)->Arg(32768);
BENCHMARK(WireDecodeDeflate)->Arg(200)->Arg(32768);
BENCHMARK(ZlibDeflate)->Arg(200)->Arg(32768);
BENCHMARK(ZlibInflate)->Arg(200)->Arg(32768);
// 208 is 200 rounded up to a multiple of 16. The AES sizes are whole blocks, so nothing is cut off
// and the reported bytes are exact.
BENCHMARK(AesEncrypt)->Arg(208)->Arg(4096)->Arg(32768);
BENCHMARK(AesDecrypt)->Arg(208)->Arg(4096)->Arg(32768);
BENCHMARK(AesEncryptPortable)->Arg(208)->Arg(4096)->Arg(32768);
BENCHMARK(AesDecryptPortable)->Arg(208)->Arg(4096)->Arg(32768);
BENCHMARK(AesEncryptWithKey)->Arg(208);
BENCHMARK(OpensslEncrypt)->Arg(208)->Arg(4096)->Arg(32768);
BENCHMARK(OpensslDecrypt)->Arg(208)->Arg(4096)->Arg(32768);

int main(int argc, char** argv)
{
    InitLog(nullptr, LOG_NEWLINE);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("AES-128 ECB against OpenSSL's (goal: at least 0.3 x on 4 KiB)%s\n",
                CpuHasAesInstructions() ? "" : "; no AES instructions here");
    // These suffixes repeat the Arg values above and must change with them. Each portable run is
    // set against the same OpenSSL run as the fast one.
    for (const char* size : {"/208", "/4096", "/32768"})
    {
        const std::string s = size;
        reporter.PrintSpeed("AesEncrypt" + s, "OpensslEncrypt" + s);
        reporter.PrintSpeed("AesDecrypt" + s, "OpensslDecrypt" + s);
        reporter.PrintSpeed("AesEncryptPortable" + s, "OpensslEncrypt" + s);
        reporter.PrintSpeed("AesDecryptPortable" + s, "OpensslDecrypt" + s);
    }
    std::printf("a stored message of 200 bytes, encoded and framed, then received and decoded\n");
    reporter.PrintTime("WireEncodeStored/200", 500);
    reporter.PrintTime("WireDecodeStored/200", 500);
    std::printf("deflated messages against zlib alone on the same bytes\n");
    // The wire side also encrypts and frames, while zlib only packs or unpacks. A printed 0.80
    // therefore means that the whole path takes 1 / 0.8 = 1.25 times as long as zlib alone.
    for (const char* size : {"/200", "/32768"})
    {
        const std::string s = size;
        reporter.PrintSpeed("WireEncodeDeflate" + s, "ZlibDeflate" + s);
        reporter.PrintSpeed("WireDecodeDeflate" + s, "ZlibInflate" + s);
    }
    benchmark::Shutdown();
    return 0;
}
