#pragma once
// Owner of one COM interface reference: released when the owner goes or takes another.

#include <unknwn.h>

#include <utility>

template <typename I> class CComPtr
{
public:
    CComPtr() = default;
    // Takes over a reference the caller holds.
    explicit CComPtr(I* taken) : m_p(taken) {}
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;
    CComPtr(CComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }
    ~CComPtr() { Release(); }

    I* Get() const { return m_p; }
    I* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For functions that return a new reference through an out-parameter.
    I** Receive()
    {
        Release();
        return &m_p;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    I* Detach() { return std::exchange(m_p, nullptr); }
    void Release()
    {
        if (m_p != nullptr)
            std::exchange(m_p, nullptr)->Release();
    }

private:
    I* m_p = nullptr;
};
