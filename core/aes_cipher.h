#pragma once
#include <cstddef>
#include <cstdint>

// AES (FIPS-197) with ECB operations that zero-pad the last block. The blocks go through the
// processor's AES instructions where it has them, else through the round tables.
class CAesCipher
{
public:
    static constexpr size_t kBlockSize = 16;

    CAesCipher() = default;
    virtual ~CAesCipher() = default;

    // Key length in bits: 97-128 gives AES-128, 161-192 AES-192, 225-256 AES-256.
    // False (and no key) for any other length or a null key.
    virtual bool SetKey(const uint8_t* key, int keyBits);
    virtual void EncryptBlock(const uint8_t* input, uint8_t* output) const;
    virtual void DecryptBlock(const uint8_t* input, uint8_t* output) const;

    // Whole blocks, one after the other; the output may be the input.
    void EncryptBlocks(const uint8_t* input, uint8_t* output, size_t blocks) const;
    void DecryptBlocks(const uint8_t* input, uint8_t* output, size_t blocks) const;

    // The output length is always length - length % 16 + 16; a null output only reports it.
    // Input of whole blocks gets one more block, the encryption of a zero block.
    void EncryptEcb(const uint8_t* input, size_t length, uint8_t* output,
                    size_t* outputLength) const;
    // Decrypts every whole block; a trailing partial block is not read. Both ECB operations
    // may write over their input.
    void DecryptEcb(const uint8_t* input, size_t length, uint8_t* output,
                    size_t* outputLength) const;

    // 4, 6 or 8 key words for a supported key length in bits, else 0.
    static int KeyWords(int keyBits);
    bool HasKey() const { return m_rounds != 0; }
    static size_t EcbLength(size_t length) { return length - length % kBlockSize + kBlockSize; }

private:
    static constexpr int kMaxRoundKeys = 60;

    int m_keyWords = 0;
    int m_rounds = 0;
    uint32_t m_encryptKeys[kMaxRoundKeys] = {};
    uint32_t m_decryptKeys[kMaxRoundKeys] = {};
};
