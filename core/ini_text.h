#pragma once
// The table file's ini text, as the stand-in lobby, the stand-in server and the client's key
// reader read it. Portable.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Sections to keys to values; section names, keys and values trimmed of blanks.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;

// Lines of "[section]" and "key=value"; a byte-order mark at the start is skipped, a section
// line without its ']' names the rest of the line, lines starting with ';' or '#' and lines
// without '=' are ignored. A later value replaces an earlier one.
IniSections ParseIni(const std::string& text);

// Exactly 2 * count hexadecimal digits (either case), nothing else; false leaves out
// untouched.
bool ParseHexBytes(std::string_view text, uint8_t* out, size_t count);
