/*
 * Cuts a path into drive, folder, name and extension and joins the chosen pieces again.
 * SplitPath's pieces are consecutive slices that together make up the whole path, so any selection
 * joined in order fits a buffer of kMaxPathChars. The splitter is passed in as a function pointer,
 * and no state is kept between calls.
 */
#include "core/path_part.h"

#include <cstring>

namespace
{
// The destination needs room for end - begin characters plus the terminator.
void CopyRange(char* destination, const char* begin, const char* end)
{
    const size_t length = static_cast<size_t>(end - begin);
    std::memcpy(destination, begin, length);
    destination[length] = '\0';
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}
} // namespace

bool SplitPath(const char* path, PathParts& parts)
{
    parts.drive[0] = parts.folder[0] = parts.name[0] = parts.ext[0] = '\0';
    if (path == nullptr)
        return false;
    const size_t length = std::strlen(path);
    if (length >= kMaxPathChars)
        return false;
    const char* p = path;
    const char* end = path + length;
    if (length >= 2 && path[1] == ':')
    {
        CopyRange(parts.drive, path, path + 2);
        p += 2;
    }
    // The folder runs to the last separator; the extension starts at the last dot after it.
    const char* nameStart = p;
    // A separator resets the dot, so a dot in a folder name starts no extension:
    // "C:\a.b\file.tar.gz" gives "C:", "\a.b\", "file.tar" and ".gz".
    const char* dot = nullptr;
    for (const char* q = p; q < end; ++q)
    {
        if (IsSeparator(*q))
        {
            nameStart = q + 1;
            dot = nullptr;
        }
        else if (*q == '.')
            dot = q;
    }
    CopyRange(parts.folder, p, nameStart);
    const char* nameEnd = dot != nullptr ? dot : end;
    CopyRange(parts.name, nameStart, nameEnd);
    CopyRange(parts.ext, nameEnd, end);
    return true;
}

int GetPathPartWith(PathSplitter split, const char* path, int flags, char* output)
{
    if (output == nullptr)
        return 0;
    if (path == nullptr || std::strlen(path) >= kMaxPathChars)
    {
        output[0] = '\0';
        return 0;
    }
    // The split goes into local buffers before output is written, because clearing output first
    // would destroy the path when both share one buffer.
    PathParts parts;
    const bool ok = split(path, parts);
    output[0] = '\0';
    if (!ok)
        return 0;
    const char* chosen[] = {
        (flags & PATH_DRIVE) ? parts.drive : "", (flags & PATH_FOLDER) ? parts.folder : "",
        (flags & PATH_NAME) ? parts.name : "", (flags & PATH_EXT) ? parts.ext : ""};
    size_t used = 0;
    for (const char* part : chosen)
    {
        const size_t length = std::strlen(part);
        std::memcpy(output + used, part, length);
        used += length;
    }
    output[used] = '\0';
    return 1;
}

#ifndef _WIN32
int GetPathPart(const char* path, int flags, char* output)
{
    return GetPathPartWith(SplitPath, path, flags, output);
}
#endif
