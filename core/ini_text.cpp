/*
 * Parses ini text into nested maps and decodes strings of hexadecimal digits into bytes, without
 * keeping any state between calls.
 */
#include "core/ini_text.h"

#include <sstream>

namespace
{
std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

IniSections ParseIni(const std::string& text)
{
    IniSections ini;
    std::string section;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line))
    {
        // Left in place, the mark would hide a '[' or become part of the first key.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[')
        {
            size_t close = line.find(']');
            section =
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            // Creates the section even when no key follows; a repeated name continues the existing
            // one.
            ini[section];
            continue;
        }
        // Only the first '=' splits, so "a = b=c" gives key a and value b=c. Keys before any
        // section line go under the empty name.
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        ini[section][Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
    }
    return ini;
}

bool ParseHexBytes(std::string_view text, uint8_t* out, size_t count)
{
    if (out == nullptr || text.size() != 2 * count)
        return false;
    // Checked whole before anything is written, so that no partial copy is left behind.
    for (char c : text)
        if (HexValue(c) < 0)
            return false;
    // Two digits make a byte, high digit first: "1F" gives 1 * 16 + 15 = 31.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]));
    return true;
}
