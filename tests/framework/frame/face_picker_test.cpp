// The face picker over a folder of its own: which files make faces, the grid, the remarks and
// the face a click sends.
#include "framework/face_picker_wnd.h"
#include "framework/game_chat_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A 20 x 20 24-bit bitmap file of one colour, written byte by byte.
void WriteBitmap(const std::string& path, uint8_t blue, uint8_t green, uint8_t red)
{
    const int side = 20;
    const int row = side * 3; // 60, a multiple of 4
    const uint32_t pixels = static_cast<uint32_t>(row * side);
    const uint32_t size = 54 + pixels;
    std::vector<uint8_t> file(size, 0);
    // Stores the low byte first, the order bitmap headers use, whatever the byte order of the
    // build: put(2, 1254, 4) writes E6 04 00 00.
    auto put = [&](size_t at, uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            file[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, size, 4);
    // The pixels start at 54, after the 14-byte file header and the 40-byte info header. For this
    // picture the file is 54 + 1200 = 1254 bytes long.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, side, 4);
    put(22, side, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, pixels, 4);
    for (uint32_t i = 0; i < pixels; i += 3)
    {
        file[54 + i] = blue;
        file[54 + i + 1] = green;
        file[54 + i + 2] = red;
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

// Stands in for the chat as the picker's owner and keeps the wParam of each face message in
// arrival order, so a test sees both which faces were sent and how many.
class CFaceOwner : public CWnd
{
public:
    std::vector<WPARAM> m_faces;

private:
    LRESULT OnFace(WPARAM wParam, LPARAM)
    {
        m_faces.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP(CFaceOwner)
};
BEGIN_MESSAGE_MAP(CFaceOwner, CWnd)
ON_MESSAGE(WM_GAME_CHAT_SEND_FACE, OnFace)
END_MESSAGE_MAP()

TEST(FacePicker, FilesGridRemarksAndClicks)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // The process id in the folder name keeps runs that overlap from sharing files.
    const std::string dir =
        std::string(temp) + "faces_" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(dir.c_str(), nullptr);
    const char* names[] = {"9.bmp",   "0.bmp",           "smile.bmp", "7_big.bmp",
                           "300.bmp", "99999999999.bmp", "4.bmp"};
    for (const char* name : names)
        WriteBitmap(dir + name, 0, 128, 255);
    ::SetFileAttributesA((dir + "4.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    std::ofstream(dir + "broken.bmp") << "not a bitmap";
    ::WritePrivateProfileStringA("Remark", "9", "微笑", (dir + "face.ini").c_str());

    CFaceOwner owner;
    ASSERT_TRUE(
        owner.CreateEx(0, CWnd::DefaultClassName(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    CFacePickerWnd picker;
    // The folder and the owner are set before CreatePicker, whose face count is checked straight
    // after it returns.
    picker.SetFaceDir(dir.c_str());
    picker.SetOwner(&owner);
    ASSERT_TRUE(picker.CreatePicker(&owner));
    // 9, 7 and 300: not 0, smile, the number too large for a command, the read-only 4.
    ASSERT_EQ(picker.GetFaceCount(), 3);
    int width = 0;
    int height = 0;
    picker.GetPickerSize(width, height);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 24);

    std::vector<int> ids;
    // The numbers are collected and sorted before they are compared, so the test does not depend
    // on the order in which the folder lists its files. The positions are checked by index
    // instead: button i starts at 24 * i.
    for (int i = 0; i < picker.GetFaceCount(); ++i)
    {
        const HWND button = picker.GetButton(i).GetSafeHwnd();
        ids.push_back(::GetDlgCtrlID(button));
        RECT rect;
        ::GetWindowRect(button, &rect);
        ::MapWindowPoints(nullptr, picker.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, 24 * i);
        EXPECT_EQ(rect.right - rect.left, 24);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{7, 9, 300}));

    // A click sends the face's number; a number above 256 sends nothing.
    for (int id : {9, 300, 7})
        ::SendMessageA(picker.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(picker.GetSafeHwnd(), id)));
    EXPECT_EQ(owner.m_faces, (std::vector<WPARAM>{9, 7}));
    // The clicks also leave the picker hidden, though its window still exists and is destroyed
    // below.
    EXPECT_FALSE(picker.IsWindowVisible());

    picker.DestroyWindow();
    owner.DestroyWindow();
    ::SetFileAttributesA((dir + "4.bmp").c_str(), FILE_ATTRIBUTE_NORMAL);
    // DeleteFileA refuses a read-only file, so 4.bmp had to lose that attribute first.
    // RemoveDirectoryA needs an empty folder, so the files go before it.
    for (const char* name : names)
        ::DeleteFileA((dir + name).c_str());
    ::DeleteFileA((dir + "broken.bmp").c_str());
    ::DeleteFileA((dir + "face.ini").c_str());
    ::RemoveDirectoryA(dir.c_str());
}
} // namespace
