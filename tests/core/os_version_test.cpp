#include "core/os_version.h"

#include <gtest/gtest.h>

TEST(OsVersionFlags, FollowPlatformVersionAndProduct)
{
    constexpr uint32_t k9x = OsVersionInfo::kPlatformWindows;
    constexpr uint32_t kNt = OsVersionInfo::kPlatformNt;
    const struct
    {
        OsVersionInfo info;
        uint32_t flags;
    } cases[] = {
        {{OsVersionInfo::kPlatformWin32s, 3, 1, false, 0, nullptr}, 0x1},
        {{k9x, 4, 0, false, 0, nullptr}, 0x2},
        {{k9x, 4, 10, false, 0, nullptr}, 0x4},
        {{k9x, 4, 90, false, 0, nullptr}, 0x8},
        {{k9x, 4, 3, false, 0, nullptr}, 0},
        {{k9x, 4, 0, false, 0, "WinNT"}, 0x2},
        {{kNt, 3, 51, false, 0, nullptr}, 0x10},
        {{kNt, 4, 0, true, 1, nullptr}, 0x10 | 0x20000},
        {{kNt, 5, 0, true, 3, nullptr}, 0x20 | 0x40000},
        {{kNt, 5, 1, true, 1, nullptr}, 0x40 | 0x20000},
        {{kNt, 5, 2, true, 2, nullptr}, 0x80000},
        {{kNt, 6, 0, true, 1, nullptr}, 0x80 | 0x20000},
        {{kNt, 6, 1, true, 3, nullptr}, 0x100 | 0x40000},
        {{kNt, 6, 2, true, 1, nullptr}, 0x20000},
        {{kNt, 6, 3, true, 1, nullptr}, 0x20000},
        {{kNt, 10, 0, true, 1, nullptr}, 0x10000000 | 0x20000},
        {{kNt, 10, 0, true, 7, nullptr}, 0x10000000},
        {{kNt, 5, 1, false, 0, "WinNT"}, 0x40 | 0x10000},
        {{kNt, 5, 1, false, 0, "winnt"}, 0x40 | 0x10000},
        {{kNt, 5, 0, false, 0, "ServerNT"}, 0x20 | 0x40000},
        {{kNt, 5, 0, false, 0, "LanmanNT"}, 0x20},
        {{kNt, 5, 0, false, 0, "WINNTX"}, 0x20},
        {{kNt, 5, 0, false, 0, nullptr}, 0x20},
        {{kNt, 5, 0, true, 1, "SERVERNT"}, 0x20 | 0x20000},
        {{3, 10, 0, true, 1, nullptr}, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OsVersionFlagsFrom(c.info), c.flags)
            << c.info.platformId << " " << c.info.major << "." << c.info.minor;
    }
}
