/*
 * Trims spaces, reads decimal numbers and colours, and picks a title for an amount. ParseColorText
 * drives the two local helpers in turn: LeadingNumber reads the component at the front and
 * NextComponent drops it, so the remaining text carries the position. The functions keep no state
 * between calls.
 */
#include "framework/text_utilities.h"

#include <cstring>

char* TrimSpaces(char* text)
{
    if (text == nullptr)
        return text;
    size_t length = std::strlen(text);
    size_t start = 0;
    while (start < length && text[start] == ' ')
        ++start;
    size_t end = length;
    while (end > start && text[end - 1] == ' ')
        --end;
    // The ranges can overlap, hence memmove. The terminator must come after the move: with "  ab"
    // it goes to index 2, where the 'a' stood before.
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
    return text;
}

std::string TrimSpaces(const std::string& text)
{
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::string();
    // A character other than a space is known to exist here, so this search cannot fail.
    size_t end = text.find_last_not_of(' ');
    return text.substr(start, end - start + 1);
}

std::string IntToText(int value)
{
    return std::to_string(value);
}

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The decimal number at the start of text the way atoi reads it; wraps instead of overflowing.
uint32_t LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Unsigned arithmetic gives overflow a defined result. "-1" becomes 0xFFFFFFFF, which the
    // colour mask cuts to 255.
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    return negative ? 0u - value : value;
}

// The text after the first blank, trimmed; unchanged without a blank.
void NextComponent(std::string& text)
{
    size_t blank = text.find(' ');
    // Trimming removes a whole run of spaces, so "10   20" leaves "20" and not an empty component.
    if (blank != std::string::npos)
        text = TrimSpaces(text.substr(blank + 1));
}
} // namespace

uint32_t ParseColorText(const char* text, uint32_t defaultColour)
{
    if (text == nullptr || *text == '\0')
        return defaultColour;
    std::string rest = text;
    // Only the low byte counts: 300 gives 44.
    uint32_t red = LeadingNumber(rest) & 0xFFu;
    NextComponent(rest);
    uint32_t green = LeadingNumber(rest) & 0xFFu;
    NextComponent(rest);
    uint32_t blue = LeadingNumber(rest) & 0xFFu;
    return red | (green << 8) | (blue << 16);
}

const char* GetWealthTitle(long long silver)
{
    static const char* const kTitles[] = {"待业",   "临时工", "合同工",   "正式工",     "副主管",
                                          "主管",   "副经理", "经理",     "副总经理",   "总经理",
                                          "副总裁", "总裁",   "董事",     "副董事长",   "董事长",
                                          "富豪",   "大富豪", "超级富豪", "超级大富豪", "世界首富"};
    if (silver < 0)
        return "负债";
    // Title i + 1 starts at 100 * 2^i.
    size_t index = 0;
    // An amount of 250 passes 100 and 200 but not 400, so index 2 is chosen. The index test stops
    // at the last title, which also keeps threshold far from overflow.
    for (long long threshold = 100;
         index + 1 < sizeof(kTitles) / sizeof(kTitles[0]) && silver >= threshold; threshold *= 2)
        ++index;
    return kTitles[index];
}
