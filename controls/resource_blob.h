#pragma once
// One resource file read whole into memory: its name, its bytes and one 0 byte after them.

#include <cstddef>
#include <vector>

struct ResourceBlob
{
    // Keeps at most kMaxName characters of name; data gets its 0 terminator here.
    ResourceBlob(const char* name, std::vector<unsigned char> data);

    static constexpr int kMaxName = 259;

    char name[kMaxName + 1];
    int size;
    // size bytes followed by a 0.
    std::vector<unsigned char> data;
    int owned = 1;
};
