#pragma once
// The installation's keys: 32 hexadecimal digits each, read from the machine-wide file.

#include <cstdint>

constexpr int kInstallKeyBytes = 16;
using InstallKey = uint8_t[kInstallKeyBytes];

// Exactly 32 hexadecimal digits (either case), nothing else; false leaves key untouched.
bool ParseInstallKey(const char* text, uint8_t (&key)[kInstallKeyBytes]);

#ifdef _WIN32
// Reads "SECURITY" name ("WireKey" or "LobbyKey") of "wemt.ini" in the system folder.
bool ReadInstallKey(const char* name, uint8_t (&key)[kInstallKeyBytes]);
// The same from a given ini file.
bool ReadInstallKeyFrom(const char* iniPath, const char* name, uint8_t (&key)[kInstallKeyBytes]);
#endif
