// The skin's five hand-type pictures from px.zip beside the skin file: all five in order, the
// reading stopped at the first missing entry with the earlier ones kept, nothing without an
// archive, and the pictures of the installation's default skin.
#include "table/skin_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
// The one colour of each test picture (make_px_fixtures.py) as a 5-6-5 pixel.
constexpr std::uint16_t kPictureColours[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0xFFE0};

std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string SkinFile(const char* folder)
{
    return WindowsPath(std::string(PX_FIXTURE_DIR) + "/" + folder + "/skin.ini");
}

using Surfaces = CRgb565Surface[cardpic::kSkinPictureCount];

TEST(SkinPictures, AllFiveAreReadInTheirOrder)
{
    Surfaces surfaces;
    EXPECT_EQ(LoadSkinPictures(SkinFile("full"), surfaces), 5);
    for (int i = 0; i < cardpic::kSkinPictureCount; ++i)
    {
        ASSERT_EQ(surfaces[i].GetWidth(), 3) << i;
        EXPECT_EQ(surfaces[i].GetHeight(), 2) << i;
        EXPECT_EQ(surfaces[i].GetPixel(2, 1), kPictureColours[i]) << i;
    }
}

TEST(SkinPictures, AMissingEntryStopsTheReadingAndKeepsWhatCameBefore)
{
    Surfaces surfaces;
    EXPECT_EQ(LoadSkinPictures(SkinFile("gap"), surfaces), 2);
    EXPECT_EQ(surfaces[0].GetPixel(0, 0), kPictureColours[0]);
    EXPECT_EQ(surfaces[1].GetPixel(0, 0), kPictureColours[1]);
    for (int i = 2; i < cardpic::kSkinPictureCount; ++i)
        EXPECT_EQ(surfaces[i].GetBitmap(), nullptr) << i;
}

TEST(SkinPictures, WithoutAnArchiveNothingIsReadAndEarlierPicturesStay)
{
    Surfaces surfaces;
    ASSERT_EQ(LoadSkinPictures(SkinFile("full"), surfaces), 5);
    EXPECT_EQ(LoadSkinPictures(SkinFile("none"), surfaces), 0);
    EXPECT_EQ(surfaces[4].GetPixel(0, 0), kPictureColours[4]);
    Surfaces empty;
    EXPECT_EQ(LoadSkinPictures("", empty), 0);
    EXPECT_EQ(empty[0].GetBitmap(), nullptr);
}

TEST(SkinPictures, TheDefaultSkinHasAllFive)
{
    Surfaces surfaces;
    EXPECT_EQ(LoadSkinPictures(WindowsPath(std::string(SKIN_DIR) + "/skin.ini"), surfaces), 5);
    for (const CRgb565Surface& surface : surfaces)
        EXPECT_GT(surface.GetWidth(), 0);
}
} // namespace
