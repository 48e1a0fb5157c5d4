#pragma once
// The machine's identity, the lobby's executable path and resource sounds.

#include <windows.h>

#include <cstddef>
#include <string>

constexpr size_t kAdapterBufferSize = 128;
constexpr size_t kMachineIdSize = 32;

// Copies the hardware addresses of the Ethernet adapters back to back into out, as many
// whole addresses as fit in capacity bytes; returns their number, 0 for none, -1 when the
// adapter list cannot be read.
int GetAdapterAddresses(unsigned char* out, size_t capacity);

// The machine's identity text (at most 31 characters and a terminator) into out[32]: the
// adapter addresses in hexadecimal, else the stored "UniqueID", else a new stored identity
// (empty when no random bytes can be had).
void GetMachineId(char* out);
// The same from given adapter addresses (count of them, in a 128-byte buffer).
void MachineIdFromAddresses(const unsigned char* addresses, int count, char* out);

// The machine-wide lobby file "wemt.ini" in the system folder.
std::string GetMachineIniPath();
// "SYSTEM" "ExePath" of that file, empty when missing.
std::string GetHallExePath();

// Plays the "sound" resource of that number from memory, skipped while another sound plays;
// false when there is no such resource.
BOOL PlayResourceSound(UINT id);
BOOL PlayResourceSoundEx(UINT id, DWORD flags);
