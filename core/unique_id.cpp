/*
 * Fills an empty text buffer with a random hexadecimal identity, trying the second random source
 * only when the first fails.
 */
#include "core/unique_id.h"

#include "core/text_utils.h"

#include <cstdint>
#include <cstring>
#include <string>

int MakeUniqueIdFrom(char* text, RandomSource primary, RandomSource fallback)
{
    if (text == nullptr || text[0] != '\0')
        return 0;
    uint8_t bytes[32] = {};
    const bool drawn = (primary != nullptr && primary(bytes, sizeof bytes) != 0) ||
                       (fallback != nullptr && fallback(bytes, sizeof bytes) != 0);
    if (!drawn)
        return 0;
    std::string hex;
    BytesToHex(bytes, sizeof bytes, hex);
    // Only the first 15 of the 32 bytes reach the text, as 30 of the 64 digits.
    std::memcpy(text, hex.data(), kUniqueIdDigits);
    text[kUniqueIdDigits] = '\0';
    return 1;
}
