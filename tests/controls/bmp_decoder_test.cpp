/*
 * Feeds bitmap files built in memory to the decoder and compares the 16-bit pixels and the alpha
 * plane it returns. A BmpSpec describes the file, BmpBlob turns it into bytes, and DecodeBmp
 * either gives an image with the top row first or throws. The refusal tests begin with a file that
 * decodes and spoil one thing in it, so that a failure points at that change.
 */
#include "tests/controls/bmp_builder.h"

#include "controls/bmp_decoder.h"
#include "controls/image_exceptions.h"

#include <gtest/gtest.h>

namespace
{
// 2 × 2, 24 bits: file rows of 6 bytes padded to 8, bottom row first.
BmpSpec TwoByTwo24(int height = 2)
{
    BmpSpec spec;
    // A negative height means that the file stores its top row first, so the rows below are
    // swapped to keep the same picture.
    spec.height = height;
    // Each pixel is stored blue, green, red: 0, 0, 255 is red and 0, 255, 0 is green, followed by
    // two padding bytes.
    const std::vector<uint8_t> red_green = {0, 0, 255, 0, 255, 0, 0, 0};
    const std::vector<uint8_t> blue_white = {255, 0, 0, 255, 255, 255, 0, 0};
    // Bottom-up: the first file row is the bottom one.
    spec.rows = height > 0 ? std::vector<std::vector<uint8_t>>{blue_white, red_green}
                           : std::vector<std::vector<uint8_t>>{red_green, blue_white};
    return spec;
}

// Returns the kind carried by the decoder's exception, or -1 when decoding succeeds, so a file
// wrongly accepted fails the caller's comparison. Any other exception type passes through and
// fails the test.
int FormatFailure(const BmpSpec& spec)
{
    try
    {
        DecodeBmp(BmpBlob(spec, "bad.bmp"));
    }
    catch (const BQXFileException& e)
    {
        EXPECT_STREQ(e.FileName(), "bad.bmp");
        return e.Kind();
    }
    return -1;
}

TEST(BmpDecoder, TwentyFourBitsUprightFromBothRowOrders)
{
    for (int height : {2, -2})
    {
        SCOPED_TRACE(height);
        const Rgb565Image image = DecodeBmp(BmpBlob(TwoByTwo24(height)));
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        // Red fills the top five bits (0xF800), green the middle six (0x07E0) and blue the low
        // five (0x001F).
        EXPECT_EQ(image.pixels, (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF}));
        EXPECT_TRUE(image.alpha.empty());
    }
}

TEST(BmpDecoder, ThirtyTwoBitsFillTheAlphaPlane)
{
    BmpSpec spec;
    spec.bits = 32;
    spec.width = 1;
    spec.height = 2;
    spec.rows = {{10, 20, 30, 40}, {200, 100, 50, 255}};
    const Rgb565Image image = DecodeBmp(BmpBlob(spec));
    // The positive height makes the second file row the top one, so 200, 100, 50 comes out first
    // as red 50, green 100, blue 200, with alpha 255.
    EXPECT_EQ(image.pixels, (std::vector<uint16_t>{ToRgb565(50, 100, 200), ToRgb565(30, 20, 10)}));
    EXPECT_EQ(image.alpha, (std::vector<uint8_t>{255, 40}));

    spec.compression = 3;
    // Three little-endian masks follow the header: 0x00FF0000 for red, 0x0000FF00 for green and
    // 0x000000FF for blue. They describe the usual byte order, so the result matches the
    // uncompressed file.
    spec.afterInfo = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
    EXPECT_EQ(DecodeBmp(BmpBlob(spec)).alpha, (std::vector<uint8_t>{255, 40}));
    // Here the red and blue masks change places, and the decoder must refuse the file rather than
    // return swapped colours.
    spec.afterInfo = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
    EXPECT_EQ(FormatFailure(spec), BQXFileException::kFormat);
}

TEST(BmpDecoder, EightBitsThroughThePalette)
{
    BmpSpec spec;
    spec.bits = 8;
    spec.width = 3;
    spec.height = 1;
    // A count of 0 stands for the full 256 entries, which is why index 255 can be used below.
    spec.paletteCount = 0;
    spec.palette.assign(256 * 4, 0);
    spec.palette[255 * 4 + 2] = 255; // entry 255 red
    spec.palette[1 * 4 + 0] = 255;   // entry 1 blue
    // Three indices and one padding byte, as rows are padded to a multiple of four.
    spec.rows = {{255, 1, 0, 0}};
    Rgb565Image image = DecodeBmp(BmpBlob(spec));
    EXPECT_EQ(image.pixels, (std::vector<uint16_t>{0xF800, 0x001F, 0x0000}));

    spec.paletteCount = 2;
    spec.palette = {0, 0, 0, 0, 0, 255, 0, 0};
    spec.rows = {{1, 0, 1, 0}};
    image = DecodeBmp(BmpBlob(spec));
    EXPECT_EQ(image.pixels, (std::vector<uint16_t>{0x07E0, 0, 0x07E0}));

    // An eight-bit index reaches 256 entries at most, so a count of 300 is refused.
    spec.paletteCount = 300;
    EXPECT_EQ(FormatFailure(spec), BQXFileException::kFormat);
}

TEST(BmpDecoder, HeaderSizeAndPixelOffsetAreHonoured)
{
    BmpSpec spec = TwoByTwo24();
    // The pixels now start at 14 + 124 + 6 = 144 instead of 54, so a decoder that assumed a
    // 40-byte header would read the wrong bytes.
    spec.infoSize = 124;
    spec.padAfterPalette = 6;
    EXPECT_EQ(DecodeBmp(BmpBlob(spec)).pixels,
              (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF}));

    BmpSpec palette;
    palette.bits = 8;
    palette.width = 1;
    palette.height = 1;
    // The palette starts at 14 + 108 = 122 and the pixels at 122 + 4 + 2 = 128, so neither
    // position can be derived from the other without the header's fields.
    palette.infoSize = 108;
    palette.paletteCount = 1;
    palette.palette = {0, 0, 255, 0};
    palette.padAfterPalette = 2;
    palette.rows = {{0, 0, 0, 0}};
    EXPECT_EQ(DecodeBmp(BmpBlob(palette)).pixels, (std::vector<uint16_t>{0xF800}));
}

TEST(BmpDecoder, RefusesWhatItCannotConvert)
{
    struct Case
    {
        const char* what;
        void (*change)(BmpSpec&);
    };
    const Case cases[] = {
        {"16 bits", [](BmpSpec& s) { s.bits = 16; }},
        {"4 bits", [](BmpSpec& s) { s.bits = 4; }},
        {"run-length compressed", [](BmpSpec& s) { s.compression = 1; }},
        {"bit fields at 24 bits", [](BmpSpec& s) { s.compression = 3; }},
        {"rows missing", [](BmpSpec& s) { s.rows.pop_back(); }},
        {"a byte short", [](BmpSpec& s) { s.rows.back().pop_back(); }},
        {"width 0", [](BmpSpec& s) { s.width = 0; }},
        {"negative width", [](BmpSpec& s) { s.width = -2; }},
        {"height 0", [](BmpSpec& s) { s.height = 0; }},
        {"huge width", [](BmpSpec& s) { s.width = 0x7FFFFFFF; }},
        {"lowest height", [](BmpSpec& s) { s.height = -2147483647 - 1; }},
        {"too many pixels",
         [](BmpSpec& s)
         {
             // This makes 268435456 pixels, or 805306368 bytes at three a pixel, which still fits
             // a signed 32-bit integer, so the case does not depend on overflow.
             s.width = 16384;
             s.height = 16384;
         }},
        {"small information header", [](BmpSpec& s) { s.infoSize = 12; }},
        {"pixels inside the header", [](BmpSpec& s) { s.pixelOffset = 20; }},
        {"pixels beyond the end", [](BmpSpec& s) { s.pixelOffset = 0x7FFFFFF0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BmpSpec spec = TwoByTwo24();
        c.change(spec);
        EXPECT_EQ(FormatFailure(spec), BQXFileException::kFormat);
    }
}

TEST(BmpDecoder, RefusesFilesThatAreNotBitmaps)
{
    std::vector<uint8_t> bytes = BuildBmp(TwoByTwo24());
    // The lengths end inside the signature, just after it, inside the headers, and one byte before
    // the 54 header bytes are complete.
    for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(20), size_t(53)})
    {
        SCOPED_TRACE(length);
        ResourceBlob cut("cut.bmp",
                         std::vector<unsigned char>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_THROW(DecodeBmp(cut), BQXFileException);
    }
    bytes[1] = 'A';
    ResourceBlob wrong("wrong.bmp", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_THROW(DecodeBmp(wrong), BQXFileException);
}
} // namespace
