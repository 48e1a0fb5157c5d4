#pragma once
// Byte texts of code page 936: lead bytes, cuts that keep characters whole and comparisons
// that fold ASCII letters only.

#include <cstddef>
#include <string>

// True for a byte that begins a two-byte character.
bool IsLeadByte(unsigned char byte);

// The length of the longest prefix of text[0, length) of at most maxBytes bytes that ends on
// a character boundary.
size_t CutLength(const char* text, size_t length, size_t maxBytes);

// Copies text into a field of fieldSize bytes (terminator included), cut on a character
// boundary; the field is zero-filled after the text.
void CopyToField(char* field, size_t fieldSize, const char* text);

// Equal, with the letters A-Z and a-z folded outside two-byte characters only.
bool EqualsFoldingAscii(const std::string& a, const std::string& b);
