/*
 * Checks the AES block cipher and its ECB mode against published vectors, then the fast and
 * portable forms against each other. The key is set first, and the same object then encrypts and
 * decrypts. ECB output is n - n % 16 + 16 bytes for n bytes of input, so a block is added even
 * when the input already fills whole blocks. The tests take that length from the call itself or
 * from EcbLength.
 */
#include "core/aes_cipher.h"
#include "tests/core/cpu_forms.h"
#include "tests/core/test_hex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
struct BlockVector
{
    // Hex text, read by FromHex; bits is the key length and fits the number of digits in key.
    const char* key;
    int bits;
    const char* plain;
    const char* cipher;
};

// FIPS-197 Appendix C.
const BlockVector kFips197[] = {
    {"000102030405060708090a0b0c0d0e0f", 128, "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", 192, "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", 256,
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(AesCipher, Fips197KnownAnswers)
{
    for (const auto& v : kFips197)
    {
        SCOPED_TRACE(v.bits);
        CAesCipher aes;
        // The vector from FromHex is gone after this statement, so SetKey has to keep what the
        // later calls need.
        ASSERT_TRUE(aes.SetKey(FromHex(v.key).data(), v.bits));
        uint8_t out[16];
        aes.EncryptBlock(FromHex(v.plain).data(), out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 16), FromHex(v.cipher));
        uint8_t back[16];
        aes.DecryptBlock(out, back);
        EXPECT_EQ(std::vector<uint8_t>(back, back + 16), FromHex(v.plain));
    }
}

// NIST SP 800-38A F.1.1 and F.1.2 (ECB-AES128).
TEST(AesCipher, Sp80038aEcb)
{
    const auto key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172a"
                               "ae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52ef"
                               "f69f2445df4f9b17ad2b417be66c3710");
    const auto cipher = FromHex("3ad77bb40d7a3660a89ecaf32466ef97"
                                "f5d3d58503b9699de785895a96fdbaaf"
                                "43b1cd7f598ece23881b00e3ed030688"
                                "7b0c785e27e8ad3f8223207104725dd4");
    CAesCipher aes;
    ASSERT_TRUE(aes.SetKey(key.data(), 128));
    size_t length = 0;
    // 64 bytes of input give 64 - 0 + 16 = 80.
    std::vector<uint8_t> out(80);
    aes.EncryptEcb(plain.data(), plain.size(), out.data(), &length);
    ASSERT_EQ(length, 80u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 64), cipher);
    // The extra block of whole-block input is the encryption of a zero block.
    uint8_t zero[16] = {};
    uint8_t zeroBlock[16];
    aes.EncryptBlock(zero, zeroBlock);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 64, out.end()),
              std::vector<uint8_t>(zeroBlock, zeroBlock + 16));

    // 64 bytes of ciphertext are reported as 80 by the same rule, so the last 16 bytes of back lie
    // past the plain text and are not compared.
    std::vector<uint8_t> back(80, 0xEE);
    aes.DecryptEcb(cipher.data(), cipher.size(), back.data(), &length);
    EXPECT_EQ(length, 80u);
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + 64), plain);
}

TEST(AesCipher, PartialLastBlockIsZeroPadded)
{
    const auto key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    CAesCipher aes;
    ASSERT_TRUE(aes.SetKey(key.data(), 128));
    std::vector<uint8_t> input(20);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<uint8_t>(i + 1);
    size_t length = 0;
    std::vector<uint8_t> out(32);
    aes.EncryptEcb(input.data(), input.size(), out.data(), &length);
    ASSERT_EQ(length, 32u);
    // The 4 bytes left over from 20 and, from the initialiser, 12 zeros.
    uint8_t last[16] = {17, 18, 19, 20};
    uint8_t expected[16];
    aes.EncryptBlock(last, expected);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 16, out.end()),
              std::vector<uint8_t>(expected, expected + 16));
}

TEST(AesCipher, LengthQueryWritesNothing)
{
    CAesCipher aes;
    ASSERT_TRUE(aes.SetKey(FromHex("000102030405060708090a0b0c0d0e0f").data(), 128));
    for (size_t n : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(17), size_t(32)})
    {
        // With a null output the call just reports the length: 0 and 15 give 16, 16 and 17 give
        // 32, 32 gives 48.
        size_t length = 0;
        aes.EncryptEcb(nullptr, n, nullptr, &length);
        EXPECT_EQ(length, n - n % 16 + 16);
        aes.DecryptEcb(nullptr, n, nullptr, &length);
        EXPECT_EQ(length, n - n % 16 + 16);
    }
}

TEST(AesCipher, RefusesUnsupportedKeys)
{
    const auto key = FromHex("000102030405060708090a0b0c0d0e0f");
    CAesCipher aes;
    EXPECT_FALSE(aes.SetKey(nullptr, 128));
    // The results fit a length rounded up to 32-bit words, with 4, 6 or 8 words accepted: 97
    // counts as 4, like 128, but 129 as 5, 193 as 7 and 257 as 9.
    for (int bits : {0, 64, 96, 129, 160, 193, 224, 257})
        EXPECT_FALSE(aes.SetKey(key.data(), bits)) << bits;
    EXPECT_TRUE(aes.SetKey(key.data(), 97));
    EXPECT_TRUE(aes.HasKey());
}

TEST(AesCipher, KnownAnswersInBothForms)
{
    InBothForms(
        []
        {
            // A failed ASSERT leaves the lambda, not the test.
            for (const auto& v : kFips197)
            {
                CAesCipher aes;
                ASSERT_TRUE(aes.SetKey(FromHex(v.key).data(), v.bits));
                const auto plain = FromHex(v.plain);
                uint8_t out[16], back[16];
                aes.EncryptBlock(plain.data(), out);
                EXPECT_EQ(std::vector<uint8_t>(out, out + 16), FromHex(v.cipher)) << v.bits;
                aes.DecryptBlock(out, back);
                EXPECT_EQ(std::vector<uint8_t>(back, back + 16), plain) << v.bits;
            }
        });
}

// Every length 0-300 at odd alignments, every key size, separate and in-place output: the
// fast form gives the portable form's bytes and decrypts them back.
TEST(AesCipher, FastAndPortableFormsAgreeOnEveryLength)
{
    // The highest start is 3 and the longest run 300, so 303 bytes are needed.
    std::vector<uint8_t> input(320);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<uint8_t>(i * 29 + 5);
    for (const auto& v : kFips197)
    {
        // The key is set once, outside the scope that picks the form, so both forms work from the
        // same key setup.
        CAesCipher aes;
        ASSERT_TRUE(aes.SetKey(FromHex(v.key).data(), v.bits));
        for (size_t n = 0; n <= 300; ++n)
        {
            const size_t offset = 1 + n % 3;
            const uint8_t* in = input.data() + offset;
            std::vector<uint8_t> forms[2];
            for (int portable = 0; portable < 2; ++portable)
            {
                // Picks the form for as long as it lives: forms[0] is the fast one, forms[1] the
                // portable one.
                const CPortableCodeScope scope(portable != 0);
                // The spare first byte lets the output start off alignment.
                std::vector<uint8_t> out(CAesCipher::EcbLength(n) + 1);
                size_t length = 0;
                aes.EncryptEcb(in, n, out.data() + 1, &length);
                ASSERT_EQ(length, CAesCipher::EcbLength(n));
                forms[portable].assign(out.begin() + 1, out.end());

                std::vector<uint8_t> inPlace(length);
                std::memcpy(inPlace.data(), in, n);
                aes.EncryptEcb(inPlace.data(), n, inPlace.data(), &length);
                ASSERT_EQ(inPlace, forms[portable]) << n;
                aes.DecryptEcb(inPlace.data(), length, inPlace.data(), &length);
                ASSERT_TRUE(std::equal(in, in + n, inPlace.begin())) << n;
                // DecryptEcb has just set length to 16 more than the ciphertext. For n = 20 the
                // ciphertext is 32 bytes and length is now 48, so bytes 20 to 31, the padding, are
                // checked for zero.
                ASSERT_TRUE(std::all_of(inPlace.begin() + long(n),
                                        inPlace.begin() + long(length - 16),
                                        [](uint8_t b) { return b == 0; }));
            }
            ASSERT_EQ(forms[0], forms[1]) << v.bits << " bits, " << n << " bytes";
        }
    }
}
} // namespace
