/*
 * Detects the processor's instructions once through CPUID and combines the result with a switch
 * that can turn the fast paths off. The switch is read on every query, so a change affects later
 * queries without a new detection.
 */
#include "core/cpu_features.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{
struct CpuFeatures
{
    bool carrylessMultiply = false;
    bool aes = false;

    CpuFeatures()
    {
#if defined(__x86_64__) || defined(__i386__)
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        // Fails when the processor does not offer this leaf, and both flags then stay false.
        if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        {
            const bool sse2 = (edx & bit_SSE2) != 0;
            const bool ssse3 = (ecx & bit_SSSE3) != 0;
            const bool sse41 = (ecx & bit_SSE4_1) != 0;
            carrylessMultiply = sse2 && ssse3 && sse41 && (ecx & bit_PCLMUL) != 0;
            // The AES bit alone is not enough, since the AES path also shuffles its keys with
            // SSSE3.
            aes = sse2 && ssse3 && sse41 && (ecx & bit_AES) != 0;
        }
#endif
    }
};

const CpuFeatures& Features()
{
    // Built on the first call; C++ makes this initialisation thread-safe.
    static const CpuFeatures features;
    return features;
}

// Relaxed access is enough because the flag publishes no other data.
std::atomic<bool> g_portableOnly{false};
} // namespace

bool CpuHasCarrylessMultiply()
{
    return Features().carrylessMultiply && !g_portableOnly.load(std::memory_order_relaxed);
}

bool CpuHasAesInstructions()
{
    return Features().aes && !g_portableOnly.load(std::memory_order_relaxed);
}

void SetPortableCodeOnly(bool portableOnly)
{
    g_portableOnly.store(portableOnly, std::memory_order_relaxed);
}

bool IsPortableCodeOnly()
{
    return g_portableOnly.load(std::memory_order_relaxed);
}
