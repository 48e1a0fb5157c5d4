#pragma once
// The utilities every part of the client uses.
#include "core/os_version.h"
#include "core/path_part.h"
#include "core/text_utils.h"
#include "core/unique_id.h"

#include <cstdint>

#ifdef _WIN32
// With wantFolder 0: true when the path names something that is not a folder; otherwise true
// when it names a folder. A pattern is tested by its first match. Paths of kMaxPathChars
// characters or more are refused (false).
bool PathExists(const char* path, int wantFolder);

// The program's folder, ending in a backslash, into kMaxPathChars characters. Returns 1, or
// 0 with an empty output when the program's path is too long or cannot be read.
int GetModuleDir(char* output);

// Fills output with successive UuidCreate results; 0 as soon as UuidCreate reports that the
// machine has no address, else 1.
int GetRandomBytes(void* output, int count);

// The system's own random generator; 1 on success.
int GetSystemRandomBytes(void* output, int count);

// Writes the machine's unique identity text (kUniqueIdDigits lower-case hexadecimal digits)
// into an empty text and returns 1; see MakeUniqueIdFrom.
int MakeUniqueId(char* text);

// Sets *flags to the OSV_ bits of the running system; 0 only when no version can be read.
int GetOsVersionFlags(uint32_t* flags);

enum class OsVersionRecord
{
    Extended, // RtlGetVersion, else GetVersionExA with the extended record
    Basic,    // GetVersionExA with the basic record and the registry's product type
};

// Reads one kind of version record; productStorage keeps the registry text that
// info.registryProduct points to. False when the record cannot be read.
bool ReadOsVersion(OsVersionRecord record, OsVersionInfo& info, char (&productStorage)[64]);
#endif
