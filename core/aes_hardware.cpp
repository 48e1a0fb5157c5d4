/*
 * Encrypts or decrypts a run of blocks with the processor's AES instructions. Both entry points
 * pass through Run, which turns the big-endian key words into vector keys and picks a RunRounds
 * instance by round count, so that the round loops have constant lengths. On processors outside
 * the x86 family the entry points are empty and leave the output unwritten.
 */
#include "core/aes_hardware.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#if defined(__i386__)
// Run keeps __m128i arrays on the stack, which need 16-byte alignment that a 32-bit caller may not
// provide.
#define AES_REALIGN __attribute__((force_align_arg_pointer))
#else
#define AES_REALIGN
#endif

namespace
{
constexpr int kMaxRounds = 14;
// A round depends only on the previous round of its own block, so the processor can overlap the
// rounds of eight separate blocks.
constexpr size_t kLanes = 8;

// A round key's four words in the byte order of the state.
__attribute__((target("sse2,ssse3"))) inline __m128i LoadRoundKey(const uint32_t* words)
{
    // The arguments run from byte 15 down to byte 0, so result byte 0 takes source byte 3: the
    // word 0x00010203, in memory 03 02 01 00, becomes 00 01 02 03.
    const __m128i swap = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)), swap);
}

#define AES_TARGET __attribute__((target("sse2,ssse3,aes")))

AES_TARGET inline __m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

AES_TARGET inline void Store(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

template <bool kEncrypt> AES_TARGET inline __m128i Round(__m128i s, __m128i key)
{
    // aesdec applies the inverse MixColumns before it adds the key, so the middle decryption keys
    // must already have been through that transform.
    return kEncrypt ? _mm_aesenc_si128(s, key) : _mm_aesdec_si128(s, key);
}

template <bool kEncrypt> AES_TARGET inline __m128i LastRound(__m128i s, __m128i key)
{
    return kEncrypt ? _mm_aesenclast_si128(s, key) : _mm_aesdeclast_si128(s, key);
}

template <bool kEncrypt, int kRounds>
AES_TARGET inline void RunRounds(const __m128i* k, const uint8_t* input, uint8_t* output,
                                 size_t blocks)
{
    size_t b = 0;
    // Eight blocks are loaded before the first of them is stored, which keeps in-place operation
    // correct. With 19 blocks this loop takes 16 and the next one the last 3.
    for (; b + kLanes <= blocks; b += kLanes)
    {
        __m128i s[kLanes];
#pragma GCC unroll 8
        for (size_t i = 0; i < kLanes; ++i)
            s[i] = _mm_xor_si128(Load(input + 16 * (b + i)), k[0]);
#pragma GCC unroll 14
        for (int r = 1; r < kRounds; ++r)
        {
#pragma GCC unroll 8
            for (size_t i = 0; i < kLanes; ++i)
                s[i] = Round<kEncrypt>(s[i], k[r]);
        }
#pragma GCC unroll 8
        for (size_t i = 0; i < kLanes; ++i)
            Store(output + 16 * (b + i), LastRound<kEncrypt>(s[i], k[kRounds]));
    }
    for (; b < blocks; ++b)
    {
        __m128i s = _mm_xor_si128(Load(input + 16 * b), k[0]);
#pragma GCC unroll 14
        for (int r = 1; r < kRounds; ++r)
            s = Round<kEncrypt>(s, k[r]);
        Store(output + 16 * b, LastRound<kEncrypt>(s, k[kRounds]));
    }
}

template <bool kEncrypt>
AES_TARGET AES_REALIGN void Run(const uint32_t* roundKeys, int rounds, const uint8_t* input,
                                uint8_t* output, size_t blocks)
{
    // One key more than there are rounds, because k[0] is mixed in before the first round. Key r
    // starts at word 4 * r.
    __m128i k[kMaxRounds + 1];
    for (int r = 0; r <= rounds && r <= kMaxRounds; ++r)
        k[r] = LoadRoundKey(roundKeys + 4 * r);
    // Any other round count writes no output.
    if (rounds == 10)
        RunRounds<kEncrypt, 10>(k, input, output, blocks);
    else if (rounds == 12)
        RunRounds<kEncrypt, 12>(k, input, output, blocks);
    else if (rounds == 14)
        RunRounds<kEncrypt, 14>(k, input, output, blocks);
}
} // namespace

void AesHardwareEncrypt(const uint32_t* roundKeys, int rounds, const uint8_t* input,
                        uint8_t* output, size_t blocks)
{
    Run<true>(roundKeys, rounds, input, output, blocks);
}

void AesHardwareDecrypt(const uint32_t* roundKeys, int rounds, const uint8_t* input,
                        uint8_t* output, size_t blocks)
{
    Run<false>(roundKeys, rounds, input, output, blocks);
}

#else

void AesHardwareEncrypt(const uint32_t*, int, const uint8_t*, uint8_t*, size_t) {}
void AesHardwareDecrypt(const uint32_t*, int, const uint8_t*, uint8_t*, size_t) {}

#endif
