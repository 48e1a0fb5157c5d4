#pragma once
// Move-only owner of one platform handle; Derived::Free releases it. Borrow makes the
// not-owned form for stock and borrowed handles, which is never released.

#include <windows.h>

#include <utility>

template <typename Derived, typename H> class CHandle
{
public:
    CHandle() = default;
    // Takes ownership.
    explicit CHandle(H handle) : m_handle(handle), m_owned(handle != nullptr) {}
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, nullptr)),
          m_owned(std::exchange(other.m_owned, false))
    {
    }
    CHandle& operator=(CHandle&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_handle = std::exchange(other.m_handle, nullptr);
            m_owned = std::exchange(other.m_owned, false);
        }
        return *this;
    }
    ~CHandle() { Reset(); }

    static Derived Borrow(H handle)
    {
        Derived borrowed;
        borrowed.m_handle = handle;
        borrowed.m_owned = false;
        return borrowed;
    }

    H GetHandle() const { return m_handle; }
    operator H() const { return m_handle; }
    bool IsOwned() const { return m_owned; }

    // Takes ownership of handle, releasing what was held.
    void Attach(H handle)
    {
        Reset();
        m_handle = handle;
        m_owned = handle != nullptr;
    }
    // Gives up the handle without releasing it.
    H Detach()
    {
        m_owned = false;
        return std::exchange(m_handle, nullptr);
    }
    void Reset()
    {
        if (m_owned && m_handle != nullptr)
            Derived::Free(m_handle);
        m_handle = nullptr;
        m_owned = false;
    }

protected:
    H m_handle = nullptr;
    bool m_owned = false;
};

// A kernel object's handle (event, process, thread), closed once.
class CKernelHandle : public CHandle<CKernelHandle, HANDLE>
{
public:
    using CHandle::CHandle;
    static void Free(HANDLE handle) { ::CloseHandle(handle); }
};
