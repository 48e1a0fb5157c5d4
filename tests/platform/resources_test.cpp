/*
 * Reads the test program's own resources: a menu text and the version numbers, which must agree
 * with the edition's constants.
 */
#include "editions/edition.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(Resources, SkinMenuTextsAreCodePage936)
{
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131));
    ASSERT_NE(menu, nullptr);
    char text[64] = {};
    ::GetMenuStringA(::GetSubMenu(menu, 0), 20000, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "更多皮肤...");
    // The same text as bytes, four characters of two bytes each and three dots, so the check
    // doesn't depend on how the literal above is encoded.
    EXPECT_STREQ(text, "\xB8\xFC\xB6\xE0\xC6\xA4\xB7\xF4...");
    ::DestroyMenu(menu);
}

TEST(Resources, VersionIsTheEditions)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    DWORD handle = 0;
    DWORD size = ::GetFileVersionInfoSizeA(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(::GetFileVersionInfoA(path, 0, size, data.data()));
    // Will point into data, so it is valid only while that buffer lives.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length));
    EXPECT_EQ(HIWORD(info->dwFileVersionMS), static_cast<WORD>(edition::kMajorVersion));
    EXPECT_EQ(LOWORD(info->dwFileVersionMS), static_cast<WORD>(edition::kMinorVersion));
}
} // namespace
