#pragma once
#include <cstddef>

// Longest path the utilities accept, with its terminator; longer paths are refused.
constexpr size_t kMaxPathChars = 260;

enum : int
{
    PATH_DRIVE = 0x1,  // "C:"
    PATH_FOLDER = 0x2, // folder with its trailing backslash
    PATH_NAME = 0x4,   // file name without extension
    PATH_EXT = 0x8,    // extension with its dot
};

struct PathParts
{
    char drive[3];
    char folder[kMaxPathChars];
    char name[kMaxPathChars];
    char ext[kMaxPathChars];
};

// Cuts a path shorter than kMaxPathChars the way the C runtime's _splitpath does; false, with
// every part empty, for a null or longer path.
bool SplitPath(const char* path, PathParts& parts);

// Writes the parts chosen by flags, in the order drive, folder, name, extension, to output
// (kMaxPathChars characters; may be the path's own buffer). The output is emptied first.
// Returns 1, or 0 with an empty output when the path is null or kMaxPathChars or longer.
int GetPathPart(const char* path, int flags, char* output);

using PathSplitter = bool (*)(const char* path, PathParts& parts);
// GetPathPart with a given splitter; GetPathPart uses the platform's.
int GetPathPartWith(PathSplitter split, const char* path, int flags, char* output);
