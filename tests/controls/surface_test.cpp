// The 16-bit surface under Wine: images of each depth loaded, drawn and read back.
#include "tests/controls/bmp_builder.h"

#include "controls/bmp_decoder.h"
#include "controls/image_exceptions.h"
#include "controls/rgb565_surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The name given here is what a failed load reports, as the last test expects.
std::unique_ptr<ResourceBlob> Blob(const BmpSpec& spec)
{
    const auto bytes = BuildBmp(spec);
    return std::make_unique<ResourceBlob>("surface.bmp",
                                          std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// The surface drawn into a 32-bit context and read back, each pixel cut to 5-6-5 again.
std::vector<uint16_t> DrawnPixels(const CRgb565Surface& surface)
{
    CBitmap target;
    void* bits = nullptr;
    EXPECT_TRUE(target.CreateDibSection(surface.GetWidth(), surface.GetHeight(), &bits));
    {
        // The context is gone at the end of the block, and GdiFlush completes the copy before the
        // bitmap's memory is read directly.
        CMemDC dc;
        dc.SelectObject(target);
        dc.BitBlt(0, 0, surface.GetWidth(), surface.GetHeight(), surface.GetDC(), 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    std::vector<uint16_t> pixels;
    const auto* rgb = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < surface.GetWidth() * surface.GetHeight(); ++i)
        pixels.push_back(ToRgb565((rgb[i] >> 16) & 0xFF, (rgb[i] >> 8) & 0xFF, rgb[i] & 0xFF));
    return pixels;
}

// Goes row by row from the top, the order DrawnPixels uses too, so both can be held against one
// list.
std::vector<uint16_t> StoredPixels(const CRgb565Surface& surface)
{
    std::vector<uint16_t> pixels;
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            pixels.push_back(surface.GetPixel(x, y));
    return pixels;
}

TEST(Rgb565Surface, CreateSetsTheLayout)
{
    CRgb565Surface surface;
    surface.Create(3, 2);
    // 3 pixels of 2 bytes are 6, padded to a multiple of 4.
    EXPECT_EQ(surface.GetStride(), 8);
    EXPECT_EQ(surface.GetRect().right, 3);
    EXPECT_EQ(surface.GetRect().bottom, 2);
    EXPECT_NE(surface.GetPixels(), nullptr);
    EXPECT_EQ(surface.GetAlpha(), nullptr);
    BITMAP info = {};
    ASSERT_NE(::GetObjectA(surface.GetBitmap(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmBitsPixel, 16);
    EXPECT_EQ(::GetCurrentObject(surface.GetDC(), OBJ_BITMAP), surface.GetBitmap());
    EXPECT_EQ(::GetBkMode(surface.GetDC()), TRANSPARENT);
    EXPECT_EQ(::GetStretchBltMode(surface.GetDC()), COLORONCOLOR);

    // Pixel (x, y) at y × stride + 2x; a pixel set there is drawn in pure red.
    surface.GetPixels()[8 / 2 + 2] = 0xF800;
    // The stride counts bytes and the pointer steps by 2, so row 1 starts at index 8 / 2 = 4.
    // GetPixel gives a COLORREF with red in its low byte, where the full 5 bits widen to 0xFF.
    EXPECT_EQ(::GetPixel(surface.GetDC(), 2, 1) & 0xFF, 0xFFu);

    surface.Free();
    EXPECT_EQ(surface.GetDC(), nullptr);
    EXPECT_EQ(surface.GetBitmap(), nullptr);
    EXPECT_EQ(surface.GetStride(), 0);
    surface.Free();
}

// One surface goes through all the sizes, and each refusal must throw and leave it without a
// bitmap. Besides zero and negative sides, the list has one side just over the limit, a product
// that overflows 32 bits, and 8192 × 8192, which would take 134,217,728 bytes at 2 bytes a pixel.
TEST(Rgb565Surface, SizesBeyondTheLimitsAreRefused)
{
    CRgb565Surface surface;
    for (auto [width, height] : {std::pair{0, 4},
                                 {4, 0},
                                 {-3, 4},
                                 {kMaxBmpSide + 1, 1},
                                 {0x7FFFFFFF, 0x7FFFFFFF},
                                 {8192, 8192}})
    {
        SCOPED_TRACE(width);
        try
        {
            surface.Create(width, height);
            ADD_FAILURE() << "created";
        }
        catch (const BQXSimpleException& e)
        {
            EXPECT_STREQ(e.ErrorText(), "创建位图失败!");
        }
        EXPECT_EQ(surface.GetBitmap(), nullptr);
    }
}

TEST(Rgb565Surface, EachDepthIsDrawnPixelForPixel)
{
    BmpSpec rgb24;
    rgb24.width = 3;
    rgb24.height = 2;
    // The bytes run blue, green, red, and a positive height stores the bottom row first, so the
    // second row here is the top one. 3 pixels fill 9 bytes and 3 more pad the row to 12.
    rgb24.rows = {{255, 255, 255, 10, 20, 30, 0, 0, 0, 0, 0, 0},
                  {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}};
    const std::vector<uint16_t> rgb24Expected = {
        0xF800, 0x07E0, 0x001F, 0xFFFF, ToRgb565(30, 20, 10), 0};

    BmpSpec argb32;
    argb32.bits = 32;
    argb32.width = 2;
    // A negative height stores the top row first. The fourth byte of each pixel is its alpha: 10,
    // 20, 30, 40.
    argb32.height = -2;
    argb32.rows = {{0, 0, 255, 10, 0, 255, 0, 20}, {255, 0, 0, 30, 90, 90, 90, 40}};
    const std::vector<uint16_t> argb32Expected = {0xF800, 0x07E0, 0x001F, ToRgb565(90, 90, 90)};

    BmpSpec palette8;
    palette8.bits = 8;
    palette8.width = 2;
    palette8.height = 2;
    palette8.paletteCount = 3;
    // Entries of blue, green, red and a spare byte: 0 is red, 1 green and 2 blue. The rows hold
    // indexes, again with the bottom row first.
    palette8.palette = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
    palette8.rows = {{2, 2, 0, 0}, {0, 1, 0, 0}};
    const std::vector<uint16_t> palette8Expected = {0xF800, 0x07E0, 0x001F, 0x001F};

    const std::pair<const BmpSpec*, const std::vector<uint16_t>*> cases[] = {
        {&rgb24, &rgb24Expected}, {&argb32, &argb32Expected}, {&palette8, &palette8Expected}};
    for (const auto& [spec, expected] : cases)
    {
        SCOPED_TRACE(spec->bits);
        CRgb565Surface surface;
        surface.LoadBmp(Blob(*spec));
        EXPECT_EQ(StoredPixels(surface), *expected);
        EXPECT_EQ(DrawnPixels(surface), *expected);
        EXPECT_EQ(surface.GetAlpha() != nullptr, spec->bits == 32);
    }
    CRgb565Surface surface;
    surface.LoadBmp(Blob(argb32));
    EXPECT_EQ(std::vector<uint8_t>(surface.GetAlpha(), surface.GetAlpha() + 4),
              (std::vector<uint8_t>{10, 20, 30, 40}));
}

TEST(Rgb565Surface, BadFilesThrowTheFileException)
{
    BmpSpec spec;
    // 16 bits a pixel is a depth the loader refuses.
    spec.bits = 16;
    spec.rows = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    CRgb565Surface surface;
    try
    {
        surface.LoadBmp(Blob(spec));
        ADD_FAILURE() << "loaded";
    }
    catch (const BQXFileException& e)
    {
        EXPECT_EQ(e.Kind(), 3);
        EXPECT_STREQ(e.FileName(), "surface.bmp");
    }
}
} // namespace
