/*
 * Builds an identity text for the machine, reads the lobby's path and plays sounds held in the
 * executable. GetMachineId collects adapter bytes in a zeroed buffer and passes them to
 * MachineIdFromAddresses, which turns to the ini file when no adapter was counted. GetHallExePath
 * reads the same section of that file.
 */
#include "framework/system_utilities.h"

#include "core/text_utils.h"
#include "core/utils.h"
#include "framework/text_utilities.h"

#include <iphlpapi.h>
#include <mmsystem.h>

#include <cstring>
#include <vector>

namespace
{
constexpr UINT kAdapterTypeEthernet = 6;
const char kSystemSection[] = "SYSTEM";

// Strictly less, because the terminator needs one byte as well.
static_assert(static_cast<size_t>(kUniqueIdDigits) < kMachineIdSize,
              "a new identity fits the machine id");
} // namespace

int GetAdapterAddresses(unsigned char* out, size_t capacity)
{
    // The first call passes no buffer and only asks for the size; the second fills a buffer of
    // that size.
    ULONG size = 0;
    if (::GetAdaptersInfo(nullptr, &size) == ERROR_NO_DATA)
        return 0;
    if (size == 0)
        return -1;
    std::vector<unsigned char> storage(size);
    IP_ADAPTER_INFO* list = reinterpret_cast<IP_ADAPTER_INFO*>(storage.data());
    DWORD status = ::GetAdaptersInfo(list, &size);
    if (status == ERROR_NO_DATA)
        return 0;
    if (status != NO_ERROR)
        return -1;
    int count = 0;
    size_t used = 0;
    for (const IP_ADAPTER_INFO* adapter = list; adapter != nullptr; adapter = adapter->Next)
    {
        if (adapter->Type != kAdapterTypeEthernet)
            continue;
        size_t length = adapter->AddressLength;
        if (length > sizeof(adapter->Address))
            length = sizeof(adapter->Address);
        // Only whole addresses, and never past the buffer.
        if (length > capacity - used)
            break;
        // used never passes capacity, so the subtraction in the check above cannot wrap. Of 6-byte
        // addresses, 21 fit in 128 bytes and the next one ends the loop.
        std::memcpy(out + used, adapter->Address, length);
        used += length;
        ++count;
    }
    return count;
}

std::string GetMachineIniPath()
{
    char folder[MAX_PATH] = {};
    UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    // For a buffer that is too small the call returns the size it needs, so a length of MAX_PATH
    // or more means that folder holds no path.
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    return std::string(folder) + "\\wemt.ini";
}

std::string GetHallExePath()
{
    char path[260] = {};
    ::GetPrivateProfileStringA(kSystemSection, "ExePath", "", path, sizeof(path),
                               GetMachineIniPath().c_str());
    return path;
}

void MachineIdFromAddresses(const unsigned char* addresses, int count, char* out)
{
    std::memset(out, 0, kMachineIdSize);
    std::string ini = GetMachineIniPath();
    // A count of -1, an unreadable adapter list, takes the stored identity just as 0 does.
    if (count > 0)
    {
        std::string hex;
        // The whole 128-byte buffer is converted whatever the count, so the bytes after the last
        // address must be set too, or the identity would change between runs. The copy leaves the
        // last byte of out to the zero from memset.
        BytesToHex(addresses, static_cast<int>(kAdapterBufferSize), hex);
        std::memcpy(out, hex.data(), kMachineIdSize - 1);
    }
    else
    {
        ::GetPrivateProfileStringA(kSystemSection, "UniqueID", "", out,
                                   static_cast<DWORD>(kMachineIdSize), ini.c_str());
    }
    // Trimming comes before the test for empty, so a stored value of spaces alone counts as
    // missing and is replaced.
    TrimSpaces(out);
    // Without random bytes the text stays empty and nothing is stored.
    if (*out == '\0' && MakeUniqueId(out))
        ::WritePrivateProfileStringA(kSystemSection, "UniqueID", out, ini.c_str());
}

void GetMachineId(char* out)
{
    unsigned char addresses[kAdapterBufferSize] = {};
    int count = GetAdapterAddresses(addresses, sizeof(addresses));
    MachineIdFromAddresses(addresses, count, out);
}

BOOL PlayResourceSoundEx(UINT id, DWORD flags)
{
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), "sound");
    if (found == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return FALSE;
    // SND_MEMORY makes the first argument the sound data instead of a name. Resource data stays in
    // memory with its module, so it outlasts an asynchronous play and is not freed here.
    return ::PlaySoundA(static_cast<const char*>(data), nullptr,
                        flags | SND_NODEFAULT | SND_MEMORY);
}

BOOL PlayResourceSound(UINT id)
{
    return PlayResourceSoundEx(id, SND_ASYNC | SND_NOSTOP);
}
