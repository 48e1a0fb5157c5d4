/*
 * Reads a hexadecimal key from an ini file's SECURITY section and hands it to ParseInstallKey.
 */
#include "framework/install_keys.h"

#include "framework/system_utilities.h"

#include <windows.h>

bool ReadInstallKeyFrom(const char* iniPath, const char* name, uint8_t (&key)[kInstallKeyBytes])
{
    // Roomy enough that an overlong value still arrives with more than 32 characters and is
    // refused.
    char text[80] = {};
    ::GetPrivateProfileStringA("SECURITY", name, "", text, sizeof(text), iniPath);
    bool ok = ParseInstallKey(text, key);
    ::SecureZeroMemory(text, sizeof(text));
    return ok;
}

bool ReadInstallKey(const char* name, uint8_t (&key)[kInstallKeyBytes])
{
    return ReadInstallKeyFrom(GetMachineIniPath().c_str(), name, key);
}
