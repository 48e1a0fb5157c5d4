#pragma once
// The background form of the CRC-32: a worker thread that reports progress to a progress bar.
#include "core/crc32.h"
#include "core/path_part.h"

#include <windows.h>

#include <memory>

// Worker to the progress bar's parent when done; wParam the worker thread's handle, lParam the
// CRC.
constexpr UINT WM_CRC_DONE = WM_APP + 11697;

// Bytes handled between two progress reports.
constexpr size_t kCrc32JobBlock = 102400;

struct Crc32Job
{
    CCrc32 crc;                      // refers to the shared constant table
    char fileName[kMaxPathChars];    // empty for the memory form
    std::unique_ptr<uint8_t[]> data; // private copy of the bytes
    size_t length;                   // bytes of data, or of the file
    HANDLE file;                     // open file of the file form
    HWND progress;
    HANDLE thread;
};

// Without a progress window (null or not a window): the CRC of the bytes. With one: starts a
// worker over a private copy and returns its thread handle (0 when it cannot start), which
// the caller closes. The worker's exit code is the CRC as well.
uintptr_t ComputeCrc32(const CCrc32& crc, const void* bytes, size_t count, HWND progress);

// The file form: the worker reads the file itself. 0 when the name is too long, the file
// cannot be opened or the thread cannot start.
HANDLE StartCrc32FileJob(const CCrc32& crc, const char* fileName, HWND progress);
