/*
 * Turns lobby payloads into checked plain records and back. Decoding tests the length, decrypts
 * into a private buffer and hands it out only when the content check passes; encoding pads with
 * zeros and encrypts.
 */
#include "framework/hall_cipher.h"

#include "core/msg_codec.h"

#include <cstring>

HallRecordCheck DecodeHallRecord(uint32_t kind, const uint8_t (&key)[16], const uint8_t* payload,
                                 size_t length, std::vector<uint8_t>& out)
{
    out.clear();
    if (payload == nullptr || length == 0 || length % kHallBlockSize != 0)
        return HallRecordCheck::NotWholeBlocks;
    // Only a minimum, since the zero padding can make the payload longer than its record.
    if (length < HallRecordSize(kind))
        return HallRecordCheck::Short;
    std::vector<uint8_t> plain(length);
    // Whole blocks decrypt into exactly their own length.
    CMsgCipher cipher;
    if (!cipher.Process(key, 128, payload, length, plain.data(), nullptr,
                        CIPHER_AES | CODEC_DECODE))
        return HallRecordCheck::NotWholeBlocks;
    // The record reaches out only after this check; a refused one is overwritten with zeros
    // instead.
    HallRecordCheck check = CheckHallPayload(kind, plain.data(), plain.size());
    if (check == HallRecordCheck::Ok)
        out.swap(plain);
    else
        std::memset(plain.data(), 0, plain.size());
    return check;
}

std::vector<uint8_t> EncodeHallRecord(const uint8_t (&key)[16], const void* record, size_t length)
{
    if (record == nullptr || length == 0 || length > kMaxHallRecordSize)
        return {};
    // Rounds up to whole blocks: 20 bytes become 32, while 32 stay 32.
    const size_t padded = (length + kHallBlockSize - 1) / kHallBlockSize * kHallBlockSize;
    std::vector<uint8_t> plain(padded, 0);
    std::memcpy(plain.data(), record, length);
    // The cipher also seals a block of padding behind whole blocks; the lobby sends only the
    // record's own blocks.
    std::vector<uint8_t> sealed(padded + kHallBlockSize);
    CMsgCipher cipher;
    if (!cipher.Process(key, 128, plain.data(), padded, sealed.data(), nullptr,
                        CIPHER_AES | CODEC_ENCODE))
        return {};
    // Cuts off the extra padding block: for 32 padded bytes the buffer holds 48 and 32 are
    // returned.
    sealed.resize(padded);
    return sealed;
}
