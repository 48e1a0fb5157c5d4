/*
 * Answers questions about paths, the program's folder, random bytes and the system version by
 * calling Windows, and reports failure through plain return values. Path splitting and the
 * identity text are done by portable functions, which receive the Windows calls as function
 * arguments. The version is read into an OsVersionInfo, first from the extended record and then
 * from the basic one, and is turned into flags only after a read has succeeded. Two small owner
 * classes close the search handle and the registry key on each way out.
 */
#include "core/utils.h"

#include <windows.h>

#include <ntsecapi.h>
#include <rpc.h>
#include <stdlib.h>

#include <cstring>

namespace
{
class CFindHandle
{
public:
    explicit CFindHandle(HANDLE handle) : m_handle(handle) {}
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;
    ~CFindHandle()
    {
        // FindFirstFileA reports failure as INVALID_HANDLE_VALUE, not as null, so this is the
        // value that must not be closed.
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

class CRegKey
{
public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    ~CRegKey()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    // Gives RegOpenKeyExA the place to store the key. Call it only while no key is held, because a
    // stored key would be overwritten without being closed.
    HKEY* Receive() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// The splitter that GetPathPart hands to GetPathPartWith. All four parts are empty strings
// whenever it returns false.
bool PlatformSplitPath(const char* path, PathParts& parts)
{
    parts.drive[0] = parts.folder[0] = parts.name[0] = parts.ext[0] = '\0';
    if (path == nullptr || std::strlen(path) >= kMaxPathChars)
        return false;
    // The sized form: the plain one holds each part to _MAX_DIR and the like, and empties
    // them all when one is longer.
    if (_splitpath_s(path, parts.drive, sizeof parts.drive, parts.folder, sizeof parts.folder,
                     parts.name, sizeof parts.name, parts.ext, sizeof parts.ext) != 0)
    {
        parts.drive[0] = parts.folder[0] = parts.name[0] = parts.ext[0] = '\0';
        return false;
    }
    return true;
}

// The "ProductType" value of the product options key, or false.
bool ReadProductType(char (&value)[64])
{
    CRegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                      KEY_QUERY_VALUE, key.Receive()) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    // One byte is held back because a registry string may be stored without its terminator: 63
    // bytes of data still leave value[63] for the zero written below.
    DWORD size = sizeof value - 1;
    if (RegQueryValueExA(key.Get(), "ProductType", nullptr, &type, reinterpret_cast<BYTE*>(value),
                         &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    value[size] = '\0';
    return true;
}

using RtlGetVersionFn = LONG(WINAPI*)(RTL_OSVERSIONINFOEXW*);

// Either form of the extended version record.
template <typename Record> void TakeExtendedRecord(const Record& record, OsVersionInfo& info)
{
    info.platformId = record.dwPlatformId;
    info.major = record.dwMajorVersion;
    info.minor = record.dwMinorVersion;
    info.extended = true;
    info.productType = record.wProductType;
}

bool ReadExtendedRecord(OsVersionInfo& info)
{
    // RtlGetVersion is asked first because GetVersionExA may report an older version, depending on
    // what the program's manifest declares. It is looked up at run time, and GetVersionExA takes
    // over if it is absent or fails.
    if (HMODULE ntdll = GetModuleHandleA("ntdll.dll"))
    {
        auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
        RTL_OSVERSIONINFOEXW record = {};
        record.dwOSVersionInfoSize = sizeof record;
        if (rtlGetVersion != nullptr && rtlGetVersion(&record) == 0)
        {
            TakeExtendedRecord(record, info);
            return true;
        }
    }
    OSVERSIONINFOEXA record = {};
    // The size must be set before the call: it tells GetVersionExA that the larger, extended
    // record is supplied.
    record.dwOSVersionInfoSize = sizeof record;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)))
        return false;
    TakeExtendedRecord(record, info);
    return true;
}

bool ReadBasicRecord(OsVersionInfo& info, char (&productStorage)[64])
{
    OSVERSIONINFOA record = {};
    record.dwOSVersionInfoSize = sizeof record;
    if (!GetVersionExA(&record))
        return false;
    info.platformId = record.dwPlatformId;
    info.major = record.dwMajorVersion;
    info.minor = record.dwMinorVersion;
    info.extended = false;
    // registryProduct points into the caller's productStorage, so that array must live as long as
    // info is used. A failed registry read still leaves a valid basic record.
    if (record.dwPlatformId == VER_PLATFORM_WIN32_NT && ReadProductType(productStorage))
        info.registryProduct = productStorage;
    return true;
}
} // namespace

int GetPathPart(const char* path, int flags, char* output)
{
    return GetPathPartWith(PlatformSplitPath, path, flags, output);
}

bool PathExists(const char* path, int wantFolder)
{
    if (path == nullptr || std::strlen(path) >= kMaxPathChars)
        return false;
    WIN32_FIND_DATAA found;
    // The search rejects a path that ends in a backslash, so a folder has to be named without one.
    CFindHandle find(FindFirstFileA(path, &found));
    if (!find.IsValid())
        return false;
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return wantFolder != 0 ? isFolder : !isFolder;
}

int GetModuleDir(char* output)
{
    if (output == nullptr)
        return 0;
    output[0] = '\0';
    // One character more than a path may have, to tell a full buffer from a cut name.
    char fileName[kMaxPathChars + 1];
    const DWORD length = GetModuleFileNameA(nullptr, fileName, sizeof fileName);
    // A cut name reports the full buffer size, kMaxPathChars + 1, and is refused here together
    // with a path of exactly kMaxPathChars characters.
    if (length == 0 || length >= kMaxPathChars)
        return 0;
    return GetPathPart(fileName, PATH_DRIVE | PATH_FOLDER, output);
}

int GetRandomBytes(void* output, int count)
{
    if (output == nullptr)
        return count <= 0 ? 1 : 0;
    auto* out = static_cast<uint8_t*>(output);
    for (int done = 0; done < count;)
    {
        UUID uuid;
        // Any other result is accepted, including RPC_S_UUID_LOCAL_ONLY, which still delivers a
        // UUID.
        if (UuidCreate(&uuid) == RPC_S_UUID_NO_ADDRESS)
            return 0;
        // A UUID supplies 16 bytes and the last one is cut to fit: a count of 40 takes 16, 16 and
        // 8.
        const int take = count - done < 16 ? count - done : 16;
        std::memcpy(out + done, &uuid, static_cast<size_t>(take));
        done += take;
    }
    return 1;
}

int GetSystemRandomBytes(void* output, int count)
{
    if (count <= 0)
        return 1;
    if (output == nullptr)
        return 0;
    return RtlGenRandom(output, static_cast<ULONG>(count)) ? 1 : 0;
}

int MakeUniqueId(char* text)
{
    // The system generator is used only when GetRandomBytes fails.
    return MakeUniqueIdFrom(text, GetRandomBytes, GetSystemRandomBytes);
}

bool ReadOsVersion(OsVersionRecord record, OsVersionInfo& info, char (&productStorage)[64])
{
    // Clears whatever an earlier attempt left, so the basic read in GetOsVersionFlags starts from
    // a fresh record.
    info = OsVersionInfo();
    if (record == OsVersionRecord::Extended)
        return ReadExtendedRecord(info);
    return ReadBasicRecord(info, productStorage);
}

int GetOsVersionFlags(uint32_t* flags)
{
    if (flags == nullptr)
        return 0;
    *flags = 0;
    OsVersionInfo info;
    // Must stay in scope until OsVersionFlagsFrom has run, since info may point into it.
    char product[64];
    if (!ReadOsVersion(OsVersionRecord::Extended, info, product) &&
        !ReadOsVersion(OsVersionRecord::Basic, info, product))
        return 0;
    *flags = OsVersionFlagsFrom(info);
    return 1;
}
