#pragma once
// A zip archive read through minizip, from a file or from memory.

#include <cstddef>
#include <cstdint>
#include <vector>

// Largest unpacked entry read into memory.
constexpr size_t kMaxZipEntryBytes = size_t(64) << 20;

enum class ZipReadStatus
{
    Ok,
    TooLarge,   // the declared size is above the limit
    OpenFailed, // the entry's data cannot be opened (bad method, bad header)
    ReadFailed, // unpacking failed, fewer bytes than declared, or a CRC mismatch
};

// The read position in an archive held in memory.
struct ZipMemoryFile
{
    const unsigned char* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

class CZipArchive
{
public:
    CZipArchive() = default;
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;
    ~CZipArchive();

    bool Open(const char* path);
    // The bytes must outlive the archive.
    bool OpenMemory(const void* data, size_t size);
    void Close();

    // Finds the entry by name, byte for byte but for ASCII letter case, and makes it current.
    bool Locate(const char* name);
    // Makes the next entry current; false after the last.
    bool First();
    bool Next();

    // Unpacks the current entry whole and checks its CRC. The password is used only when the
    // entry's flag says it is encrypted.
    ZipReadStatus ReadCurrent(const char* password, std::vector<unsigned char>& out,
                              size_t maxBytes = kMaxZipEntryBytes);

private:
    ZipReadStatus ReadEncrypted(uint64_t packedSize, uint64_t size, uint32_t crc,
                                const char* password, std::vector<unsigned char>& out,
                                size_t maxBytes);

    void* m_file = nullptr;
    ZipMemoryFile m_memory;
};
