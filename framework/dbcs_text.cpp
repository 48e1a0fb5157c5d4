/*
 * Cuts, copies and compares text that mixes ASCII with two-byte characters, walking from the start
 * because a byte's role depends on the one before it.
 */
#include "framework/dbcs_text.h"

#include <cstring>

bool IsLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

size_t CutLength(const char* text, size_t length, size_t maxBytes)
{
    size_t at = 0;
    while (at < length)
    {
        // A lead byte at the very end has no partner and counts as one byte.
        const size_t step =
            IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < length ? 2 : 1;
        if (at + step > maxBytes)
            break;
        at += step;
    }
    return at;
}

void CopyToField(char* field, size_t fieldSize, const char* text)
{
    if (fieldSize == 0)
        return;
    // Zeroing the whole field supplies the terminator and leaves no old bytes behind the text.
    std::memset(field, 0, fieldSize);
    const size_t n = CutLength(text, std::strlen(text), fieldSize - 1);
    std::memcpy(field, text, n);
}

namespace
{
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool EqualsFoldingAscii(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    size_t i = 0;
    while (i < a.size())
    {
        if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size())
        {
            // A second byte can equal an ASCII letter, so pairs are compared unfolded: 0x81 0x41
            // and 0x81 0x61 differ.
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            i += 2;
            continue;
        }
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
        ++i;
    }
    return true;
}
