#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Splits text in place at '|' into at most maxParts parts, keeping empty parts. When the
// maximum is reached before the end, *rest points behind the last cut, else it is null.
// Returns the number of parts; 0 for a null text or a maximum below 1 (rest untouched).
// rest may be null.
int SplitString(char* text, char** parts, int maxParts, char** rest);

// Appends two lower-case hexadecimal digits per byte; nothing for a count of 0 or less.
void BytesToHex(const void* bytes, int count, std::string& text);

// A count of -1 copies the whole source with its terminator; a count of 0 or more copies
// like strncpy (no terminator when the source is that long). Nothing for a null pointer or
// another negative count.
void CopyString(char* destination, const char* source, int count);

// Comparisons with ASCII letters folded; other bytes (code page 936 texts) compare as they
// stand.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);
