/*
 * Turns hexadecimal key text into bytes through ParseHexBytes, refusing a null pointer first.
 */
#include "framework/install_keys.h"

#include "core/ini_text.h"

#include <cstring>

bool ParseInstallKey(const char* text, uint8_t (&key)[kInstallKeyBytes])
{
    return text != nullptr &&
           ParseHexBytes(std::string_view(text, std::strlen(text)), key, kInstallKeyBytes);
}
