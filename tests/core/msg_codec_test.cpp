/*
 * Checks the message codec layer by layer and as a whole. Encoding wraps a message first in the
 * compression layer and then in the cipher layer, each with a 20-byte header, and decoding peels
 * them off in reverse. Expected layers are built by hand from small helpers or made with the AES
 * class and zlib directly, so that an error shared by encoder and decoder can't hide in a round
 * trip. Malformed layers must make the decoder return 0.
 */
#include "core/aes_cipher.h"
#include "core/msg_codec.h"
#include "tests/core/test_hex.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace
{
const std::vector<uint8_t> kKey = FromHex("00112233445566778899aabbccddeeff");

std::vector<uint8_t> Contents(const CByteBuffer& buffer)
{
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// Replaces whatever an earlier step left in the buffer; an empty vector leaves it empty without
// calling Append.
void Fill(CByteBuffer& buffer, const std::vector<uint8_t>& bytes)
{
    buffer.Reset();
    if (!bytes.empty())
        buffer.Append(bytes.data(), bytes.size());
}

// Lays out the five header words in little-endian order: method, source length, two zero words,
// payload length. A payload of 224 (0xE0) gives the last four bytes E0 00 00 00.
std::vector<uint8_t> Header(uint32_t method, uint32_t source, uint32_t payload)
{
    std::vector<uint8_t> h(20, 0);
    const uint32_t words[5] = {method, source, 0, 0, payload};
    for (int w = 0; w < 5; ++w)
        for (int b = 0; b < 4; ++b)
            h[size_t(4 * w + b)] = static_cast<uint8_t>(words[w] >> (8 * b));
    return h;
}

std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Repeats a 25-character text whose bytes are XORed with a number that grows every 97 bytes. It
// compresses well, yet misplaced blocks would still show.
std::vector<uint8_t> Sample(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>("spade heart club diamond "[i % 25] ^ (i / 97));
    return bytes;
}

TEST(MsgCodec, StoredLayersOnly)
{
    const auto message = Sample(37);
    CByteBuffer buffer;
    Fill(buffer, message);
    const CMsgCodec codec(nullptr, 0, 0, 0);
    ASSERT_EQ(codec.Transform(buffer, CODEC_ENCODE), 1);
    // The inner layer is 20 + 37 = 57 bytes, which is what the outer header counts; the whole is
    // 77.
    EXPECT_EQ(Contents(buffer), Cat(Cat(Header(0, 57, 57), Header(0, 37, 37)), message));
    ASSERT_EQ(codec.Transform(buffer, CODEC_DECODE), 1);
    EXPECT_EQ(Contents(buffer), message);
}

TEST(MsgCodec, SystemSettingsEncryptAStoredLayer)
{
    const auto message = Sample(200);
    CByteBuffer buffer;
    Fill(buffer, message);
    const CMsgCodec codec(kKey.data(), 128, CIPHER_AES, 0);
    ASSERT_EQ(codec.Transform(buffer, CODEC_ENCODE), 1);
    // 220 bytes of stored layer, padded to 224.
    ASSERT_EQ(buffer.GetSize(), 20u + 224u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + 20),
              Header(CIPHER_AES, 220, 224));
    // Decrypts with the cipher class itself, so the layout is proved without relying on the
    // codec's own decoder.
    CAesCipher aes;
    aes.SetKey(kKey.data(), 128);
    // 224 decrypted bytes and one spare block.
    std::vector<uint8_t> plain(240);
    size_t length = 0;
    aes.DecryptEcb(buffer.GetData(20), 224, plain.data(), &length);
    EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + 220),
              Cat(Header(0, 200, 200), message));
    ASSERT_EQ(codec.Transform(buffer, CODEC_DECODE), 1);
    EXPECT_EQ(Contents(buffer), message);
}

TEST(MsgCodec, RoundTripsEverySetting)
{
    // Sizes run from a single byte over exactly one cipher block to 70001, which is no multiple of
    // 16.
    for (uint32_t cipher : {0u, CIPHER_AES})
        for (uint32_t compress : {0u, COMPRESS_DEFLATE})
            for (size_t n : {size_t(1), size_t(16), size_t(200), size_t(32768), size_t(70001)})
            {
                SCOPED_TRACE(testing::Message() << cipher << " " << compress << " " << n);
                const auto message = Sample(n);
                CByteBuffer buffer;
                Fill(buffer, message);
                const CMsgCodec codec(kKey.data(), 128, cipher, compress);
                ASSERT_EQ(codec.Transform(buffer, CODEC_ENCODE), 1);
                ASSERT_EQ(codec.Transform(buffer, CODEC_DECODE), 1);
                EXPECT_EQ(Contents(buffer), message);
            }
}

TEST(MsgCodec, RefusesToEncryptWithoutKey)
{
    // A null key and a key of 0 bits must each fail rather than send the message in the clear. The
    // buffer is filled again because the compression layer may already have wrapped the first
    // message.
    CByteBuffer buffer;
    Fill(buffer, Sample(10));
    EXPECT_EQ(CMsgCodec(nullptr, 128, CIPHER_AES, 0).Transform(buffer, CODEC_ENCODE), 0);
    Fill(buffer, Sample(10));
    EXPECT_EQ(CMsgCodec(kKey.data(), 0, CIPHER_AES, 0).Transform(buffer, CODEC_ENCODE), 0);
}

TEST(MsgCodec, EmptyMessageFallsBackToStored)
{
    CByteBuffer buffer;
    const CMsgCodec codec(nullptr, 0, 0, COMPRESS_DEFLATE);
    // Deflate is asked for, but the header says method 0 with both lengths 0, so a reader takes
    // the layer as stored.
    ASSERT_EQ(codec.CompressLayer(buffer, CODEC_ENCODE), 1);
    EXPECT_EQ(Contents(buffer), Header(0, 0, 0));
}

TEST(MsgCodec, CompressedLayerFromPeerIsInflatedWithCompressionOff)
{
    const auto message = Sample(5000);
    CByteBuffer buffer;
    Fill(buffer, message);
    // The decoder goes by the method word in the header, not by its own setting. The size check
    // proves that deflate was used, as a stored layer would be 5020 bytes.
    ASSERT_EQ(CMsgCodec(nullptr, 0, 0, COMPRESS_DEFLATE).CompressLayer(buffer, CODEC_ENCODE), 1);
    EXPECT_LT(buffer.GetSize(), message.size());
    ASSERT_EQ(CMsgCodec(nullptr, 0, 0, 0).CompressLayer(buffer, CODEC_DECODE), 1);
    EXPECT_EQ(Contents(buffer), message);
}

// A reader of such a stream can't wait for zlib to report its end; it has to take the output it
// gets by the end of the input.
TEST(MsgCodec, OwnDeflateStreamIsNeverFinished)
{
    const auto message = Sample(1000);
    std::unique_ptr<uint8_t[]> packed;
    size_t length = 0;
    ASSERT_EQ(CMsgCompressor().Process(message.data(), message.size(), packed, length,
                                       COMPRESS_DEFLATE | CODEC_ENCODE),
              1);
    // Two bytes of zlib header and the four-byte marker are the least possible, and the check
    // keeps the pointer below inside the buffer.
    ASSERT_GE(length, 6u);
    // Ends in the sync-flush marker, no Adler-32 trailer.
    EXPECT_EQ(std::vector<uint8_t>(packed.get() + length - 4, packed.get() + length),
              FromHex("0000ffff"));
}

TEST(MsgCodec, RejectsMalformedCipherLayers)
{
    CAesCipher aes;
    aes.SetKey(kKey.data(), 128);
    std::vector<uint8_t> sealed(32, 0);
    const CMsgCodec codec(kKey.data(), 128, CIPHER_AES, 0);
    // Each layer breaks one rule while keeping its neighbours': in the second, 20 fits the payload
    // and 48 is whole blocks, but only 32 bytes follow.
    const struct
    {
        std::vector<uint8_t> layer;
    } cases[] = {
        {Cat(Header(CIPHER_AES, 33, 32), sealed)}, // source beyond the payload
        {Cat(Header(CIPHER_AES, 20, 48), sealed)}, // payload length differs from the bytes
        {Cat(Header(CIPHER_AES, 20, 31), std::vector<uint8_t>(31))}, // not whole blocks
        {Header(CIPHER_AES, 0, 0)},                                  // nothing to decrypt
        {std::vector<uint8_t>(19)},                                  // no header
    };
    for (const auto& c : cases)
    {
        CByteBuffer buffer;
        Fill(buffer, c.layer);
        EXPECT_EQ(codec.CipherLayer(buffer, CODEC_DECODE), 0);
    }
}

TEST(MsgCodec, RejectsMalformedCompressionLayers)
{
    const CMsgCodec codec(nullptr, 0, 0, 0);
    std::vector<uint8_t> zeros(2u << 20, 0);
    // compress takes the capacity in bound and puts the real length there, hence the resize
    // afterwards.
    uLongf bound = compressBound(uLong(zeros.size()));
    std::vector<uint8_t> bomb(bound);
    ASSERT_EQ(compress(bomb.data(), &bound, zeros.data(), uLong(zeros.size())), Z_OK);
    bomb.resize(bound);
    // The last layer states both lengths truthfully and holds a sound stream of 2 MiB of zeros, so
    // only the size cap can refuse it.
    const std::vector<uint8_t> cases[] = {
        Cat(Header(COMPRESS_DEFLATE, 10, 5), FromHex("789c0102")),     // length differs
        Cat(Header(COMPRESS_DEFLATE, 10, 6), FromHex("789cffffffff")), // corrupt
        Cat(Header(COMPRESS_DEFLATE, 0, 2), FromHex("789c")),          // empty output
        Cat(Header(COMPRESS_DEFLATE, uint32_t(zeros.size()), uint32_t(bomb.size())),
            bomb), // beyond the inflated size cap
    };
    for (const auto& layer : cases)
    {
        CByteBuffer buffer;
        Fill(buffer, layer);
        EXPECT_EQ(codec.CompressLayer(buffer, CODEC_DECODE), 0);
    }
}

TEST(MsgCodec, FinishedStreamKeepsItsLastOutput)
{
    const auto message = Sample(100);
    uLongf bound = compressBound(uLong(message.size()));
    std::vector<uint8_t> packed(bound);
    ASSERT_EQ(compress(packed.data(), &bound, message.data(), uLong(message.size())), Z_OK);
    packed.resize(bound);
    CByteBuffer buffer;
    // compress ends its stream, so inflate reports the end in the same call that yields the 100
    // bytes. A decoder that kept output only on Z_OK would lose them.
    Fill(buffer, Cat(Header(COMPRESS_DEFLATE, 100, uint32_t(packed.size())), packed));
    ASSERT_EQ(CMsgCodec(nullptr, 0, 0, 0).CompressLayer(buffer, CODEC_DECODE), 1);
    EXPECT_EQ(Contents(buffer), message);
}

TEST(MsgCipher, DirectCallDecryptsWholeBlocks)
{
    CAesCipher aes;
    aes.SetKey(kKey.data(), 128);
    const auto plain = Sample(48);
    std::vector<uint8_t> sealed(64);
    size_t length = 0;
    aes.EncryptEcb(plain.data(), plain.size(), sealed.data(), &length);
    const CMsgCipher cipher;
    size_t outLength = 0;
    // With no output buffer the call only reports the size needed; the second call decrypts.
    ASSERT_EQ(cipher.Process(kKey.data(), 128, sealed.data(), 48, nullptr, &outLength,
                             CIPHER_AES | CODEC_DECODE),
              1);
    std::vector<uint8_t> out(outLength);
    ASSERT_EQ(cipher.Process(kKey.data(), 128, sealed.data(), 48, out.data(), &outLength,
                             CIPHER_AES | CODEC_DECODE),
              1);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 48), plain);
    // These flags come to 2, which selects no cipher. The last call names the cipher but no
    // direction. Both are refused.
    EXPECT_EQ(cipher.Process(kKey.data(), 128, sealed.data(), 48, out.data(), &outLength,
                             0x102 & ~0x100u),
              0);
    EXPECT_EQ(
        cipher.Process(kKey.data(), 128, sealed.data(), 48, out.data(), &outLength, CIPHER_AES), 0);
}
} // namespace
