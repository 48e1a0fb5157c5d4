/*
 * Reads zip entries whole through minizip, over a file or a block of memory served by the
 * callbacks below. First, Next and Locate choose the current entry and ReadCurrent unpacks it.
 * Plain entries are unpacked and checked by minizip; encrypted ones are fetched raw, then
 * decrypted, inflated if need be and checked here. While nothing is open m_file is null, and
 * walking or reading fails.
 */
#include "controls/zip_archive.h"

#include "controls/zip_crypto.h"
#include "core/text_utils.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <cstring>

namespace
{
unzFile Handle(void* file)
{
    return static_cast<unzFile>(file);
}

voidpf ZCALLBACK MemoryOpen(voidpf opaque, const void*, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_WRITE) != 0)
        return nullptr;
    // The stream handle is the ZipMemoryFile itself, so opening only rewinds it.
    static_cast<ZipMemoryFile*>(opaque)->position = 0;
    return opaque;
}

uLong ZCALLBACK MemoryRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* cursor = static_cast<ZipMemoryFile*>(stream);
    // Cannot wrap, because MemorySeek and MemoryRead keep position at or below size.
    const size_t left = cursor->size - cursor->position;
    const size_t count = size < left ? size : left;
    if (count > 0)
        std::memcpy(buffer, cursor->data + cursor->position, count);
    cursor->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK MemoryWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK MemoryTell(voidpf, voidpf stream)
{
    return static_cast<ZipMemoryFile*>(stream)->position;
}

long ZCALLBACK MemorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* cursor = static_cast<ZipMemoryFile*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = cursor->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = cursor->size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // offset is unsigned, so moves go forward from base only. With size 100 and position 40, a
    // relative seek may go up to 60; comparing against the rest avoids overflow in base + offset.
    if (offset > cursor->size - base)
        return -1;
    cursor->position = static_cast<size_t>(base + offset);
    return 0;
}

int ZCALLBACK MemoryClose(voidpf, voidpf)
{
    // The bytes belong to the caller and the cursor to the archive, so there is nothing to
    // release.
    return 0;
}

int ZCALLBACK MemoryError(voidpf, voidpf)
{
    return 0;
}

// Reads the open entry's remaining bytes (unpacked, or raw) into out, which has their size.
bool ReadWhole(unzFile file, std::vector<unsigned char>& out)
{
    size_t done = 0;
    while (done < out.size())
    {
        // At most 1 MiB a call, so the size fits unzReadCurrentFile's unsigned argument and its
        // int result.
        const size_t chunk = out.size() - done < (1u << 20) ? out.size() - done : (1u << 20);
        const int got = unzReadCurrentFile(file, out.data() + done, static_cast<unsigned>(chunk));
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// Inflates raw deflate data into out, which must come out exactly full.
bool Inflate(std::vector<unsigned char>& input, std::vector<unsigned char>& out)
{
    z_stream stream = {};
    // Negative window bits select raw deflate, as zip entries carry no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    // inflate refuses a null next_out, which an empty vector may give; with avail_out 0 the byte
    // is not written.
    unsigned char none = 0;
    stream.next_out = out.empty() ? &none : out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.total_out == out.size();
    inflateEnd(&stream);
    return whole;
}
} // namespace

CZipArchive::~CZipArchive()
{
    Close();
}

bool CZipArchive::Open(const char* path)
{
    Close();
    m_file = unzOpen64(path);
    return m_file != nullptr;
}

bool CZipArchive::OpenMemory(const void* data, size_t size)
{
    // Must come before m_memory changes, since an archive already open from memory still reads
    // through it.
    Close();
    m_memory = ZipMemoryFile{static_cast<const unsigned char*>(data), size, 0};
    zlib_filefunc64_def functions = {};
    functions.zopen64_file = MemoryOpen;
    functions.zread_file = MemoryRead;
    functions.zwrite_file = MemoryWrite;
    functions.ztell64_file = MemoryTell;
    functions.zseek64_file = MemorySeek;
    functions.zclose_file = MemoryClose;
    functions.zerror_file = MemoryError;
    // minizip uses this pointer until Close, so the archive object must stay where it is.
    functions.opaque = &m_memory;
    m_file = unzOpen2_64("memory", &functions);
    return m_file != nullptr;
}

void CZipArchive::Close()
{
    if (m_file != nullptr)
        unzClose(Handle(m_file));
    m_file = nullptr;
}

bool CZipArchive::First()
{
    return m_file != nullptr && unzGoToFirstFile(Handle(m_file)) == UNZ_OK;
}

bool CZipArchive::Next()
{
    return m_file != nullptr && unzGoToNextFile(Handle(m_file)) == UNZ_OK;
}

bool CZipArchive::Locate(const char* name)
{
    std::vector<char> entryName;
    // The first match in directory order wins. The walk moves the current entry, and a miss does
    // not put the earlier one back.
    for (bool more = First(); more; more = Next())
    {
        unz_file_info64 info = {};
        if (unzGetCurrentFileInfo64(Handle(m_file), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return false;
        // The first call gave the name's length; one more byte holds the terminator.
        entryName.assign(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(Handle(m_file), nullptr, entryName.data(),
                                    static_cast<uLong>(entryName.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return false;
        if (EqualIgnoringAsciiCase(std::string_view(entryName.data(), info.size_filename), name))
            return true;
    }
    return false;
}

ZipReadStatus CZipArchive::ReadCurrent(const char* password, std::vector<unsigned char>& out,
                                       size_t maxBytes)
{
    out.clear();
    unz_file_info64 info = {};
    if (m_file == nullptr || unzGetCurrentFileInfo64(Handle(m_file), &info, nullptr, 0, nullptr, 0,
                                                     nullptr, 0) != UNZ_OK)
        return ZipReadStatus::OpenFailed;
    // Tested before out is resized, so a large declared size cannot cause a large allocation.
    if (info.uncompressed_size > maxBytes)
        return ZipReadStatus::TooLarge;
    if ((info.flag & 1) != 0)
        return ReadEncrypted(info.compressed_size, info.uncompressed_size, info.crc, password, out,
                             maxBytes);
    if (unzOpenCurrentFilePassword(Handle(m_file), nullptr) != UNZ_OK)
        return ZipReadStatus::OpenFailed;
    out.resize(static_cast<size_t>(info.uncompressed_size));
    const bool whole = ReadWhole(Handle(m_file), out);
    // Closing after the whole entry checks its CRC.
    if (unzCloseCurrentFile(Handle(m_file)) != UNZ_OK || !whole)
    {
        out.clear();
        return ZipReadStatus::ReadFailed;
    }
    return ZipReadStatus::Ok;
}

ZipReadStatus CZipArchive::ReadEncrypted(uint64_t packedSize, uint64_t size, uint32_t crc,
                                         const char* password, std::vector<unsigned char>& out,
                                         size_t maxBytes)
{
    // An entry too short for the 12-byte header also gives TooLarge. The upper bound leaves room
    // for data that packs badly: a limit of 64 MiB allows 128 MiB and 64 bytes.
    if (packedSize < CZipDecryptor::kHeaderBytes || packedSize > 2 * uint64_t(maxBytes) + 64)
        return ZipReadStatus::TooLarge;
    int method = 0;
    int level = 0;
    // The last argument, 1, asks for the raw bytes; minizip then neither inflates them nor checks
    // the CRC.
    if (unzOpenCurrentFile2(Handle(m_file), &method, &level, 1) != UNZ_OK)
        return ZipReadStatus::OpenFailed;
    if (method != 0 && method != Z_DEFLATED)
    {
        unzCloseCurrentFile(Handle(m_file));
        return ZipReadStatus::OpenFailed;
    }
    std::vector<unsigned char> packed(static_cast<size_t>(packedSize));
    const bool whole = ReadWhole(Handle(m_file), packed);
    unzCloseCurrentFile(Handle(m_file));
    if (!whole)
        return ZipReadStatus::ReadFailed;

    // A wrong password goes unnoticed here and shows later, as a failed inflate or a CRC mismatch.
    CZipDecryptor(password).Decrypt(packed.data(), packed.size());
    // The header had to be decrypted too, as it advances the keys.
    packed.erase(packed.begin(), packed.begin() + CZipDecryptor::kHeaderBytes);
    out.resize(static_cast<size_t>(size));
    // A stored entry of 100 bytes arrives as 112 and must be exactly 100 once the header is gone.
    const bool unpacked = method == 0 ? packed.size() == out.size() : Inflate(packed, out);
    if (method == 0 && unpacked)
        out.swap(packed);
    if (!unpacked || crc32(0, out.data(), static_cast<uInt>(out.size())) != crc)
    {
        out.clear();
        return ZipReadStatus::ReadFailed;
    }
    return ZipReadStatus::Ok;
}
