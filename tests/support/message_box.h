#pragma once
// Closes the message boxes of the calling thread (for tests that hold a thread in one).

#include <windows.h>

#include <cstring>

inline BOOL CALLBACK PressOkOfMessageBox(HWND hwnd, LPARAM)
{
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    if (std::strcmp(name, "#32770") == 0)
        ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

inline void PressOkOfThreadMessageBoxes()
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &PressOkOfMessageBox, 0);
}
