/*
 * Checks the pure functions behind the face picker: file names become face numbers, numbers are
 * tested for sending, and a face index becomes a cell.
 */
#include "framework/face_files.h"

#include <gtest/gtest.h>

namespace
{
TEST(FaceFiles, NumbersAreParsedWithARangeCheck)
{
    struct Case
    {
        const char* name;
        int face;
    };
    // Leading digits count and later characters are ignored. 65535 is the largest number kept, and
    // 4294967297, which is 2^32 + 1, must give 0 and not wrap to 1.
    const Case cases[] = {{"12.bmp", 12},
                          {"12abc.bmp", 12},
                          {"7_big.bmp", 7},
                          {"0.bmp", 0},
                          {"smile.bmp", 0},
                          {"300.bmp", 300},
                          {"65535.bmp", 65535},
                          {"65536.bmp", 0},
                          {"99999999999.bmp", 0},
                          {"4294967297.bmp", 0},
                          {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseFaceNumber(c.name), c.face) << c.name;
    EXPECT_TRUE(IsSendableFace(1));
    EXPECT_TRUE(IsSendableFace(256));
    EXPECT_FALSE(IsSendableFace(257));
    EXPECT_FALSE(IsSendableFace(0));
}

TEST(FaceFiles, GridOfTenFacesARow)
{
    int width = 0;
    int height = 0;
    // 23 faces fill three rows of ten, the last one partly, so the height is 3 * 24 = 72.
    FacePickerSize(23, width, height);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 72);
    FacePickerSize(0, width, height);
    EXPECT_EQ(height, 0);
    FacePickerSize(10, width, height);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(FaceCellOf(0).x, 0);
    EXPECT_EQ(FaceCellOf(9).x, 216);
    EXPECT_EQ(FaceCellOf(10).x, 0);
    EXPECT_EQ(FaceCellOf(10).y, 24);
    EXPECT_EQ(FaceCellOf(22).y, 48);
}
} // namespace
