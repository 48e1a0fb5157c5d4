// Bounded waiting for the Wine tests: pumps this thread's messages until a condition holds.
#pragma once
#include <windows.h>

#include <functional>

constexpr DWORD kWaitDeadlineMs = 20000;

// Waits, bounded so that a failure cannot hang, until the condition holds.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    const ULONGLONG deadline = ::GetTickCount64() + kWaitDeadlineMs;
    while (!condition())
    {
        if (::GetTickCount64() > deadline)
            return false;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    return true;
}
