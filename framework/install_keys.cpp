#include "framework/install_keys.h"

#include <cstring>

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool ParseInstallKey(const char* text, uint8_t (&key)[kInstallKeyBytes])
{
    if (text == nullptr || std::strlen(text) != 2 * kInstallKeyBytes)
        return false;
    uint8_t parsed[kInstallKeyBytes];
    for (int i = 0; i < kInstallKeyBytes; ++i)
    {
        int high = HexValue(text[2 * i]);
        int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        parsed[i] = static_cast<uint8_t>(high * 16 + low);
    }
    std::memcpy(key, parsed, sizeof(parsed));
    return true;
}
