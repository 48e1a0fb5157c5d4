/*
 * Implements AES block encryption and decryption with keys of 128, 192 or 256 bits, and an ECB
 * mode on top. SetKey expands the key into one schedule for each direction and must succeed before
 * any block is processed. The block methods hand whole runs to the AES instructions where the
 * processor has them and otherwise go through lookup tables, with the same schedules. The tables
 * are computed at first use, and words hold their first byte in the top bits.
 */
#include "core/aes_cipher.h"

#include "core/aes_hardware.h"
#include "core/cpu_features.h"

#include <cstring>

namespace
{
struct AesTables
{
    uint8_t sbox[256];
    uint8_t inverseSbox[256];
    uint32_t rcon[10];
    uint32_t forward[4][256];
    uint32_t inverse[4][256];

    AesTables();
};

uint8_t Times2(uint8_t x)
{
    // Doubling in GF(2^8): a bit shifted out of the top is folded back as 0x1B, so 0x80 becomes
    // 0x1B.
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}

uint8_t Multiply(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    while (b)
    {
        if (b & 1)
            product ^= a;
        a = Times2(a);
        b >>= 1;
    }
    return product;
}

uint32_t RotateRight8(uint32_t w)
{
    return (w >> 8) | (w << 24);
}

AesTables::AesTables()
{
    // Multiplicative inverses in GF(2^8) modulo 0x11B, then the affine map with 0x63.
    for (int x = 0; x < 256; ++x)
    {
        // Zero has no inverse and keeps 0, so sbox[0] is 0x63.
        uint8_t inv = 0;
        if (x != 0)
        {
            for (int y = 1; y < 256; ++y)
            {
                if (Multiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1)
                {
                    inv = static_cast<uint8_t>(y);
                    break;
                }
            }
        }
        // XORs inv with its left rotations by 1 to 4 bits. For x = 1, inv is 1, the XOR 0x1F and
        // the entry 0x7C.
        uint8_t s = inv;
        for (int i = 1; i < 5; ++i)
            s ^= static_cast<uint8_t>((inv << i) | (inv >> (8 - i)));
        s ^= 0x63;
        sbox[x] = s;
        inverseSbox[s] = static_cast<uint8_t>(x);
    }
    uint8_t rc = 1;
    for (uint32_t& r : rcon)
    {
        // Runs from 0x01 by doubling to 0x80, then 0x1B and 0x36, each in the top byte.
        r = static_cast<uint32_t>(rc) << 24;
        rc = Times2(rc);
    }
    for (int x = 0; x < 256; ++x)
    {
        const uint8_t s = sbox[x];
        // Joins SubBytes and MixColumns in one lookup, with factors 2, 1, 1, 3. For x = 0, s is
        // 0x63 and the word 0xC66363A5.
        const uint32_t f = (static_cast<uint32_t>(Multiply(s, 2)) << 24) | (uint32_t(s) << 16) |
                           (uint32_t(s) << 8) | Multiply(s, 3);
        const uint8_t v = inverseSbox[x];
        const uint32_t d = (static_cast<uint32_t>(Multiply(v, 14)) << 24) |
                           (static_cast<uint32_t>(Multiply(v, 9)) << 16) |
                           (static_cast<uint32_t>(Multiply(v, 13)) << 8) | Multiply(v, 11);
        forward[0][x] = f;
        inverse[0][x] = d;
        for (int t = 1; t < 4; ++t)
        {
            // Tables 1 to 3 serve the other byte positions: each is the one before it turned by a
            // byte.
            forward[t][x] = RotateRight8(forward[t - 1][x]);
            inverse[t][x] = RotateRight8(inverse[t - 1][x]);
        }
    }
}

const AesTables& Tables()
{
    static const AesTables tables;
    return tables;
}

uint32_t LoadWord(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void StoreWord(uint32_t w, uint8_t* p)
{
    p[0] = static_cast<uint8_t>(w >> 24);
    p[1] = static_cast<uint8_t>(w >> 16);
    p[2] = static_cast<uint8_t>(w >> 8);
    p[3] = static_cast<uint8_t>(w);
}

uint32_t SubWord(const AesTables& t, uint32_t w)
{
    return (uint32_t(t.sbox[w >> 24]) << 24) | (uint32_t(t.sbox[(w >> 16) & 0xFF]) << 16) |
           (uint32_t(t.sbox[(w >> 8) & 0xFF]) << 8) | t.sbox[w & 0xFF];
}

uint32_t InvMixColumn(const AesTables& t, uint32_t w)
{
    // The inverse tables apply the inverse S-box themselves; going through sbox first cancels it
    // and leaves only the column mixing.
    return t.inverse[0][t.sbox[w >> 24]] ^ t.inverse[1][t.sbox[(w >> 16) & 0xFF]] ^
           t.inverse[2][t.sbox[(w >> 8) & 0xFF]] ^ t.inverse[3][t.sbox[w & 0xFF]];
}

// One block through the round tables. The inverse cipher (on the keys of the equivalent
// inverse cipher) takes the inverse tables and shifts the rows the other way.
template <bool kInverse>
void TableCipher(const uint32_t* rk, int rounds, const uint8_t* input, uint8_t* output)
{
    const AesTables& t = Tables();
    const uint32_t(&table)[4][256] = kInverse ? t.inverse : t.forward;
    const uint8_t* sbox = kInverse ? t.inverseSbox : t.sbox;
    // Columns whose second and fourth bytes feed column c after the row shift.
    constexpr int kSecond = kInverse ? 3 : 1;
    // For column 0 the bytes come from columns 0, 1, 2, 3 when encrypting and 0, 3, 2, 1 when
    // decrypting.
    constexpr int kFourth = kInverse ? 1 : 3;
    uint32_t s[4];
    for (int c = 0; c < 4; ++c)
        s[c] = LoadWord(input + 4 * c) ^ rk[c];
    for (int round = 1; round < rounds; ++round)
    {
        rk += 4;
        // A separate array, because each new column reads all four old ones.
        uint32_t n[4];
        for (int c = 0; c < 4; ++c)
        {
            n[c] = table[0][s[c] >> 24] ^ table[1][(s[(c + kSecond) & 3] >> 16) & 0xFF] ^
                   table[2][(s[(c + 2) & 3] >> 8) & 0xFF] ^ table[3][s[(c + kFourth) & 3] & 0xFF] ^
                   rk[c];
        }
        std::memcpy(s, n, sizeof s);
    }
    rk += 4;
    for (int c = 0; c < 4; ++c)
    {
        // The last round has no column mixing, so it uses the plain S-box.
        const uint32_t w = (uint32_t(sbox[s[c] >> 24]) << 24) |
                           (uint32_t(sbox[(s[(c + kSecond) & 3] >> 16) & 0xFF]) << 16) |
                           (uint32_t(sbox[(s[(c + 2) & 3] >> 8) & 0xFF]) << 8) |
                           sbox[s[(c + kFourth) & 3] & 0xFF];
        StoreWord(w ^ rk[c], output + 4 * c);
    }
}
} // namespace

int CAesCipher::KeyWords(int keyBits)
{
    // Only the 32 lengths ending at each key size are accepted: 100 counts as 128, and SetKey then
    // reads 16 bytes, while 130 gives 0.
    if (keyBits >= 97 && keyBits <= 128)
        return 4;
    if (keyBits >= 161 && keyBits <= 192)
        return 6;
    if (keyBits >= 225 && keyBits <= 256)
        return 8;
    return 0;
}

bool CAesCipher::SetKey(const uint8_t* key, int keyBits)
{
    m_keyWords = 0;
    m_rounds = 0;
    const int words = KeyWords(keyBits);
    if (words == 0 || key == nullptr)
        return false;
    const AesTables& t = Tables();
    // Gives 10, 12 or 14 rounds, and 44, 52 or 60 schedule words.
    const int rounds = words + 6;
    const int total = 4 * (rounds + 1);
    for (int i = 0; i < words; ++i)
        m_encryptKeys[i] = LoadWord(key + 4 * i);
    for (int i = words; i < total; ++i)
    {
        uint32_t temp = m_encryptKeys[i - 1];
        // The first word of each key-length group is rotated, substituted and given a round
        // constant; 256-bit keys get one more substitution halfway, at i = 12, 20 and so on.
        if (i % words == 0)
            temp = SubWord(t, (temp << 8) | (temp >> 24)) ^ t.rcon[i / words - 1];
        else if (words > 6 && i % words == 4)
            temp = SubWord(t, temp);
        m_encryptKeys[i] = m_encryptKeys[i - words] ^ temp;
    }
    // Equivalent inverse cipher: round keys in reverse order, InvMixColumns on the middle ones.
    for (int round = 0; round <= rounds; ++round)
    {
        for (int c = 0; c < 4; ++c)
        {
            // With 10 rounds, decryption round 0 takes words 40 to 43.
            const uint32_t w = m_encryptKeys[4 * (rounds - round) + c];
            m_decryptKeys[4 * round + c] = (round == 0 || round == rounds) ? w : InvMixColumn(t, w);
        }
    }
    m_keyWords = words;
    m_rounds = rounds;
    return true;
}

void CAesCipher::EncryptBlock(const uint8_t* input, uint8_t* output) const
{
    EncryptBlocks(input, output, 1);
}

void CAesCipher::DecryptBlock(const uint8_t* input, uint8_t* output) const
{
    DecryptBlocks(input, output, 1);
}

void CAesCipher::EncryptBlocks(const uint8_t* input, uint8_t* output, size_t blocks) const
{
    if (CpuHasAesInstructions())
        return AesHardwareEncrypt(m_encryptKeys, m_rounds, input, output, blocks);
    for (size_t b = 0; b < blocks; ++b)
        TableCipher<false>(m_encryptKeys, m_rounds, input + kBlockSize * b,
                           output + kBlockSize * b);
}

void CAesCipher::DecryptBlocks(const uint8_t* input, uint8_t* output, size_t blocks) const
{
    if (CpuHasAesInstructions())
        return AesHardwareDecrypt(m_decryptKeys, m_rounds, input, output, blocks);
    for (size_t b = 0; b < blocks; ++b)
        TableCipher<true>(m_decryptKeys, m_rounds, input + kBlockSize * b, output + kBlockSize * b);
}

void CAesCipher::EncryptEcb(const uint8_t* input, size_t length, uint8_t* output,
                            size_t* outputLength) const
{
    if (outputLength)
        *outputLength = EcbLength(length);
    if (output == nullptr)
        return;
    // The tail goes into a zero-filled block that is written even when nothing is left over: 20
    // bytes give 32, and 32 give 48.
    const size_t whole = length - length % kBlockSize;
    uint8_t last[kBlockSize] = {};
    if (length > whole)
        std::memcpy(last, input + whole, length - whole);
    EncryptBlocks(input, output, whole / kBlockSize);
    EncryptBlocks(last, output + whole, 1);
}

void CAesCipher::DecryptEcb(const uint8_t* input, size_t length, uint8_t* output,
                            size_t* outputLength) const
{
    if (outputLength)
        *outputLength = EcbLength(length);
    if (output == nullptr)
        return;
    // Only whole blocks are decrypted, and the zero fill added by EncryptEcb stays in the output.
    DecryptBlocks(input, output, length / kBlockSize);
}
