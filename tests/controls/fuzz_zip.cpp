// Fuzz entry: minizip's archive parsing and the entry reading, on an archive in memory.
#include "controls/zip_archive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kLimit = size_t(1) << 20;
    CZipArchive archive;
    if (!archive.OpenMemory(data, size))
        return 0;
    // The result does not matter: the lookup only has to survive the archive, and First sets the
    // position anew.
    archive.Locate("px/PX_L2.BMP");
    std::vector<unsigned char> out;
    int entries = 0;
    // At most 64 entries are read, which bounds the time one input can take.
    for (bool more = archive.First(); more && entries < 64; more = archive.Next(), ++entries)
    {
        const ZipReadStatus status = archive.ReadCurrent("pw", out, kLimit);
        // The buffer is reused, so a failed read also has to clear what the entry before it left
        // there.
        if ((status == ZipReadStatus::Ok && out.size() > kLimit) ||
            (status != ZipReadStatus::Ok && !out.empty()))
        {
            std::fprintf(stderr, "zip check failed: read status and bytes disagree\n");
            std::abort();
        }
    }
    return 0;
}
