#pragma once
// A hook of the calling thread, unhooked when it is replaced, reset or destroyed.
#include <windows.h>

class CThreadHook
{
public:
    CThreadHook() = default;
    ~CThreadHook() { Reset(); }
    CThreadHook(const CThreadHook&) = delete;
    CThreadHook& operator=(const CThreadHook&) = delete;

    // Replaces the hook held; false when the new one could not be set.
    bool Set(int type, HOOKPROC proc)
    {
        Reset();
        m_hook = ::SetWindowsHookExA(type, proc, nullptr, ::GetCurrentThreadId());
        return m_hook != nullptr;
    }
    void Reset()
    {
        if (m_hook != nullptr)
            ::UnhookWindowsHookEx(m_hook);
        m_hook = nullptr;
    }
    HHOOK Get() const { return m_hook; }

private:
    HHOOK m_hook = nullptr;
};
