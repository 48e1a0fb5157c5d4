/*
 * Turns a version record into a set of bit flags. The platform id picks the route: 9x and NT
 * records go to separate helpers, because the same number can mean different systems (4.0 is
 * OSV_WIN95 on one and OSV_NT4 on the other), and an unknown platform gives 0. The result depends
 * on the record alone.
 */
#include "core/os_version.h"

namespace
{
char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The loop stops at the shorter string's terminator, so the final comparison holds only when both
// end together: "winnt4" against "WINNT" compares '4' with '\0' and fails. Only ASCII letters are
// folded.
bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
    {
        if (Upper(*a) != Upper(*b))
            return false;
    }
    return *a == *b;
}

uint32_t WindowsFlags(const OsVersionInfo& info)
{
    uint32_t flags = 0;
    if (info.major == 4 && info.minor == 0)
        flags |= OSV_WIN95;
    if (info.minor == 10)
        flags |= OSV_WIN98;
    if (info.minor == 90)
        flags |= OSV_WINME;
    return flags;
}

uint32_t NtFlags(const OsVersionInfo& info)
{
    uint32_t flags = 0;
    if (info.major <= 4)
        flags |= OSV_NT4;
    else if (info.major == 5 && info.minor == 0)
        flags |= OSV_WIN2000;
    else if (info.major == 5 && info.minor == 1)
        flags |= OSV_WINXP;
    else if (info.major == 6 && info.minor == 0)
        flags |= OSV_VISTA;
    else if (info.major == 6 && info.minor == 1)
        flags |= OSV_WIN7;
    else if (info.major > 6)
        flags |= OSV_NEWER_NT;

    // The registry value counts only without the extended record. A workstation found that way
    // gets its own bit, while a server gets the same bit from either source.
    if (info.extended)
    {
        if (info.productType == 1)
            flags |= OSV_WORKSTATION;
        else if (info.productType == 2)
            flags |= OSV_DOMAIN_CONTROLLER;
        else if (info.productType == 3)
            flags |= OSV_SERVER;
    }
    else if (info.registryProduct != nullptr)
    {
        if (EqualsNoCase(info.registryProduct, "WINNT"))
            flags |= OSV_WORKSTATION_REGISTRY;
        else if (EqualsNoCase(info.registryProduct, "SERVERNT"))
            flags |= OSV_SERVER;
    }
    return flags;
}
} // namespace

uint32_t OsVersionFlagsFrom(const OsVersionInfo& info)
{
    switch (info.platformId)
    {
    case OsVersionInfo::kPlatformWin32s:
        return OSV_WIN32S;
    case OsVersionInfo::kPlatformWindows:
        return WindowsFlags(info);
    case OsVersionInfo::kPlatformNt:
        return NtFlags(info);
    default:
        return 0;
    }
}
