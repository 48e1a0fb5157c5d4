#pragma once

// Instructions the fast paths use, checked once at run time. The portable switch makes every
// fast path take its portable form on any processor (tests run both forms).
bool CpuHasCarrylessMultiply();
bool CpuHasAesInstructions();

void SetPortableCodeOnly(bool portableOnly);
bool IsPortableCodeOnly();

// Sets the portable switch for one scope and restores it after.
class CPortableCodeScope
{
public:
    explicit CPortableCodeScope(bool portableOnly) : m_previous(IsPortableCodeOnly())
    {
        SetPortableCodeOnly(portableOnly);
    }
    ~CPortableCodeScope() { SetPortableCodeOnly(m_previous); }
    CPortableCodeScope(const CPortableCodeScope&) = delete;
    CPortableCodeScope& operator=(const CPortableCodeScope&) = delete;

private:
    bool m_previous;
};
