#pragma once
#include "core/path_part.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <mutex>

enum : uint32_t
{
    LOG_NEWLINE = 0x8,     // end every line with CR LF
    LOG_TO_FILE = 0x80000, // write lines to the daily file
};

struct LogTime
{
    int year;
    int month; // 1-12
    int day;
    int hour;
    int minute;
    int second;
};

using LogClock = LogTime (*)();

// Appends time-stamped lines to a file of the day, "<folder><prefix>YYYYMMDD.log", opened and
// closed for every line. Any thread may write; one lock guards the state and both buffers.
// Before Init the defaults apply; after Exit lines are dropped until the next Init.
class CDailyLog
{
public:
    static constexpr size_t kBufferChars = 4096;

    CDailyLog() = default;
    CDailyLog(const CDailyLog&) = delete;
    CDailyLog& operator=(const CDailyLog&) = delete;

    // A non-null prefix (shorter than kMaxPathChars) and a non-zero flag word replace the
    // current ones.
    void Init(const char* prefix, uint32_t flags);
    void Exit();
    // format is the code's own; entries longer than the buffers are cut.
    void Write(const char* format, va_list args);
    // Writes text as it is, never as a format.
    void WriteText(const char* text);

    // Folder of the files, ending in a separator; null for the program's folder.
    void SetFolder(const char* folder);
    // Source of the local time; null for the system clock.
    void SetClock(LogClock clock);

private:
    // Builds and writes one line; called under the lock.
    void WriteLogLine(const char* text);
    bool FileName(const LogTime& now, char (&name)[kMaxPathChars]);

    std::mutex m_lock;
    char m_prefix[kMaxPathChars] = "ZEKLog";
    uint32_t m_flags = LOG_TO_FILE | LOG_NEWLINE;
    bool m_closed = false;
    bool m_folderKnown = false;
    char m_folder[kMaxPathChars] = {};
    LogClock m_clock = nullptr;
    char m_format[kBufferChars] = {};
    char m_line[kBufferChars] = {};
};

// The process-wide log, created on first use and never destroyed, so that any thread may
// write at any time, even before InitLog, after ExitLog or while the process ends.
CDailyLog& GetProcessLog();

void InitLog(const char* prefix, uint32_t flags);
void ExitLog();
// printf-style, for formats written in the code; caller text goes through WriteLogText (or
// as an argument of "%s").
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WriteLogText(const char* text);
