// Fuzz entry: the BMP decoder on any bytes.
#include "controls/bmp_decoder.h"
#include "controls/image_exceptions.h"
#include "controls/resource_blob.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ResourceBlob blob("fuzz.bmp", std::vector<unsigned char>(data, data + size));
    try
    {
        const Rgb565Image image = DecodeBmp(blob);
        // Multiplied as size_t, so two large sides do not overflow an int. A negative side would
        // give a meaningless product, but the tests for width and height reject it first.
        const size_t pixels = size_t(image.width) * size_t(image.height);
        if (image.width <= 0 || image.height <= 0 || image.width > kMaxBmpSide ||
            image.height > kMaxBmpSide || image.pixels.size() != pixels ||
            (!image.alpha.empty() && image.alpha.size() != pixels))
        {
            std::fprintf(stderr, "bmp check failed: image of a wrong size\n");
            std::abort();
        }
    }
    catch (const BQXFileException& e)
    {
        // Malformed bytes may only end in a format error. Another kind aborts, and an exception of
        // another type leaves the function uncaught.
        if (e.Kind() != BQXFileException::kFormat)
            std::abort();
    }
    return 0;
}
