#pragma once
#include <cstddef>

// How far the wire fuzz entry's inputs got, summed over every call since the start.
struct FuzzWireReached
{
    size_t messages = 0; // whole messages handed on by the receiver
    size_t decoded = 0;  // of those, decoded into message records
};

const FuzzWireReached& GetFuzzWireReached();
