#pragma once
#include <cstdint>

// What the version flags are derived from: the platform's version record and, when only the
// basic record could be read, the "ProductType" registry value.
struct OsVersionInfo
{
    enum : uint32_t
    {
        kPlatformWin32s = 0,
        kPlatformWindows = 1, // the 9x family
        kPlatformNt = 2,
    };

    uint32_t platformId = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    bool extended = false;                 // productType was read from the extended record
    uint8_t productType = 0;               // 1 workstation, 2 domain controller, 3 server
    const char* registryProduct = nullptr; // basic record only; null when unreadable
};

enum : uint32_t
{
    OSV_WIN32S = 0x1,
    OSV_WIN95 = 0x2,
    OSV_WIN98 = 0x4,
    OSV_WINME = 0x8,
    OSV_NT4 = 0x10,
    OSV_WIN2000 = 0x20,
    OSV_WINXP = 0x40,
    OSV_VISTA = 0x80,
    OSV_WIN7 = 0x100,
    OSV_WORKSTATION_REGISTRY = 0x10000,
    OSV_WORKSTATION = 0x20000,
    OSV_SERVER = 0x40000,
    OSV_DOMAIN_CONTROLLER = 0x80000,
    OSV_NEWER_NT = 0x10000000,
};

// Below OSV_NT4 the system is not of the NT family.
uint32_t OsVersionFlagsFrom(const OsVersionInfo& info);
