/*
 * Checks the texts, the byte encoding and the copying of the image exceptions. File errors format
 * their text from a file name and a kind, in a buffer they share.
 */
#include "controls/image_exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(ImageExceptions, FileTextsByKind)
{
    struct Case
    {
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {0, "使用文件 a.bmp 时发生错误"},
        {1, "打开文件 a.bmp 失败"},
        {2, "写文件 a.bmp 失败"},
        {3, "文件 a.bmp 格式无效"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(BQXFileException("a.bmp", c.kind).ErrorText(), c.text) << c.kind;
    // An unknown kind leaves the shared buffer as the last text left it.
    EXPECT_STREQ(BQXFileException("b.bmp", 9).ErrorText(), "文件 a.bmp 格式无效");
}

TEST(ImageExceptions, TextsAreCodePage936Bytes)
{
    // 打开文件 in code page 936.
    const std::string text = BQXFileException("x", 1).ErrorText();
    // Eight bytes are four characters of two bytes each; the file name follows them.
    EXPECT_EQ(text.substr(0, 8), "\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE");
    EXPECT_STREQ(BQXException().ErrorText(), "\xB7\xA2\xC9\xFA\xD1\xCF\xD6\xD8\xB4\xED\xCE\xF3");
}

TEST(ImageExceptions, CaughtByTypeAndCopied)
{
    const std::string longName(300, 'n');
    try
    {
        throw BQXFileException(longName.c_str(), 3);
    }
    catch (const BQXException& e)
    {
        // Works because the exception was caught by reference; caught by value it would be sliced
        // to the base type.
        const auto* file = dynamic_cast<const BQXFileException*>(&e);
        ASSERT_NE(file, nullptr);
        const BQXFileException copy = *file;
        // Names are cut to 127 characters, so the 300 passed in do not overflow the copy.
        EXPECT_EQ(std::string(copy.FileName()), longName.substr(0, 127));
        EXPECT_EQ(copy.Kind(), 3);
    }
    const BQXSimpleException simple("创建DC失败!");
    const BQXSimpleException copy = simple;
    EXPECT_STREQ(copy.ErrorText(), "创建DC失败!");
    EXPECT_EQ(std::string(BQXSimpleException(longName.c_str()).ErrorText()).size(), 127u);
}
} // namespace
