/*
 * Packs and unpacks messages in two layers, compression inside and AES outside, each starting with
 * a five-word header that names its method and lengths. Transform runs CompressLayer and
 * CipherLayer on the same CByteBuffer, in that order to encode and in reverse to decode, and each
 * leaves its result there. Decoding takes the methods from the headers, not from the codec's
 * settings, but uses the codec's key. The zlib work writes to a growing block; the AES work uses a
 * key schedule cached per thread. TransformFile applies the cipher layer alone, block by block.
 */
#include "core/msg_codec.h"

#include "core/aes_cipher.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace
{
constexpr size_t kDeflateInputPiece = 32768;
constexpr size_t kDeflateWindow = 4096;
constexpr size_t kInflateInputPiece = 4096;
constexpr size_t kInflateWindow = 32768;

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters; the hex
// bytes 14 00 00 00 read as 20.
uint32_t LoadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void StoreLe32(uint32_t v, uint8_t* p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void WriteHeader(uint8_t* out, uint32_t method, uint32_t source, uint32_t payload)
{
    StoreLe32(method, out);
    StoreLe32(source, out + 4);
    StoreLe32(0, out + 8);
    StoreLe32(0, out + 12);
    StoreLe32(payload, out + 16);
}

CodecLayerHeader ReadHeader(const uint8_t* p)
{
    return CodecLayerHeader{LoadLe32(p), LoadLe32(p + 4), LoadLe32(p + 8), LoadLe32(p + 12),
                            LoadLe32(p + 16)};
}

// Replaces the buffer's content by a header and a payload.
bool Replace(CByteBuffer& buffer, uint32_t method, uint32_t source, const uint8_t* payload,
             size_t length)
{
    uint8_t header[kCodecHeaderSize];
    WriteHeader(header, method, source, static_cast<uint32_t>(length));
    // The payload must lie outside the buffer, since the old content is dropped before the payload
    // is appended. The caller has checked that length fits 32 bits.
    buffer.Reset();
    if (buffer.Append(header, sizeof header) != sizeof header)
        return false;
    return length == 0 || buffer.Append(payload, length) == length;
}

bool PrependStored(CByteBuffer& buffer)
{
    const size_t n = buffer.GetSize();
    // Keeps the size with the header added within 32 bits.
    if (n > UINT32_MAX - kCodecHeaderSize)
        return false;
    uint8_t header[kCodecHeaderSize];
    WriteHeader(header, 0, static_cast<uint32_t>(n), static_cast<uint32_t>(n));
    return buffer.Prepend(header, sizeof header) == sizeof header;
}

// A block that grows by doubling, without filling what it has not written yet.
class CGrowingBlock
{
public:
    // Room for at least count more bytes at End(); false when it cannot be had.
    bool MakeRoom(size_t count)
    {
        if (m_capacity - m_size >= count)
            return true;
        // The first block is exactly count bytes; later ones double until the free part suffices.
        // Capacity 4096 with 3000 used and 4096 wanted becomes 8192, leaving 5192.
        size_t capacity = m_capacity ? m_capacity : count;
        while (capacity - m_size < count)
            capacity *= 2;
        std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[capacity]);
        if (!block)
            return false;
        if (m_size != 0)
            std::memcpy(block.get(), m_block.get(), m_size);
        m_block = std::move(block);
        m_capacity = capacity;
        return true;
    }
    // Valid until the next MakeRoom, which may move the block.
    uint8_t* End() { return m_block.get() + m_size; }
    void Grow(size_t count) { m_size += count; }
    size_t GetSize() const { return m_size; }
    // Size and capacity keep their values, so the size can still be read but nothing more may be
    // added.
    std::unique_ptr<uint8_t[]> Release() { return std::move(m_block); }

private:
    std::unique_ptr<uint8_t[]> m_block;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// Compresses piece by piece and sync-flushes after each, so the output of one piece is complete
// before the next is fed in. No input means no output, not even a zlib header.
bool Deflate(const uint8_t* bytes, size_t length, CGrowingBlock& result)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    bool ok = true;
    for (size_t offset = 0; ok && offset < length; offset += kDeflateInputPiece)
    {
        const size_t piece = std::min(kDeflateInputPiece, length - offset);
        stream.next_in = const_cast<Bytef*>(bytes + offset);
        stream.avail_in = static_cast<uInt>(piece);
        // A full window may hide more output, so the loop goes on until a call leaves space.
        // Z_BUF_ERROR then just means that nothing was left to write.
        do
        {
            if (!result.MakeRoom(kDeflateWindow))
            {
                ok = false;
                break;
            }
            stream.next_out = result.End();
            stream.avail_out = static_cast<uInt>(kDeflateWindow);
            const int rc = deflate(&stream, Z_SYNC_FLUSH);
            if (rc != Z_OK && rc != Z_BUF_ERROR)
            {
                ok = false;
                break;
            }
            result.Grow(kDeflateWindow - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return ok;
}

// Inflates a zlib stream, finished or only sync-flushed. Fails on corrupt data and on
// output beyond kMaxInflatedSize.
bool Inflate(const uint8_t* bytes, size_t length, CGrowingBlock& result, bool& tooLarge)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    bool ok = true;
    bool ended = false;
    // Input after the stream's end is ignored. Running out of input without Z_STREAM_END still
    // succeeds, because a stream that was only sync-flushed has no end mark.
    for (size_t offset = 0; ok && !ended && offset < length; offset += kInflateInputPiece)
    {
        const size_t piece = std::min(kInflateInputPiece, length - offset);
        stream.next_in = const_cast<Bytef*>(bytes + offset);
        stream.avail_in = static_cast<uInt>(piece);
        do
        {
            if (!result.MakeRoom(kInflateWindow))
            {
                ok = false;
                break;
            }
            stream.next_out = result.End();
            stream.avail_out = static_cast<uInt>(kInflateWindow);
            const int rc = inflate(&stream, Z_SYNC_FLUSH);
            const size_t produced = kInflateWindow - stream.avail_out;
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            {
                ok = false;
                break;
            }
            // Checked after every window and before it is counted, so inflating stops at most
            // 32768 bytes past the limit. tooLarge tells this case from corrupt data.
            if (result.GetSize() + produced > kMaxInflatedSize)
            {
                tooLarge = true;
                ok = false;
                break;
            }
            result.Grow(produced);
            if (rc == Z_STREAM_END)
            {
                ended = true;
                break;
            }
            // No progress means this piece is used up, so go on to the next one.
            if (rc == Z_BUF_ERROR)
                break;
        } while (stream.avail_out == 0);
    }
    inflateEnd(&stream);
    return ok;
}

// The key schedule of the last key this thread used: an engine keeps one key for its life, so
// the schedule is built once, not once per message.
struct CKeySchedule
{
    int keyBits = 0;
    uint8_t key[32] = {};
    CAesCipher cipher;

    // The key does not outlive the thread.
    ~CKeySchedule()
    {
        std::memset(key, 0, sizeof key);
        cipher = CAesCipher();
    }
};

// Returns the calling thread's cached cipher, rebuilt when the key's length or bytes differ from
// the last one. Being thread_local it needs no lock, and the pointer serves until the same thread
// asks with another key. Null for a missing key or an unsupported length.
const CAesCipher* ScheduleFor(const uint8_t* key, int keyBits)
{
    thread_local CKeySchedule cache;
    const int words = CAesCipher::KeyWords(keyBits);
    if (words == 0 || key == nullptr)
        return nullptr;
    const size_t bytes = size_t(words) * 4;
    if (cache.keyBits != keyBits || std::memcmp(cache.key, key, bytes) != 0)
    {
        // Cleared first, so that after a failed SetKey the cache cannot match the old key with a
        // cipher that is no longer its own.
        cache.keyBits = 0;
        if (!cache.cipher.SetKey(key, keyBits))
            return nullptr;
        std::memcpy(cache.key, key, bytes);
        cache.keyBits = keyBits;
    }
    return &cache.cipher;
}
} // namespace

int CMsgCompressor::Process(const uint8_t* bytes, size_t length, std::unique_ptr<uint8_t[]>& output,
                            size_t& outputLength, uint32_t flags) const
{
    bool tooLarge = false;
    return Process(bytes, length, output, outputLength, flags, tooLarge);
}

// Returns 1 with a new block in output, or 0 with output empty and outputLength 0. An empty result
// counts as failure, and when both direction flags are set, encoding wins.
int CMsgCompressor::Process(const uint8_t* bytes, size_t length, std::unique_ptr<uint8_t[]>& output,
                            size_t& outputLength, uint32_t flags, bool& tooLarge) const
{
    tooLarge = false;
    output.reset();
    outputLength = 0;
    if (!(flags & COMPRESS_DEFLATE) || (bytes == nullptr && length != 0))
        return 0;
    CGrowingBlock result;
    bool ok = false;
    if (flags & CODEC_ENCODE)
        ok = Deflate(bytes, length, result);
    else if (flags & CODEC_DECODE)
        ok = Inflate(bytes, length, result, tooLarge);
    if (!ok || result.GetSize() == 0)
        return 0;
    outputLength = result.GetSize();
    output = result.Release();
    return 1;
}

// A null output asks only for the length, which lets CipherLayer size its buffer before the real
// call. Otherwise output may be the input itself, as CipherLayer uses it in both directions.
int CMsgCipher::Process(const uint8_t* key, int keyBits, const uint8_t* bytes, size_t length,
                        uint8_t* output, size_t* outputLength, uint32_t flags) const
{
    if (!(flags & CIPHER_AES) || !(flags & (CODEC_ENCODE | CODEC_DECODE)))
        return 0;
    if (output == nullptr)
    {
        // A length query needs no key schedule, but still no key means no cipher.
        if (key == nullptr || CAesCipher::KeyWords(keyBits) == 0)
            return 0;
        if (outputLength)
            *outputLength = CAesCipher::EcbLength(length);
        return 1;
    }
    const CAesCipher* cipher = ScheduleFor(key, keyBits);
    if (cipher == nullptr)
        return 0;
    if (flags & CODEC_ENCODE)
        cipher->EncryptEcb(bytes, length, output, outputLength);
    else
        cipher->DecryptEcb(bytes, length, output, outputLength);
    return 1;
}

CMsgCodec::CMsgCodec(const uint8_t* key, int keyBits, uint32_t cipherMethod,
                     uint32_t compressMethod)
    : m_key(key), m_keyBits(keyBits), m_cipherMethod(cipherMethod), m_compressMethod(compressMethod)
{
}

// Nothing is checked here; a key the cipher cannot use shows up as a 0 once the cipher runs.
int CMsgCodec::SetParams(const uint8_t* key, int keyBits, uint32_t cipherMethod,
                         uint32_t compressMethod)
{
    m_key = key;
    m_keyBits = keyBits;
    m_cipherMethod = cipherMethod;
    m_compressMethod = compressMethod;
    return 1;
}

// Compression comes first because encrypted bytes hardly compress. A 0 can come after the first
// layer has already changed the buffer, so the content must not be used then.
int CMsgCodec::Transform(CByteBuffer& buffer, uint32_t direction) const
{
    if (direction == CODEC_ENCODE)
        return CompressLayer(buffer, CODEC_ENCODE) && CipherLayer(buffer, CODEC_ENCODE) ? 1 : 0;
    if (direction == CODEC_DECODE)
        return CipherLayer(buffer, CODEC_DECODE) && CompressLayer(buffer, CODEC_DECODE) ? 1 : 0;
    return 0;
}

int CMsgCodec::CompressLayer(CByteBuffer& buffer, uint32_t direction) const
{
    const size_t n = buffer.GetSize();
    if (direction == CODEC_ENCODE)
    {
        // Falls through to the stored form when packing fails, which includes an empty message,
        // since Deflate gives no bytes for it.
        if (m_compressMethod != 0)
        {
            std::unique_ptr<uint8_t[]> packed;
            size_t packedLength = 0;
            if (n <= UINT32_MAX &&
                m_compressor.Process(buffer.GetData(), n, packed, packedLength,
                                     m_compressMethod | CODEC_ENCODE) &&
                packedLength <= UINT32_MAX)
            {
                return Replace(buffer, m_compressMethod, static_cast<uint32_t>(n), packed.get(),
                               packedLength)
                           ? 1
                           : 0;
            }
        }
        return PrependStored(buffer) ? 1 : 0;
    }
    if (direction != CODEC_DECODE || n < kCodecHeaderSize)
        return 0;
    const CodecLayerHeader header = ReadHeader(buffer.GetData());
    if (header.method == 0)
        return buffer.Discard(kCodecHeaderSize) == kCodecHeaderSize ? 1 : 0;
    const size_t rest = n - kCodecHeaderSize;
    if (rest != header.payloadLength)
        return 0;
    std::unique_ptr<uint8_t[]> plain;
    size_t plainLength = 0;
    bool tooLarge = false;
    if (!m_compressor.Process(buffer.GetData(kCodecHeaderSize), rest, plain, plainLength,
                              header.method | CODEC_DECODE, tooLarge))
    {
        m_tooLarge = tooLarge;
        return 0;
    }
    buffer.Reset();
    return buffer.Append(plain.get(), plainLength) == plainLength ? 1 : 0;
}

int CMsgCodec::CipherLayer(CByteBuffer& buffer, uint32_t direction) const
{
    const size_t n = buffer.GetSize();
    if (direction == CODEC_ENCODE)
    {
        if (m_cipherMethod == 0)
            return PrependStored(buffer) ? 1 : 0;
        // Keeps the padded length within the header's 32-bit fields.
        if (n > UINT32_MAX - 2 * CAesCipher::kBlockSize)
            return 0;
        size_t length = 0;
        if (!m_cipher.Process(m_key, m_keyBits, buffer.GetData(), n, nullptr, &length,
                              m_cipherMethod | CODEC_ENCODE))
            return 0;
        // Encrypted in place, behind room for the header and with the padding appended.
        static const uint8_t kZeros[CAesCipher::kBlockSize] = {};
        uint8_t header[kCodecHeaderSize];
        WriteHeader(header, m_cipherMethod, static_cast<uint32_t>(n),
                    static_cast<uint32_t>(length));
        // kZeros holds one block, so the padding may not exceed kBlockSize.
        if (buffer.Prepend(header, sizeof header) != sizeof header ||
            buffer.Append(kZeros, length - n) != length - n)
            return 0;
        // Taken after the buffer has grown, so that it points at the data's final place, just past
        // the header.
        uint8_t* payload = buffer.GetData(kCodecHeaderSize);
        return m_cipher.Process(m_key, m_keyBits, payload, n, payload, &length,
                                m_cipherMethod | CODEC_ENCODE);
    }
    if (direction != CODEC_DECODE || n < kCodecHeaderSize)
        return 0;
    const CodecLayerHeader header = ReadHeader(buffer.GetData());
    if (header.method == 0)
        return buffer.Discard(kCodecHeaderSize) == kCodecHeaderSize ? 1 : 0;
    const size_t rest = n - kCodecHeaderSize;
    // Only whole blocks are decrypted, so the source must lie within them.
    const size_t whole = rest - rest % CAesCipher::kBlockSize;
    // With 130 bytes after the header, whole is 128 and a sourceLength of 129 is refused. The
    // bound also keeps dropped below from being less than the header size.
    if (rest != header.payloadLength || whole == 0 || header.sourceLength > whole)
        return 0;
    size_t length = 0;
    uint8_t* payload = buffer.GetData(kCodecHeaderSize);
    if (!m_cipher.Process(m_key, m_keyBits, payload, rest, nullptr, &length,
                          header.method | CODEC_DECODE) ||
        length == 0)
        return 0;
    if (!m_cipher.Process(m_key, m_keyBits, payload, rest, payload, &length,
                          header.method | CODEC_DECODE))
        return 0;
    // Decrypted in place; the source bytes move to the end and everything before them goes.
    const size_t source = header.sourceLength;
    // For n = 148 and a source of 120 bytes, dropped is 28: the bytes move from offset 20 to 28,
    // and since the two ranges overlap, memmove is needed.
    const size_t dropped = n - source;
    if (source != 0)
        std::memmove(buffer.GetData(dropped), payload, source);
    return buffer.Discard(dropped) == dropped ? 1 : 0;
}

// Each block read becomes a cipher layer with its own header, so decoding must use the size of an
// encoded block: 1000 bytes padded to 1008 plus a 20-byte header need a blockSize of 1028. The
// last block may be shorter. A 0 can leave a partly written target.
int CMsgCodec::TransformFile(const char* sourcePath, const char* targetPath, size_t blockSize,
                             uint32_t direction) const
{
    if (blockSize == 0 || sourcePath == nullptr || targetPath == nullptr)
        return 0;
    // Opened before the target, so a missing source leaves an existing target untouched.
    std::unique_ptr<FILE, int (*)(FILE*)> source(std::fopen(sourcePath, "rb"), &std::fclose);
    if (!source)
        return 0;
    std::unique_ptr<FILE, int (*)(FILE*)> target(std::fopen(targetPath, "wb"), &std::fclose);
    if (!target)
        return 0;
    std::vector<uint8_t> block(blockSize);
    CByteBuffer buffer;
    size_t got;
    while ((got = std::fread(block.data(), 1, block.size(), source.get())) > 0)
    {
        buffer.Reset();
        if (buffer.Append(block.data(), got) != got || !CipherLayer(buffer, direction))
            return 0;
        if (std::fwrite(buffer.GetData(), 1, buffer.GetSize(), target.get()) != buffer.GetSize())
            return 0;
    }
    return 1;
}
