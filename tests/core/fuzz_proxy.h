#pragma once
#include <cstddef>

// Where the proxy fuzz entry's negotiations ended, summed over every call since the start.
struct FuzzProxyReached
{
    size_t succeeded = 0;
    size_t bound = 0;
    size_t failed = 0;
};

const FuzzProxyReached& GetFuzzProxyReached();
