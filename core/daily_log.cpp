/*
 * Formats time-stamped log lines and appends them to a file named after the current day. The free
 * functions forward to one process-wide object, whose public methods take the lock and then change
 * the settings or pass text to WriteLogLine. That method builds the whole line in m_line, asks
 * FileName for the path and opens the file just for this write. Because the clock is called with
 * the lock held, a clock function must not log through the same object.
 */
#include "core/daily_log.h"

#include "core/utils.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace
{
struct CFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

LogTime SystemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

// The length of text cut to at most limit bytes without splitting a double-byte character.
size_t CutLength(const char* text, size_t limit)
{
    size_t length = 0;
    while (text[length] != '\0')
    {
        // A lead byte right before the terminator counts as a single byte, so the scan cannot step
        // past the end. With limit 2, one plain byte followed by a pair gives 1.
        const bool pair =
            IsLeadByte(static_cast<unsigned char>(text[length])) && text[length + 1] != '\0';
        const size_t step = pair ? 2 : 1;
        if (length + step > limit)
            break;
        length += step;
    }
    return length;
}
} // namespace

void CDailyLog::Init(const char* prefix, uint32_t flags)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (prefix != nullptr && std::strlen(prefix) < sizeof m_prefix)
        std::strcpy(m_prefix, prefix);
    if (flags != 0)
        m_flags = flags;
    m_closed = false;
}

void CDailyLog::Exit()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_closed = true;
}

void CDailyLog::SetFolder(const char* folder)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A null or too long folder leaves it unknown, so FileName looks it up at the next line.
    m_folderKnown = false;
    m_folder[0] = '\0';
    if (folder != nullptr && std::strlen(folder) < sizeof m_folder)
    {
        std::strcpy(m_folder, folder);
        m_folderKnown = true;
    }
}

void CDailyLog::SetClock(LogClock clock)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_clock = clock;
}

void CDailyLog::Write(const char* format, va_list args)
{
    if (format == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_closed)
        return;
    if (std::vsnprintf(m_format, sizeof m_format, format, args) < 0)
        return;
    WriteLogLine(m_format);
}

void CDailyLog::WriteText(const char* text)
{
    if (text == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_closed)
        WriteLogLine(text);
}

bool CDailyLog::FileName(const LogTime& now, char (&name)[kMaxPathChars])
{
    if (!m_folderKnown)
    {
#ifdef _WIN32
        // A failed lookup is not remembered, so the next line tries again.
        if (!GetModuleDir(m_folder))
            return false;
#else
        m_folder[0] = '\0';
#endif
        m_folderKnown = true;
    }
    const int length = std::snprintf(name, sizeof name, "%s%s%04d%02d%02d.log", m_folder, m_prefix,
                                     now.year, now.month, now.day);
    // snprintf returns the length it needed, so a value of sizeof name or more means a cut path.
    return length > 0 && static_cast<size_t>(length) < sizeof name;
}

void CDailyLog::WriteLogLine(const char* text)
{
    const LogTime now = m_clock != nullptr ? m_clock() : SystemLocalTime();
    const int stamp = std::snprintf(m_line, sizeof m_line, "%04d/%02d/%02d  %02d:%02d:%02d  ",
                                    now.year, now.month, now.day, now.hour, now.minute, now.second);
    if (stamp <= 0 || static_cast<size_t>(stamp) >= sizeof m_line)
        return;
    const bool newline = (m_flags & LOG_NEWLINE) != 0;
    // Room is kept for the terminator and CR LF: with a 22-byte stamp, 4096 - 1 - 22 - 2 leaves
    // 4071 bytes of text.
    const size_t room = sizeof m_line - 1 - static_cast<size_t>(stamp) - (newline ? 2 : 0);
    size_t length = static_cast<size_t>(stamp);
    const size_t textLength = CutLength(text, room);
    std::memcpy(m_line + length, text, textLength);
    length += textLength;
    if (newline)
    {
        m_line[length++] = '\r';
        m_line[length++] = '\n';
    }
    m_line[length] = '\0';
    if ((m_flags & LOG_TO_FILE) == 0)
        return;
    char name[kMaxPathChars];
    if (!FileName(now, name))
        return;
    // Binary mode keeps CR LF from becoming CR CR LF on Windows.
    std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(name, "ab"));
    if (file)
        std::fwrite(m_line, 1, length, file.get());
}

CDailyLog& GetProcessLog()
{
    // A function static is initialised once even when several threads make the first call
    // together.
    static CDailyLog* const log = new CDailyLog;
    return *log;
}

void InitLog(const char* prefix, uint32_t flags)
{
    GetProcessLog().Init(prefix, flags);
}

void ExitLog()
{
    GetProcessLog().Exit();
}

void WriteLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    GetProcessLog().Write(format, args);
    va_end(args);
}

void WriteLogText(const char* text)
{
    GetProcessLog().WriteText(text);
}
