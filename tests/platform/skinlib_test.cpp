/*
 * Tests the skin library with a small skin written to disk for each test. SetUp builds bitmaps, an
 * icon and two ini files byte by byte or as text, so the expected colours are known exactly. The
 * tests then load, change and remove skins, and read single pixels or send messages to real
 * windows to see the effect. The skinpp calls share one current skin, so their order within a test
 * matters, and TearDown removes the skin for the next test.
 */
#include "platform/skinlib/pelskin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Low byte first, as bitmap and icon files need it: 0x1234 is written as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Header of a bottom-up 32-bit DIB; heightFactor 2 for icons (colour and mask).
void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int heightFactor)
{
    // The header's own size: three 4-byte fields, two 2-byte ones and the six zero fields of the
    // loop make 40 bytes. The first of those zeros means uncompressed pixels.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height * heightFactor));
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Binary mode, since text mode would put an extra byte before each byte of value 10.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A solid 4 x 3 bitmap file of the colour (r, g, b).
void WriteBitmap(const std::string& path, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> out = {'B', 'M'};
    // The file size: 14 + 40 + 48 bytes of pixels is 102. The pixels begin at offset 54, written
    // two lines down.
    Put32(out, 14 + 40 + 4 * 3 * 4);
    Put32(out, 0);
    Put32(out, 14 + 40);
    PutInfoHeader(out, 4, 3, 1);
    // Pixels are stored blue first. A row of four takes 16 bytes, already a multiple of 4, so it
    // needs no padding.
    for (int i = 0; i < 12; ++i)
        out.insert(out.end(), {b, g, r, 0});
    WriteFile(path, out);
}

// One opaque red 16 x 16 image. The header states twice the height because the mask follows the
// colours.
void WriteIcon(const std::string& path)
{
    std::vector<uint8_t> image;
    PutInfoHeader(image, 16, 16, 2);
    for (int i = 0; i < 256; ++i)
        image.insert(image.end(), {0, 0, 255, 255});
    // The mask has one bit per pixel: 16 bits a row, padded to 4 bytes, for 16 rows. All zero
    // hides no pixel.
    image.insert(image.end(), 16 * 4, 0);
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    out.insert(out.end(), {16, 16, 0, 0});
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<uint32_t>(image.size()));
    // The image's offset: 6 bytes of file header and one directory entry of 16.
    Put32(out, 22);
    out.insert(out.end(), image.begin(), image.end());
    WriteFile(path, out);
}

class SkinLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_folder =
            std::string(temp) + "pelskin_test_" + std::to_string(::GetCurrentProcessId()) + "\\";
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        WriteBitmap(m_folder + "cloth.bmp", 10, 200, 30);
        WriteBitmap(m_folder + "other.bmp", 1, 2, 3);
        WriteIcon(m_folder + "count.ico");
        m_ini = m_folder + "skin.ini";
        std::ofstream ini(m_ini);
        // The blanks around cloth.bmp must be trimmed for the file to be found, and Missing names
        // a file that is not written.
        ini << "[SKIN]\nName=test\n[BitmapResource]\nTableCloth= cloth.bmp \nMissing=nothing.bmp\n"
               "[SkinColors]\nColor2=1 2 3\nColor15=200 100 50\n";
        // Closed here, so the text is on disk before a test loads it.
        ini.close();
        std::ofstream second(m_folder + "second.ini");
        second << "[BitmapResource]\nTableCloth=other.bmp\n";
    }
    void TearDown() override
    {
        // Comes first, so the skin is dropped before its files are deleted.
        skinppRemoveSkin();
        for (const char* name : {"cloth.bmp", "other.bmp", "count.ico", "skin.ini", "second.ini"})
            ::DeleteFileA((m_folder + name).c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }
    std::string m_folder;
    std::string m_ini;
};

// Puts the old object back before deleting the context, because a bitmap can be selected into only
// one context at a time and the caller goes on using it.
COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    COLORREF colour = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return colour;
}

TEST_F(SkinLibTest, BitmapsColoursAndIconsComeFromTheCurrentSkin)
{
    EXPECT_EQ(skinppGetBitmapRes("TableCloth"), nullptr); // no skin yet
    ASSERT_TRUE(skinppLoadSkin(m_ini.c_str(), 1));
    HBITMAP cloth = skinppGetBitmapRes("TableCloth");
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(skinppGetBitmapRes("tablecloth"), cloth); // same object, kept by the library
    EXPECT_EQ(PixelOf(cloth, 2, 1), RGB(10, 200, 30));
    // Missing has an entry but no file, Unknown has no entry at all; both give null.
    EXPECT_EQ(skinppGetBitmapRes("Missing"), nullptr);
    EXPECT_EQ(skinppGetBitmapRes("Unknown"), nullptr);
    EXPECT_EQ(skinppGetSkinColor(2), RGB(1, 2, 3));
    // An index without an entry in the ini falls back to the system colour of the same number.
    EXPECT_EQ(skinppGetSkinColor(5), ::GetSysColor(5));

    // Icons are copies: destroying one leaves the next one good.
    HICON first = skinppGetSkinIcon("count.ico");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(::DestroyIcon(first));
    HICON second = skinppGetSkinIcon("COUNT.ico");
    ASSERT_NE(second, nullptr);
    ICONINFO info = {};
    // Creates two new bitmaps that belong to the caller, hence the two deletions that follow.
    EXPECT_TRUE(::GetIconInfo(second, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    EXPECT_TRUE(::DestroyIcon(second));
    EXPECT_EQ(skinppGetSkinIcon("absent.ico"), nullptr);

    ASSERT_TRUE(skinppChangeSkin((m_folder + "second.ini").c_str(), 1));
    // The same key now leads to other.bmp, so the colour shows that the new skin replaced the old
    // one.
    EXPECT_EQ(PixelOf(skinppGetBitmapRes("TableCloth"), 0, 0), RGB(1, 2, 3));
    EXPECT_FALSE(skinppLoadSkin((m_folder + "none.ini").c_str(), 1));
    skinppRemoveSkin();
    EXPECT_EQ(skinppGetBitmapRes("TableCloth"), nullptr);
}

class SkinMenuWindow
{
public:
    // Static, as a window procedure has no object, so what it records is static too. The record is
    // copied because the pointer belongs to the sender.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kSkinMenuMessage)
        {
            s_record = *reinterpret_cast<const SkinMenuRecord*>(lParam);
            ++s_calls;
            return 1;
        }
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    static SkinMenuRecord s_record;
    static int s_calls;
};
SkinMenuRecord SkinMenuWindow::s_record = {};
int SkinMenuWindow::s_calls = 0;

TEST_F(SkinLibTest, SystemMenuAsksTheMainWindowForTheSkinMenu)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &SkinMenuWindow::Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "SkinMenuTest";
    ::RegisterClassA(&wc);
    HWND main = ::CreateWindowExA(0, "SkinMenuTest", "m", WS_OVERLAPPEDWINDOW, 100, 50, 300, 200,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(skinppAttachSkin(main, 128));
    // FALSE asks for the window's own copy of the system menu, the one that holds the added item.
    HMENU system = ::GetSystemMenu(main, FALSE);
    char text[64] = {};
    ::GetMenuStringA(system, kSkinMenuCommand, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "皮肤...");
    ::SendMessageA(main, WM_SYSCOMMAND, kSkinMenuCommand, 0);
    // The command sent to the system menu must come back to the window once, as a
    // kSkinMenuMessage.
    EXPECT_EQ(SkinMenuWindow::s_calls, 1);
    RECT window = {};
    ::GetWindowRect(main, &window);
    EXPECT_EQ(SkinMenuWindow::s_record.left, window.left);
    EXPECT_EQ(SkinMenuWindow::s_record.top, window.top);
    EXPECT_EQ(SkinMenuWindow::s_record.right, window.right);
    EXPECT_GT(SkinMenuWindow::s_record.topOffset, 0);

    // A dialog made now is under the skin unless it erases its own background.
    ASSERT_TRUE(skinppLoadSkin(m_ini.c_str(), 1));
    // The template needs 4-byte alignment. DLGTEMPLATE fills the first 9 words; the zero words
    // after it mean no menu, the default class and no title.
    alignas(4) WORD templ[16] = {};
    DLGTEMPLATE* dialogTemplate = reinterpret_cast<DLGTEMPLATE*>(templ);
    dialogTemplate->style = WS_POPUP;
    dialogTemplate->cx = 40;
    dialogTemplate->cy = 30;
    HWND dialog = ::CreateDialogIndirectParamA(nullptr, dialogTemplate, main, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // A new memory context holds a single monochrome pixel, so colours can be read back only with
    // a 32-bit bitmap selected.
    HBITMAP bitmap = ::CreateBitmap(100, 100, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageA(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // The Color15 of skin.ini; 15 is also the number of COLOR_3DFACE, which the dialog shows once
    // it erases for itself.
    EXPECT_EQ(::GetPixel(dc, 3, 3), RGB(200, 100, 50));
    ASSERT_TRUE(skinppSetDialogEraseBkgnd(dialog, TRUE));
    ::SendMessageA(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(::GetPixel(dc, 3, 3), ::GetSysColor(COLOR_3DFACE));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::DestroyWindow(dialog);
    ::DestroyWindow(main);
}

TEST_F(SkinLibTest, PreparedControlsDrawTheRememberedBackground)
{
    HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    HWND control = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 30, parent,
                                     nullptr, nullptr, nullptr);
    ASSERT_TRUE(skinppPrepareControl(control, 0));
    HDC background = ::CreateCompatibleDC(nullptr);
    HBITMAP surface = ::CreateBitmap(100, 100, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(background, surface);
    RECT all = {0, 0, 100, 100};
    HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(background, &all, blue);
    ::SetPixel(background, 12, 25, RGB(255, 0, 0));
    ASSERT_TRUE(skinppSetBackgroundDC(parent, background));
    // The very same handle comes back, so the context must stay alive until skinppBeforeHide makes
    // the library forget it.
    EXPECT_EQ(skinppGetBackgroundDC(parent), background);

    HDC target = ::CreateCompatibleDC(nullptr);
    HBITMAP targetBitmap = ::CreateBitmap(30, 30, 1, 32, nullptr);
    HGDIOBJ oldTarget = ::SelectObject(target, targetBitmap);
    EXPECT_TRUE(::SendMessageA(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0));
    // The control lies at (10, 20) in its parent, so the red pixel at (12, 25) of the background
    // has to land on (2, 5). Drawing without that shift would leave blue here.
    EXPECT_EQ(::GetPixel(target, 2, 5), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(target, 0, 0), RGB(0, 0, 255));

    // Called before the context is deleted below, so no handle to a deleted one stays remembered.
    skinppBeforeHide(parent);
    EXPECT_EQ(skinppGetBackgroundDC(parent), nullptr);
    EXPECT_TRUE(skinppSetDialogEraseBkgnd(parent, TRUE));
    EXPECT_TRUE(skinppGetDialogEraseBkgnd(parent));
    EXPECT_TRUE(skinppSetDialogEraseBkgnd(parent, FALSE));
    EXPECT_FALSE(skinppGetDialogEraseBkgnd(parent));

    ::SelectObject(target, oldTarget);
    ::DeleteObject(targetBitmap);
    ::DeleteDC(target);
    ::SelectObject(background, old);
    ::DeleteObject(surface);
    ::DeleteObject(blue);
    ::DeleteDC(background);
    ::DestroyWindow(parent);
}
} // namespace
