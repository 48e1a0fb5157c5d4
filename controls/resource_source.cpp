/*
 * Turns a resource name into a filled ResourceBlob, or throws. SetArchive decides the route for
 * later calls to Open: a non-empty archive path sends them to the zip file, an empty or null one
 * to the folder. Both routes adapt the slashes for the lookup but store the name in the blob as
 * the caller wrote it.
 */
#include "controls/resource_source.h"

#include "controls/image_exceptions.h"
#include "controls/zip_archive.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
#ifdef _WIN32
constexpr char kFolderSeparator = '\\';
#else
constexpr char kFolderSeparator = '/';
#endif

[[noreturn]] void FailOpening(const char* name)
{
    throw new BQXFileException(name, BQXFileException::kOpen);
}

std::string WithSeparators(std::string path, char from, char to)
{
    for (char& c : path)
        if (c == from)
            c = to;
    return path;
}

// Closes the file when the read ends, whichever way.
struct CFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

CResourceSource::CResourceSource() = default;

int CResourceSource::SetArchive(const char* path, const char* password)
{
    m_archive = path == nullptr ? "" : path;
    m_password = password == nullptr ? "" : password;
    return static_cast<int>(m_password.size()) + 1;
}

std::unique_ptr<ResourceBlob> CResourceSource::Open(const char* name)
{
    if (name == nullptr)
        FailOpening("");
    // A name that passes has at most 259 characters, exactly ResourceBlob::kMaxName, so the blob
    // keeps it uncut.
    if (std::strlen(name) >= kMaxNameChars)
        FailOpening(name);
    return m_archive.empty() ? OpenFromFolder(name) : OpenFromArchive(name);
}

std::unique_ptr<ResourceBlob> CResourceSource::OpenFromArchive(const char* name)
{
    // Entries are looked up with forward slashes: "skin\a.bmp" is sought as "skin/a.bmp".
    const std::string entry = WithSeparators(name, '\\', '/');
    CZipArchive archive;
    if (m_archive.size() >= kMaxNameChars || !archive.Open(m_archive.c_str()))
        FailOpening(m_archive.c_str());
    std::vector<unsigned char> data;
    if (!archive.Locate(entry.c_str()) ||
        archive.ReadCurrent(m_password.c_str(), data) != ZipReadStatus::Ok)
        FailOpening(name);
    return std::make_unique<ResourceBlob>(name, std::move(data));
}

std::unique_ptr<ResourceBlob> CResourceSource::OpenFromFolder(const char* name)
{
    const std::string path = WithSeparators(m_baseFolder + name, '/', kFolderSeparator);
    if (path.size() >= kMaxNameChars)
        FailOpening(name);
    std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        FailOpening(name);
    // The position at the end of the file is its size. It is checked against the limit before the
    // buffer is allocated, and the second seek returns to the start for the read.
    const long size = std::ftell(file.get());
    if (size < 0 || static_cast<unsigned long>(size) > kMaxZipEntryBytes ||
        std::fseek(file.get(), 0, SEEK_SET) != 0)
        FailOpening(name);
    std::vector<unsigned char> data(static_cast<size_t>(size));
    // An empty file skips the read and gives a blob of size 0; a short read counts as failure.
    if (size > 0 && std::fread(data.data(), 1, data.size(), file.get()) != data.size())
        FailOpening(name);
    return std::make_unique<ResourceBlob>(name, std::move(data));
}
