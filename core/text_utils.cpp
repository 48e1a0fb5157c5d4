/*
 * Small text helpers that work on caller-owned buffers: an in-place splitter, a hexadecimal
 * appender, a bounded copy and ASCII-only comparisons. They share no state.
 */
#include "core/text_utils.h"

#include <cstring>

int SplitString(char* text, char** parts, int maxParts, char** rest)
{
    if (text == nullptr || parts == nullptr || maxParts < 1)
        return 0;
    int count = 0;
    char* part = text;
    for (;;)
    {
        char* stop = part;
        while (*stop != '\0' && *stop != '|')
            ++stop;
        parts[count++] = part;
        if (*stop == '\0')
        {
            if (rest != nullptr)
                *rest = nullptr;
            return count;
        }
        *stop = '\0';
        // The cut comes before this test, so the last part is terminated too: "a|b|c" with
        // maxParts 2 gives "a" and "b" with rest at "c", while "a|b" returns above with rest null.
        if (count >= maxParts)
        {
            if (rest != nullptr)
                *rest = stop + 1;
            return count;
        }
        part = stop + 1;
    }
}

void BytesToHex(const void* bytes, int count, std::string& text)
{
    static const char kDigits[] = "0123456789abcdef";
    if (bytes == nullptr || count <= 0)
        return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    text.reserve(text.size() + 2 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // High half first: the byte 0x3A becomes "3a".
        text += kDigits[in[i] >> 4];
        text += kDigits[in[i] & 0xF];
    }
}

void CopyString(char* destination, const char* source, int count)
{
    if (destination == nullptr || source == nullptr)
        return;
    if (count == -1)
        std::strcpy(destination, source);
    else if (count >= 0)
        std::strncpy(destination, source, static_cast<size_t>(count));
}

namespace
{
char FoldAsciiCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    // The size test must come first: it guarantees that substr yields exactly prefix.size()
    // characters. An empty prefix matches any text.
    return text.size() >= prefix.size() &&
           EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}
