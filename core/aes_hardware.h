#pragma once
#include <cstddef>
#include <cstdint>

// AES rounds on the processor's AES instructions, on round keys held as big-endian words
// (decryption takes the keys of the equivalent inverse cipher). Only call these when
// CpuHasAesInstructions() answers true. Output may be the input.
void AesHardwareEncrypt(const uint32_t* roundKeys, int rounds, const uint8_t* input,
                        uint8_t* output, size_t blocks);
void AesHardwareDecrypt(const uint32_t* roundKeys, int rounds, const uint8_t* input,
                        uint8_t* output, size_t blocks);
