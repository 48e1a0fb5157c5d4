#pragma once
// Runs the calling thread's messages for tests of window and socket objects.

#include <windows.h>

// Dispatches the thread's messages until done() holds, for 20 seconds at the most; the test
// then checks what done() looks at. taken(msg) may keep a message from being dispatched (the
// pre-translation of a message loop).
template <typename Done, typename Taken> void PumpMessagesUntil(Done done, Taken taken)
{
    const ULONGLONG guard = GetTickCount64() + 20000;
    while (!done() && GetTickCount64() < guard)
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (!taken(&msg))
                DispatchMessageA(&msg);
        }
    }
}

template <typename Done> void PumpMessagesUntil(Done done)
{
    PumpMessagesUntil(done, [](MSG*) { return false; });
}
