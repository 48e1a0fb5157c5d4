#pragma once
// Reads a named resource file whole into memory, from a zip archive when one is set, else
// from the file system.

#include "controls/resource_blob.h"

#include <memory>
#include <string>

class CResourceSource
{
public:
    // Names and paths of this many characters or more are refused.
    static constexpr size_t kMaxNameChars = 260;

    CResourceSource();

    // Returns the password's length plus 1.
    int SetArchive(const char* path, const char* password);

    // Never null. Every failure throws a new BQXFileException (kind 1) by pointer, naming the
    // archive when it cannot be opened and the requested name otherwise; the catcher deletes
    // it.
    std::unique_ptr<ResourceBlob> Open(const char* name);

private:
    std::unique_ptr<ResourceBlob> OpenFromArchive(const char* name);
    std::unique_ptr<ResourceBlob> OpenFromFolder(const char* name);

    std::string m_baseFolder;
    std::string m_archive;
    std::string m_password;
};
