#include "core/crc32.h"

#include "core/cpu_features.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CRC32_HAS_CLMUL_PATH 1
#endif
// The 32-bit Windows stack is only 4-byte aligned; vector code realigns it on entry.
#if defined(__i386__)
#define CRC32_REALIGN __attribute__((force_align_arg_pointer))
#else
#define CRC32_REALIGN
#endif

namespace
{
constexpr uint32_t kPolynomial = 0x04C11DB7;
constexpr int kSlices = 16;

// Entry i is i reflected into the top byte, run through eight steps of the polynomial and
// reflected back.
constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table = {};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t entry = CCrc32::Reflect(i, 8) << 24;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry << 1) ^ ((entry & 0x80000000u) ? kPolynomial : 0);
        table[i] = CCrc32::Reflect(entry, 32);
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();
static_assert(kTable[1] == 0x77073096u, "reflected CRC-32 table");

// Row k advances a byte followed by k zero bytes, so sixteen bytes take one lookup each.
struct SliceTables
{
    uint32_t rows[kSlices][256];
};

constexpr SliceTables MakeSlices()
{
    SliceTables t = {};
    for (int i = 0; i < 256; ++i)
        t.rows[0][i] = kTable[size_t(i)];
    for (int k = 1; k < kSlices; ++k)
        for (int i = 0; i < 256; ++i)
        {
            const uint32_t previous = t.rows[k - 1][i];
            t.rows[k][i] = (previous >> 8) ^ kTable[previous & 0xFF];
        }
    return t;
}

constexpr SliceTables kSlice = MakeSlices();

uint32_t LoadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint32_t UpdateBytewise(const uint8_t* bytes, size_t count, uint32_t running)
{
    for (size_t i = 0; i < count; ++i)
        running = (running >> 8) ^ kTable[(running ^ bytes[i]) & 0xFF];
    return running;
}

uint32_t UpdateSliced(const uint8_t* p, size_t count, uint32_t running)
{
    const auto& r = kSlice.rows;
    for (; count >= kSlices; count -= kSlices, p += kSlices)
    {
        const uint32_t a = LoadLe32(p) ^ running;
        const uint32_t b = LoadLe32(p + 4);
        const uint32_t c = LoadLe32(p + 8);
        const uint32_t d = LoadLe32(p + 12);
        running = r[15][a & 0xFF] ^ r[14][(a >> 8) & 0xFF] ^ r[13][(a >> 16) & 0xFF] ^
                  r[12][a >> 24] ^ r[11][b & 0xFF] ^ r[10][(b >> 8) & 0xFF] ^
                  r[9][(b >> 16) & 0xFF] ^ r[8][b >> 24] ^ r[7][c & 0xFF] ^ r[6][(c >> 8) & 0xFF] ^
                  r[5][(c >> 16) & 0xFF] ^ r[4][c >> 24] ^ r[3][d & 0xFF] ^ r[2][(d >> 8) & 0xFF] ^
                  r[1][(d >> 16) & 0xFF] ^ r[0][d >> 24];
    }
    return UpdateBytewise(p, count, running);
}

#ifdef CRC32_HAS_CLMUL_PATH
// Folding constants of the reflected polynomial: x^(512+32), x^(512-32), x^(128+32) and
// x^(128-32) modulo P, bit-reflected and shifted left by one.
constexpr long long kFold4Low = 0x154442bd4LL;
constexpr long long kFold4High = 0x1c6e41596LL;
constexpr long long kFold1Low = 0x1751997d0LL;
constexpr long long kFold1High = 0x0ccaa009eLL;

__attribute__((target("sse2,pclmul"))) inline __m128i Fold(__m128i x, __m128i k, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// Folds whole 16-byte blocks (at least four) into one and runs that block through the table;
// returns the running value after count - count % 16 bytes.
__attribute__((target("sse2,pclmul"))) CRC32_REALIGN uint32_t UpdateFolded(const uint8_t* p,
                                                                           size_t count,
                                                                           uint32_t running)
{
    const auto load = [](const uint8_t* at)
    { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(running)));
    __m128i x1 = load(p + 16);
    __m128i x2 = load(p + 32);
    __m128i x3 = load(p + 48);
    p += 64;
    count -= 64;
    const __m128i k4 = _mm_set_epi64x(kFold4High, kFold4Low);
    for (; count >= 64; count -= 64, p += 64)
    {
        x0 = Fold(x0, k4, load(p));
        x1 = Fold(x1, k4, load(p + 16));
        x2 = Fold(x2, k4, load(p + 32));
        x3 = Fold(x3, k4, load(p + 48));
    }
    const __m128i k1 = _mm_set_epi64x(kFold1High, kFold1Low);
    __m128i x = Fold(x0, k1, x1);
    x = Fold(x, k1, x2);
    x = Fold(x, k1, x3);
    for (; count >= 16; count -= 16, p += 16)
        x = Fold(x, k1, load(p));
    // The folded block stands for everything before it: its CRC from zero is the running value.
    uint8_t block[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(block), x);
    return UpdateSliced(block, sizeof block, 0);
}
#endif
} // namespace

void CCrc32::BuildTable()
{
    m_table = kTable.data();
}

uint32_t CCrc32::Update(const uint8_t* bytes, size_t count, uint32_t running) const
{
#ifdef CRC32_HAS_CLMUL_PATH
    if (count >= 64 && CpuHasCarrylessMultiply())
    {
        const size_t folded = count - count % 16;
        running = UpdateFolded(bytes, folded, running);
        bytes += folded;
        count -= folded;
    }
#endif
    return UpdateSliced(bytes, count, running);
}

uint32_t CCrc32::Compute(const void* bytes, size_t count) const
{
    if (bytes == nullptr || count == 0)
        return 0;
    return ~Update(static_cast<const uint8_t*>(bytes), count, 0xFFFFFFFFu);
}
