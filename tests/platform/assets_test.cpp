// The generated assets as the programs find them: the program's own resources, the skins in
// its folder of the installation tree through the skin library and minizip, the lobby's face
// pictures and portraits, sized as the catalogue says; and a picture of them
// (build/screenshots/assets-<edition>.png).
#include "platform/classlib/user_objects.h"
#include "platform/skinlib/pelskin.h"
#include "tests/platform/asset_catalogue.h"
#include "tests/platform/bitmap_probe.h"
#include "tests/platform/test_canvas.h"

#include <minizip/unzip.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
#if defined(EDITION_TAZU)
const char kEdition[] = "tazu";
const char kProgramFolder[] = "Tazu";
#else
const char kEdition[] = "vomb";
const char kProgramFolder[] = "vomb";
#endif

// Read once, at the first call, and shared by all tests. An unreadable file gives an empty list,
// over which the loops below would check nothing; the comparison of places in the first test fails
// in that case.
const std::vector<CatalogueItem>& Catalogue()
{
    static const std::vector<CatalogueItem> items = ReadCatalogue(ASSET_CATALOGUE, kEdition);
    return items;
}

// A missing file, section or key gives an empty string, so the tests take empty to mean absent.
// Values are cut at 511 characters.
std::string ProfileString(const std::string& file, const char* section, const char* key)
{
    char text[512] = {};
    ::GetPrivateProfileStringA(section, key, "", text, sizeof(text), file.c_str());
    return text;
}

TEST(Assets, CatalogueListsEveryPlace)
{
    std::set<std::string> places;
    for (const CatalogueItem& item : Catalogue())
        places.insert(item.place);
    // Comparing whole sets fails on an unexpected place as well as on a missing one.
    EXPECT_EQ(places,
              (std::set<std::string>{"cardres", "face", "portrait", "program", "skin", "zip"}));
}

TEST(Assets, ProgramBitmapsAndIconsAtTheirSizes)
{
    // The null name means the running executable, so the program's resources have to be linked
    // into this test. Their keys must be numbers, since std::stoi throws on a name.
    HMODULE self = ::GetModuleHandleA(nullptr);
    for (const CatalogueItem& item : ItemsOf(Catalogue(), "program", "bitmap"))
    {
        CBitmap bitmap;
        bitmap.LoadBitmap(std::stoi(item.key), self);
        SIZE size = BitmapSize(bitmap);
        EXPECT_EQ(size.cx, item.width) << item.key;
        EXPECT_EQ(size.cy, item.height) << item.key;
    }
    for (const CatalogueItem& item : ItemsOf(Catalogue(), "program", "icon"))
    {
        // Zero sizes without LR_DEFAULTSIZE load the icon at the size stored in the resource.
        // LoadIcon would scale it to the system's icon size and hide a wrong one.
        HICON icon = static_cast<HICON>(::LoadImageA(self, MAKEINTRESOURCEA(std::stoi(item.key)),
                                                     IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << item.key;
        SIZE size = IconSize(icon);
        EXPECT_EQ(size.cx, item.width) << item.key;
        EXPECT_EQ(size.cy, item.height) << item.key;
    }
}

TEST(Assets, EverySoundIsADistinctShortWave)
{
    HMODULE self = ::GetModuleHandleA(nullptr);
    std::vector<CatalogueItem> sounds = ItemsOf(Catalogue(), "program", "sound");
    // The fixed count also keeps the loop from passing on an empty list.
    EXPECT_EQ(sounds.size(), 37u + 18u);
    std::set<std::string> seen;
    for (const CatalogueItem& item : sounds)
    {
        // The type as the programs name it; resource type names do not depend on case.
        HRSRC found = ::FindResourceA(self, MAKEINTRESOURCEA(std::stoi(item.key)), "sound");
        ASSERT_NE(found, nullptr) << item.key;
        DWORD size = ::SizeofResource(self, found);
        // The pointer refers to the module's own image and is not freed. The data carries no
        // terminator, so its length comes from SizeofResource.
        const char* data = static_cast<const char*>(::LockResource(::LoadResource(self, found)));
        ASSERT_NE(data, nullptr) << item.key;
        // A plain wave header takes 44 bytes; anything longer has room for samples.
        ASSERT_GT(size, 44u) << item.key;
        EXPECT_EQ(std::memcmp(data, "RIFF", 4), 0) << item.key;
        // Bytes 4 to 7 hold the RIFF length, which varies, so the comparison resumes at 8.
        EXPECT_EQ(std::memcmp(data + 8, "WAVEfmt ", 8), 0) << item.key;
        // 22050 samples of two bytes make 44100 bytes, one second of sound.
        EXPECT_LT(size, 22050u * 2u) << item.key << " plays longer than a second";
        // The whole resource is the set's key, built with its length so that zero bytes count.
        // insert reports false when an identical sound is already there.
        EXPECT_TRUE(seen.insert(std::string(data, size)).second)
            << item.key << " sounds like another";
    }
}

// The parameter is the name of a skin folder. TearDown removes the skin even when an ASSERT leaves
// the test early, so no skin stays loaded for the next test.
class SkinFolders : public ::testing::TestWithParam<const char*>
{
protected:
    void TearDown() override { skinppRemoveSkin(); }
    std::string Folder() const
    {
        return InstallPath(std::string(kProgramFolder) + "/skins/" + GetParam());
    }
};

TEST_P(SkinFolders, EveryBitmapAndIconThroughTheSkinLibrary)
{
    std::string ini = Folder() + "\\skin.ini";
    ASSERT_TRUE(skinppLoadSkin(ini.c_str(), 1)) << ini;
    EXPECT_FALSE(ProfileString(ini, "SKIN", "Name").empty());
    for (const CatalogueItem& item : ItemsOf(Catalogue(), "skin", "bitmap"))
    {
        HBITMAP bitmap = skinppGetBitmapRes(item.key.c_str());
        // Stops here on a missing bitmap, before its size is asked for.
        ASSERT_NE(bitmap, nullptr) << item.key;
        SIZE size = BitmapSize(bitmap);
        EXPECT_EQ(size.cx, item.width) << item.key;
        EXPECT_EQ(size.cy, item.height) << item.key;
    }
    for (const CatalogueItem& item : ItemsOf(Catalogue(), "skin", "icon"))
    {
        CIcon icon(skinppGetSkinIcon(item.key.c_str()));
        ASSERT_NE(icon, nullptr) << item.key;
        SIZE size = IconSize(icon);
        EXPECT_EQ(size.cx, item.width) << item.key;
        EXPECT_EQ(size.cy, item.height) << item.key;
    }
    // The wait dialog reads its picture and colours itself.
    std::string dialog = ProfileString(ini, "BitmapResource", "CommDlgBK");
    // The ini names the picture relative to the skin's folder, so the folder goes in front.
    EXPECT_NE(LoadFile(Folder() + "\\" + dialog), nullptr);
    for (const char* key : {"TableColor", "WaitBarfg", "WaitBarbg"})
        EXPECT_FALSE(ProfileString(ini, "CommColors", key).empty()) << key;
}

TEST_P(SkinFolders, PxArchiveHoldsTheFiveBitmaps)
{
    std::string archive = Folder() + "\\px.zip";
    unzFile zip = unzOpen(archive.c_str());
    ASSERT_NE(zip, nullptr) << archive;
    for (const CatalogueItem& item : ItemsOf(Catalogue(), "zip", "bitmap"))
    {
        // Found without regard to case, as the card board asks for them.
        std::string upper = item.key;
        for (char& c : upper)
            c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
        // The 2 asks minizip to ignore case. With the name in upper case, a case-sensitive lookup
        // would miss any entry stored with small letters.
        ASSERT_EQ(unzLocateFile(zip, upper.c_str(), 2), UNZ_OK) << item.key;
        unz_file_info info = {};
        // Only the sizes are wanted, so the buffers for name, extra field and comment are null.
        ASSERT_EQ(unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
        // This minizip has no decryption and refuses any password, the empty one too: the
        // archive's entries are stored without one.
        ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        std::vector<unsigned char> data(info.uncompressed_size);
        // The buffer has the entry's full uncompressed size, so one read should take it all. A
        // shorter count or a negative error code fails the comparison below.
        int read = unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
        unzCloseCurrentFile(zip);
        ASSERT_EQ(read, static_cast<int>(data.size())) << item.key;
        // 14 bytes of file header and 40 of info header come before the pixels; with more than 54
        // bytes the reads below stay inside the data.
        ASSERT_GT(data.size(), 54u);
        EXPECT_EQ(data[0], 'B');
        EXPECT_EQ(data[1], 'M');
        int width = 0, height = 0;
        short bits = 0;
        // Width, height and bit count lie at 4, 8 and 14 in the info header, which starts at 14:
        // hence 18, 22 and 28. They are copied out because these offsets need not be aligned for
        // an int.
        std::memcpy(&width, &data[18], 4);
        std::memcpy(&height, &data[22], 4);
        std::memcpy(&bits, &data[28], 2);
        EXPECT_EQ(width, item.width) << item.key;
        // A bitmap stored from the top row down has a negative height.
        EXPECT_EQ(height < 0 ? -height : height, item.height) << item.key;
        EXPECT_EQ(bits, 24) << item.key;
    }
    unzClose(zip);
}

// Runs both parameterised tests once for each folder, four runs in all.
INSTANTIATE_TEST_SUITE_P(BothSkins, SkinFolders, ::testing::Values("skin1", "skin2"));

TEST(Assets, SkinsHaveNamesOfTheirOwn)
{
    std::string folder = InstallPath(std::string(kProgramFolder) + "/skins/");
    // Two missing names would both be empty and therefore equal, so this also fails when neither
    // skin has one.
    EXPECT_NE(ProfileString(folder + "skin1\\skin.ini", "SKIN", "Name"),
              ProfileString(folder + "skin2\\skin.ini", "SKIN", "Name"));
}

TEST(Assets, FacesWithRemarksAndPortraits)
{
    std::string faces = InstallPath("lobby/Share/Image/face/");
    // Collects the remarks of all faces, so that one used twice fails at the second face.
    std::set<std::string> remarks;
    for (const CatalogueItem& item : ItemsOf(Catalogue(), "face", "bitmap"))
    {
        CBitmap face = LoadFile(faces + item.key + ".bmp");
        SIZE size = BitmapSize(face);
        EXPECT_EQ(size.cx, item.width) << item.key;
        EXPECT_EQ(size.cy, item.height) << item.key;
        std::string remark = ProfileString(faces + "face.ini", "Remark", item.key.c_str());
        EXPECT_FALSE(remark.empty()) << item.key;
        EXPECT_TRUE(remarks.insert(remark).second) << item.key;
    }
    std::string portraits = InstallPath("lobby/Share/Image/portrait/");
    for (const CatalogueItem& item : ItemsOf(Catalogue(), "portrait", "bitmap"))
    {
        CBitmap portrait = LoadFile(portraits + item.key + "_0.bmp");
        SIZE size = BitmapSize(portrait);
        EXPECT_EQ(size.cx, item.width) << item.key;
        EXPECT_EQ(size.cy, item.height) << item.key;
        std::vector<std::uint32_t> pixels = BitmapPixels(portrait);
        ASSERT_FALSE(pixels.empty());
        // The image lists take 0x808000 as transparent: the corners are the background.
        EXPECT_EQ(pixels[0], 0x008080u) << item.key;
    }
}

TEST(Assets, MachineWideValuesNameTheLobbyFolder)
{
    std::string exePath = ProfileString(InstallPath("wemt.ini"), "SYSTEM", "ExePath");
    std::string lobby = InstallPath("lobby\\");
    // The path must go on after the folder, which also keeps the substr below from comparing a
    // shorter string.
    ASSERT_GT(exePath.size(), lobby.size());
    EXPECT_EQ(exePath.substr(0, lobby.size()), lobby);
    // No further backslash may follow: a file directly in the lobby folder passes, one in a
    // subfolder does not.
    EXPECT_EQ(exePath.find('\\', lobby.size()), std::string::npos);
}
// Draws the assets onto one sheet for a person to look at; the test itself checks only that the
// skins load and the picture is saved. Each skin takes a band of 390 pixels, from y = 10 and y =
// 400, and the programs' marks, faces and portraits share the strip from 790 down.
TEST(Assets, SkinsMarksFacesAndPortraits)
{
    const int width = 1100;
    const int height = 1010;
    Canvas canvas(width, height);
    int y = 10;
    for (const char* skin : {"skin1", "skin2"})
    {
        std::string folder = InstallPath(std::string(kProgramFolder) + "/skins/" + skin + "/");
        ASSERT_TRUE(skinppLoadSkin((folder + "skin.ini").c_str(), 1));
        // The cloth fills the band first, because everything after it is drawn on top.
        canvas.Tile(skinppGetBitmapRes("TableCloth"), RECT{0, y, width, y + 380});
        canvas.DrawPlain(10, y + 10, skinppGetBitmapRes("tablecenter"));
        canvas.DrawPlain(260, y + 10, skinppGetBitmapRes("CommDlgBK"));
        canvas.Tile(skinppGetBitmapRes("OperateBK"), RECT{590, y + 10, 790, y + 74});
        canvas.DrawKeyed(785, y + 10, skinppGetBitmapRes("CornerRightTop"), RGB(255, 0, 255));
        canvas.Tile(skinppGetBitmapRes("SplitterVerBK"), RECT{800, y + 10, 808, y + 190});
        canvas.Tile(skinppGetBitmapRes("SplitterHorBK"), RECT{820, y + 10, 1090, y + 16});
        int x = 260;
        int row = y + 94;
        for (const char* name :
             {"waitjg", "waithg", "waitbdbs", "waitfg", "wait", "wait2", "waitming"})
        {
            canvas.DrawKeyed(x, row, skinppGetBitmapRes(name), RGB(255, 255, 255));
            x += 205;
            // Pictures stand 205 apart and the row breaks when 200 more pixels would not fit: four
            // at 260, 465, 670 and 875, then three in the next row.
            if (x + 200 > width)
            {
                x = 260;
                row += 60;
            }
        }
        x = 10;
        row = y + 250;
        for (const char* name : {"daguo", "xiaoguo", "zuoche", "dapiro"})
        {
            HBITMAP effect = skinppGetBitmapRes(name);
            // A skin may lack an effect picture. It is passed over without a gap, since x moves on
            // only after a drawing.
            if (effect == nullptr)
                continue;
            canvas.DrawKeyed(x, row, effect, RGB(82, 112, 88));
            x += BitmapSize(effect).cx + 10;
        }
        canvas.DrawKeyed(x, row, skinppGetBitmapRes("pangguan"), RGB(0, 0, 0));
        // Eight icons 34 apart run from 820 to 1058, so they fit in one row.
        x = 820;
        for (const char* icon : {"arrow_left.ico", "arrow_right.ico", "count.ico", "Count1.ico",
                                 "Count2.ico", "Count3.ico", "bomb.ico", "skin.ico"})
        {
            CIcon handle(skinppGetSkinIcon(icon));
            ::DrawIconEx(canvas.dc(), x, y + 30, handle, 0, 0, 0, nullptr, DI_NORMAL);
            x += 34;
            if (x > width - 34)
                x = 820;
        }
        // Comes after the last use of this skin's bitmaps and before the next skin is loaded, so
        // each band asks one skin only.
        skinppRemoveSkin();
        y += 390;
    }

    // The programs' own marks and the lobby's faces and portraits on white.
    ::PatBlt(canvas.dc(), 0, y, width, height - y, WHITENESS);
    HMODULE self = ::GetModuleHandleA(nullptr);
    int x = 10;
    for (int id : {160, 162, 271, 272, 274, 287, 290})
    {
        CBitmap bitmap;
        bitmap.LoadBitmap(id, self);
        canvas.DrawPlain(x, y, bitmap);
        x += BitmapSize(bitmap).cx + 8;
    }
    for (int id : {128, 151, 152})
    {
        // LoadIcon returns a shared handle, which must not be destroyed.
        HICON icon = ::LoadIconA(self, MAKEINTRESOURCEA(id));
        ::DrawIconEx(canvas.dc(), x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
        x += 36;
    }
    y += 165;
    std::string faces = InstallPath("lobby/Share/Image/face/");
    // Thirty faces 24 apart end at x = 706; the sixteen portraits below, 36 apart, end at 550.
    for (int n = 1; n <= 30; ++n)
    {
        CBitmap face = LoadFile(faces + std::to_string(n) + ".bmp");
        canvas.DrawPlain(10 + (n - 1) * 24, y, face);
    }
    std::string portraits = InstallPath("lobby/Share/Image/portrait/");
    for (int n = 0; n < 16; ++n)
    {
        CBitmap portrait = LoadFile(portraits + std::to_string(n) + "_0.bmp");
        canvas.DrawPlain(10 + n * 36, y + 30, portrait);
    }
    // The edition is part of the name, so the two builds do not overwrite each other's picture.
    EXPECT_TRUE(canvas.Save(std::string("assets-") + kEdition + ".png"));
}
} // namespace
