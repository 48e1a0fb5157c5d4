/*
 * Computes a CRC-32 on a worker thread, over a private copy of memory or over a file. Both entry
 * points fill a job and pass it to StartJob; once the thread runs, the worker owns the job and
 * frees it when it ends. It posts percentages to the progress window and the result to that
 * window's parent, and also returns the result as its exit code.
 */
#include "core/crc32_job.h"

#include <commctrl.h>
#include <process.h>

#include <cstring>
#include <new>

namespace
{
class CHandle
{
public:
    explicit CHandle(HANDLE handle = nullptr) : m_handle(handle) {}
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    ~CHandle()
    {
        // CreateFileA reports failure as INVALID_HANDLE_VALUE, not null, so neither value is
        // closed.
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }
    HANDLE Release()
    {
        HANDLE handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    HANDLE m_handle;
};

// Posting rather than sending keeps the worker from waiting for the window's thread.
void PostProgress(HWND progress, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsWindow(progress))
        PostMessageA(progress, message, wParam, lParam);
}

// Widened to 64 bits before multiplying, since 50000000 * 100 overflows a 32-bit size_t; 102400 of
// 250000 gives 40.
WPARAM Percent(size_t done, size_t length)
{
    return length == 0 ? 0 : static_cast<WPARAM>(uint64_t(done) * 100 / length);
}

unsigned __stdcall Crc32Worker(void* parameter)
{
    std::unique_ptr<Crc32Job> job(static_cast<Crc32Job*>(parameter));
    CHandle file(job->file);
    PostProgress(job->progress, PBM_SETPOS, 0, 0);
    PostProgress(job->progress, PBM_SETRANGE32, 0, 100);
    // Update gets the inverted start value and the end value is inverted again below; with no
    // bytes the two cancel out to 0.
    uint32_t running = 0xFFFFFFFFu;
    // An empty name selects the memory form, whose last block may be shorter: 250000 bytes go as
    // 102400, 102400 and 45200.
    if (job->fileName[0] == '\0')
    {
        for (size_t start = 0; start < job->length; start += kCrc32JobBlock)
        {
            const size_t block =
                job->length - start < kCrc32JobBlock ? job->length - start : kCrc32JobBlock;
            running = job->crc.Update(job->data.get() + start, block, running);
            PostProgress(job->progress, PBM_SETPOS, Percent(start, job->length), 0);
        }
    }
    else
    {
        std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kCrc32JobBlock]);
        size_t done = 0;
        DWORD got = 0;
        // At the end of the file ReadFile succeeds with 0 bytes, which ends the loop.
        while (block && ReadFile(file.Get(), block.get(), kCrc32JobBlock, &got, nullptr) && got > 0)
        {
            running = job->crc.Update(block.get(), got, running);
            done += got;
            PostProgress(job->progress, PBM_SETPOS, Percent(done, job->length), 0);
        }
    }
    const uint32_t result = ~running;
    if (IsWindow(job->progress))
    {
        if (HWND parent = GetParent(job->progress))
            PostMessageA(parent, WM_CRC_DONE, reinterpret_cast<WPARAM>(job->thread),
                         static_cast<LPARAM>(result));
    }
    return result;
}

// Creates the worker suspended, hands it the job and lets it run.
HANDLE StartJob(std::unique_ptr<Crc32Job> job)
{
    const uintptr_t thread =
        _beginthreadex(nullptr, 0, Crc32Worker, job.get(), CREATE_SUSPENDED, nullptr);
    // The job is still owned here, so a failed start frees it.
    if (thread == 0)
        return nullptr;
    // Stored before the resume because the worker reads it for WM_CRC_DONE. Afterwards the worker
    // may already have deleted the job, so the return uses the local.
    job->thread = reinterpret_cast<HANDLE>(thread);
    Crc32Job* owned = job.release();
    ResumeThread(owned->thread);
    return reinterpret_cast<HANDLE>(thread);
}

std::unique_ptr<Crc32Job> NewJob(const CCrc32& crc, HWND progress)
{
    return std::unique_ptr<Crc32Job>(new (std::nothrow)
                                         Crc32Job{crc, {}, nullptr, 0, nullptr, progress, nullptr});
}
} // namespace

uintptr_t ComputeCrc32(const CCrc32& crc, const void* bytes, size_t count, HWND progress)
{
    if (progress == nullptr || !IsWindow(progress))
        return crc.Compute(bytes, count);
    if (bytes == nullptr && count != 0)
        return 0;
    auto job = NewJob(crc, progress);
    if (!job)
        return 0;
    job->data.reset(new (std::nothrow) uint8_t[count == 0 ? 1 : count]);
    if (!job->data)
        return 0;
    if (count != 0)
        std::memcpy(job->data.get(), bytes, count);
    job->length = count;
    return reinterpret_cast<uintptr_t>(StartJob(std::move(job)));
}

HANDLE StartCrc32FileJob(const CCrc32& crc, const char* fileName, HWND progress)
{
    if (fileName == nullptr || fileName[0] == '\0' || std::strlen(fileName) >= kMaxPathChars)
        return nullptr;
    CHandle file(CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (file.Get() == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.Get(), &size))
        return nullptr;
    auto job = NewJob(crc, progress);
    if (!job)
        return nullptr;
    std::strcpy(job->fileName, fileName);
    job->length = static_cast<size_t>(size.QuadPart);
    job->file = file.Get();
    HANDLE thread = StartJob(std::move(job));
    // Once the thread runs, the worker's own CHandle closes the file; until then a failed step
    // leaves the closing to this one.
    if (thread != nullptr)
        file.Release();
    return thread;
}
