// The start of the framework's test clients: a log "<program>.log" beside the program, open
// while the application runs, and the application's exit code logged at its end.
#pragma once
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace test_client
{
inline std::FILE*& LogFile()
{
    static std::FILE* file = nullptr;
    return file;
}

// Appends one line to the log, written through at once so that a crash loses nothing.
inline void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Log(const char* format, ...)
{
    std::FILE* file = LogFile();
    if (file == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fflush(file);
}

// Runs TApp's Main with the log open; the log closes after the application is gone.
template <class TApp> int RunWithLog(HINSTANCE instance, LPSTR commandLine)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string logPath = std::string(path) + ".log";
    LogFile() = std::fopen(logPath.c_str(), "a");
    int code = 0;
    {
        TApp app;
        code = app.Main(instance, commandLine);
        Log("EXIT code=%d", code);
    }
    if (LogFile() != nullptr)
        std::fclose(LogFile());
    LogFile() = nullptr;
    return code;
}
} // namespace test_client
