/*
 * Checks the drawing helpers by painting small in-memory bitmaps and reading the pixels back, and
 * the system helpers through their return values, the machine-wide ini file and guard bytes behind
 * a buffer. The drawing cases use Surface, a bitmap already selected and filled with one colour,
 * so a pixel that was wrongly written or left out stands out. The identity cases share the ini
 * file on disk, which the fixture deletes around each of them; they must not run at the same time
 * as anything else that uses that file.
 */
#include "framework/drawing_utilities.h"
#include "framework/system_utilities.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <cstring>
#include <string>

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A 32-bit surface in a memory context, read back pixel by pixel.
struct Surface
{
    Surface(int width, int height, COLORREF fill)
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and can't be
        // used in a constructor.
        EXPECT_TRUE(bitmap.CreateDibSection(width, height));
        dc.SelectObject(bitmap);
        RECT all = {0, 0, width, height};
        dc.FillSolidRect(all, fill);
    }
    // Declared before the context so that it is destroyed after it: GDI doesn't delete a bitmap
    // that is still selected into a context.
    CBitmap bitmap;
    CMemDC dc;
};

TEST(DrawingUtilities, TransparentCopyKeepsTheTargetUnderTheKey)
{
    Surface source(4, 4, kBlue);
    source.dc.SetPixel(1, 1, kRed);
    source.dc.SetPixel(2, 2, kRed);
    Surface target(8, 8, kGreen);
    TransparentBltFromDC(target.dc, 2, 3, 3, 3, source.dc, 1, 1, kRed);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            bool inside = x >= 2 && x < 5 && y >= 3 && y < 6;
            // The copy starts at source (1,1) and lands at (2,3), so the red pixels at (1,1) and
            // (2,2) fall on (2,3) and (3,4), where the green must remain.
            bool key = (x == 2 && y == 3) || (x == 3 && y == 4);
            COLORREF expected = inside && !key ? kBlue : kGreen;
            EXPECT_EQ(target.dc.GetPixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(source.dc.GetPixel(1, 1), kRed); // the source itself is untouched
}

TEST(DrawingUtilities, TransparentBitmapBlackensItsKeyPixels)
{
    CBitmap image;
    ASSERT_TRUE(image.CreateDibSection(3, 2));
    {
        // The inner scope frees the bitmap from this context, since a bitmap can be selected into
        // only one memory context at a time.
        CMemDC dc;
        dc.SelectObject(image);
        RECT all = {0, 0, 3, 2};
        dc.FillSolidRect(all, kBlue);
        dc.SetPixel(0, 0, kMagenta);
    }
    Surface target(4, 4, kGreen);
    // The 3 by 2 image covers x 1 to 3 and y 1 to 2, so (0,0) and (1,3) lie just outside. Its key
    // pixel falls on (1,1).
    TransparentBltBitmap(target.dc, 1, 1, 3, 2, image, 0, 0, kMagenta);
    EXPECT_EQ(target.dc.GetPixel(1, 1), kGreen);
    EXPECT_EQ(target.dc.GetPixel(2, 1), kBlue);
    EXPECT_EQ(target.dc.GetPixel(3, 2), kBlue);
    EXPECT_EQ(target.dc.GetPixel(0, 0), kGreen);
    EXPECT_EQ(target.dc.GetPixel(1, 3), kGreen);
    // Unlike the copy from a context, this one changes its source: the magenta pixel is black
    // afterwards, so the image can't be drawn again with the same key.
    CMemDC check;
    check.SelectObject(image);
    EXPECT_EQ(check.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(check.GetPixel(1, 0), kBlue);
}

TEST(DrawingUtilities, MaskedCopyTakesTheSourceUnderBlackMaskPixels)
{
    Surface source(4, 4, kBlue);
    CBitmap maskBitmap;
    ASSERT_TRUE(maskBitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    CMemDC mask;
    mask.SelectObject(maskBitmap);
    RECT all = {0, 0, 4, 4};
    mask.FillRect(all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    mask.SetPixel(1, 1, RGB(0, 0, 0));
    mask.SetPixel(2, 1, RGB(0, 0, 0));
    Surface target(4, 4, kGreen);
    // The source offset applies to the mask as well: its black pixels (1,1) and (2,1) let blue
    // through at target (0,0) and (1,0), and the white ones keep the green.
    TransparentBltWithMask(target.dc, 0, 0, 2, 2, source.dc, mask, 1, 1, kRed);
    EXPECT_EQ(target.dc.GetPixel(0, 0), kBlue);
    EXPECT_EQ(target.dc.GetPixel(1, 0), kBlue);
    EXPECT_EQ(target.dc.GetPixel(0, 1), kGreen);
    EXPECT_EQ(target.dc.GetPixel(1, 1), kGreen);
    EXPECT_EQ(target.dc.GetPixel(2, 2), kGreen);
}

TEST(DrawingUtilities, TilesAreAnchoredAtTheOriginAndClipped)
{
    CBitmap tile;
    ASSERT_TRUE(tile.CreateDibSection(10, 10));
    {
        CMemDC dc;
        dc.SelectObject(tile);
        // Each tile pixel has its own colour, so a shift by even one pixel shows.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                dc.SetPixel(x, y, RGB(x * 20, y * 20, 7));
    }
    Surface target(40, 40, kGreen);
    RECT rect = {5, 7, 27, 31};
    TileBitmap(target.dc, rect, tile, kRed);
    for (int y = 0; y < 40; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            bool inside = x >= 5 && x < 27 && y >= 7 && y < 31;
            // The pattern counts from the target's origin, not the rectangle's corner: the first
            // pixel painted, (5,7), shows tile pixel (5,7), and (12,9) shows (2,9).
            COLORREF expected = inside ? RGB((x % 10) * 20, (y % 10) * 20, 7) : kGreen;
            // ASSERT stops at the first wrong pixel; a shifted pattern would otherwise report
            // hundreds.
            ASSERT_EQ(target.dc.GetPixel(x, y), expected) << x << "," << y;
        }
    }
    RECT plain = {0, 0, 3, 3};
    // Without a bitmap the rectangle is filled with the given colour.
    TileBitmap(target.dc, plain, nullptr, kRed);
    EXPECT_EQ(target.dc.GetPixel(2, 2), kRed);
    EXPECT_EQ(target.dc.GetPixel(3, 3), kGreen);
}

TEST(DrawingUtilities, LineAndTextSize)
{
    Surface target(10, 4, kGreen);
    // The line runs from x 2 up to but not including 6, on row 1.
    DrawHLine(target.dc, kRed, 2, 6, 1);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(target.dc.GetPixel(x, 1), x >= 2 && x < 6 ? kRed : kGreen) << x;
    EXPECT_EQ(target.dc.GetPixel(3, 0), kGreen);

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(150, "Arial"));
    // GetTextSize() has to put the previous font back. The reference size is then measured by
    // hand, and the old font is restored there too, so that the new one isn't still selected when
    // it is destroyed.
    HGDIOBJ before = ::GetCurrentObject(target.dc, OBJ_FONT);
    SIZE size;
    GetTextSize(size, target.dc, font, "WWW");
    EXPECT_EQ(::GetCurrentObject(target.dc, OBJ_FONT), before);
    SIZE expected = {};
    ::SelectObject(target.dc, font);
    ::GetTextExtentPoint32A(target.dc, "WWW", 3, &expected);
    ::SelectObject(target.dc, before);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    EXPECT_GT(size.cx, 0);
}

// The machine-wide file of the test prefix, removed before and after each case.
class MachineIdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ini = GetMachineIniPath();
        ASSERT_FALSE(m_ini.empty());
        ::DeleteFileA(m_ini.c_str());
    }
    void TearDown() override { ::DeleteFileA(m_ini.c_str()); }
    // A missing file or key gives an empty string, which the cases read as "nothing stored".
    std::string Stored() const
    {
        char value[64] = {};
        ::GetPrivateProfileStringA("SYSTEM", "UniqueID", "", value, sizeof(value), m_ini.c_str());
        return value;
    }
    std::string m_ini;
};

// With no addresses the identity can't be derived again, so the second call has to return the
// stored one. Only its form can be checked: 30 lowercase hex digits.
TEST_F(MachineIdTest, WithoutAddressesANewIdentityIsStoredAndKept)
{
    unsigned char none[kAdapterBufferSize] = {};
    char first[kMachineIdSize];
    MachineIdFromAddresses(none, 0, first);
    EXPECT_EQ(std::strlen(first), 30u);
    EXPECT_EQ(std::string(first).find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Stored(), first);
    char second[kMachineIdSize];
    MachineIdFromAddresses(none, 0, second);
    EXPECT_STREQ(second, first);
}

TEST_F(MachineIdTest, StoredIdentityIsTrimmedAndLobbyPathRead)
{
    // Reading a profile string drops the enclosing quotes but keeps the blanks inside them, so the
    // trimming is left to the code under test.
    ASSERT_TRUE(::WritePrivateProfileStringA("SYSTEM", "UniqueID", "\"  abc  \"", m_ini.c_str()));
    ASSERT_TRUE(
        ::WritePrivateProfileStringA("SYSTEM", "ExePath", "C:\\hall\\hall.exe", m_ini.c_str()));
    unsigned char none[kAdapterBufferSize] = {};
    char id[kMachineIdSize];
    // A count of -1 is handled like 0: the stored identity is used.
    MachineIdFromAddresses(none, -1, id);
    EXPECT_STREQ(id, "abc");
    EXPECT_EQ(GetHallExePath(), "C:\\hall\\hall.exe");
}

// Two addresses are 12 bytes, or 24 digits; the zeros behind them in the buffer supply the other
// 7. The 31st digit is the upper half of the 16th byte.
TEST_F(MachineIdTest, AddressesGiveTheFirst31HexDigits)
{
    unsigned char addresses[kAdapterBufferSize] = {};
    const unsigned char first[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    const unsigned char second[6] = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5};
    std::memcpy(addresses, first, 6);
    std::memcpy(addresses + 6, second, 6);
    char id[kMachineIdSize];
    MachineIdFromAddresses(addresses, 2, id);
    EXPECT_STREQ(id, "001a2b3c4d5ef0e1d2c3b4a50000000");
    EXPECT_EQ(GetHallExePath(), "");
    EXPECT_EQ(Stored(), ""); // nothing written
}

TEST_F(MachineIdTest, AdapterAddressesStayInsideTheBuffer)
{
    // The eight extra bytes are guards: the function is told the smaller size, and the 0xCC behind
    // it must survive.
    unsigned char buffer[kAdapterBufferSize + 8];
    std::memset(buffer, 0xCC, sizeof(buffer));
    int count = GetAdapterAddresses(buffer, kAdapterBufferSize);
    // The count depends on the machine, so only its lower bound is checked; -1 is accepted.
    ASSERT_GE(count, -1);
    for (size_t i = kAdapterBufferSize; i < sizeof(buffer); ++i)
        EXPECT_EQ(buffer[i], 0xCC);
    if (count > 0)
    {
        // Room for one address and a byte: one at most, nothing written past the room.
        std::memset(buffer, 0xCC, sizeof(buffer));
        EXPECT_LE(GetAdapterAddresses(buffer, 7), 1);
        for (size_t i = 7; i < sizeof(buffer); ++i)
            EXPECT_EQ(buffer[i], 0xCC);
    }
    std::memset(buffer, 0xCC, sizeof(buffer));
    // With no room at all, not even the first byte may change.
    EXPECT_LE(GetAdapterAddresses(buffer, 0), 0);
    EXPECT_EQ(buffer[0], 0xCC);
    char id[kMachineIdSize];
    // The source of the identity depends on the machine too, so only its length is checked: 30
    // digits for a new stored one, 31 from addresses.
    GetMachineId(id);
    EXPECT_GT(std::strlen(id), 0u);
    EXPECT_LE(std::strlen(id), 31u);
}

TEST(SystemUtilities, MissingSoundResourceIsNotPlayed)
{
    // A sound that isn't among the resources must be reported as false by both variants.
    EXPECT_FALSE(PlayResourceSound(2999));
    EXPECT_FALSE(PlayResourceSoundEx(2999, SND_ASYNC));
}
} // namespace
