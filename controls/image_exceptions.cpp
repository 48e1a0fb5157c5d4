/*
 * Builds the messages of the image exceptions: names and texts are cut into fixed arrays when an
 * exception is made, and a file message is formatted only when asked for.
 */
#include "controls/image_exceptions.h"

#include <cstdio>
#include <cstring>

namespace
{
char s_fileErrorText[512];

void CopyCut(char* destination, const char* source, int maxChars)
{
    // strnlen stops at maxChars, so a longer source is cut there, and null gives an empty string.
    // The destination needs maxChars + 1 bytes.
    const size_t length = source == nullptr ? 0 : strnlen(source, static_cast<size_t>(maxChars));
    if (length > 0)
        std::memcpy(destination, source, length);
    destination[length] = '\0';
}
} // namespace

const char* BQXException::ErrorText() const
{
    return "发生严重错误";
}

BQXSimpleException::BQXSimpleException(const char* text)
{
    CopyCut(m_text, text, kMaxText);
}

BQXFileException::BQXFileException(const char* fileName, int kind) : m_kind(kind)
{
    CopyCut(m_fileName, fileName, kMaxName);
}

const char* BQXFileException::ErrorText() const
{
    const char* format = nullptr;
    switch (m_kind)
    {
    case kGeneral:
        format = "使用文件 %s 时发生错误";
        break;
    case kOpen:
        format = "打开文件 %s 失败";
        break;
    case kWrite:
        format = "写文件 %s 失败";
        break;
    case kFormat:
        format = "文件 %s 格式无效";
        break;
    default:
        return s_fileErrorText;
    }
    std::snprintf(s_fileErrorText, sizeof s_fileErrorText, format, m_fileName);
    return s_fileErrorText;
}
