#pragma once
#include "core/byte_buffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr uint32_t CODEC_ENCODE = 1;
constexpr uint32_t CODEC_DECODE = 2;
constexpr uint32_t CIPHER_AES = 0x100;
constexpr uint32_t COMPRESS_DEFLATE = 0x400;

// Header in front of every codec layer (unsigned little-endian words).
struct CodecLayerHeader
{
    uint32_t method;
    uint32_t sourceLength;
    uint32_t reserved1;
    uint32_t reserved2;
    uint32_t payloadLength;
};
static_assert(sizeof(CodecLayerHeader) == 20, "codec layer header is 20 bytes");

constexpr size_t kCodecHeaderSize = sizeof(CodecLayerHeader);
// The largest message (header, body length and body) either side sends or takes. The sender
// refuses a larger one before anything is sent; a receiver refuses one that assembles or
// decodes larger, and reports it as it reports a bad packet.
constexpr size_t kMaxMessageSize = 1u << 20;
// A compression layer never inflates past the largest message.
constexpr size_t kMaxInflatedSize = kMaxMessageSize;
// The largest message once both layers are applied: deflate may grow incompressible bytes a
// little, and the layers add their headers and the padding.
constexpr size_t kMaxEncodedSize = kMaxMessageSize + kMaxMessageSize / 256 + 1024;

// Deflate (zlib stream, sync-flushed, never finished) and inflate.
class CMsgCompressor
{
public:
    virtual ~CMsgCompressor() = default;

    // Flags must hold COMPRESS_DEFLATE and a direction. 1 on success; 0 on failure or
    // empty output.
    int Process(const uint8_t* bytes, size_t length, std::unique_ptr<uint8_t[]>& output,
                size_t& outputLength, uint32_t flags) const;
    // Process, telling apart an inflated stream that would pass kMaxInflatedSize.
    int Process(const uint8_t* bytes, size_t length, std::unique_ptr<uint8_t[]>& output,
                size_t& outputLength, uint32_t flags, bool& tooLarge) const;
};

// AES in ECB mode on a byte block.
class CMsgCipher
{
public:
    virtual ~CMsgCipher() = default;

    // Flags must hold CIPHER_AES and a direction. With a null output only the length is
    // reported. 0 without a usable key.
    int Process(const uint8_t* key, int keyBits, const uint8_t* bytes, size_t length,
                uint8_t* output, size_t* outputLength, uint32_t flags) const;
};

// The two layers of every message: compression, then encryption over it.
class CMsgCodec
{
public:
    CMsgCodec(const uint8_t* key, int keyBits, uint32_t cipherMethod, uint32_t compressMethod);
    virtual ~CMsgCodec() = default;

    // 1 when both layers are applied (CODEC_ENCODE) or removed (CODEC_DECODE), else 0.
    virtual int Transform(CByteBuffer& buffer, uint32_t direction) const;
    virtual int SetParams(const uint8_t* key, int keyBits, uint32_t cipherMethod,
                          uint32_t compressMethod);
    virtual int CompressLayer(CByteBuffer& buffer, uint32_t direction) const;
    virtual int CipherLayer(CByteBuffer& buffer, uint32_t direction) const;
    // Each block of the source passed through the cipher layer into the target.
    virtual int TransformFile(const char* sourcePath, const char* targetPath, size_t blockSize,
                              uint32_t direction) const;

    // After a failed decoding: whether it failed because the message would pass
    // kMaxMessageSize.
    bool DecodedTooLarge() const { return m_tooLarge; }

private:
    const uint8_t* m_key;
    int m_keyBits;
    uint32_t m_cipherMethod;
    uint32_t m_compressMethod;
    CMsgCompressor m_compressor;
    CMsgCipher m_cipher;
    mutable bool m_tooLarge = false;
};
