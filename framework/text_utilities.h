#pragma once
// Text helpers shared by the framework: blanks, numbers, colour texts and wealth titles.

#include <cstdint>
#include <string>

// Removes the character ' ' (only) at both ends of text, in place; returns text.
char* TrimSpaces(char* text);
std::string TrimSpaces(const std::string& text);

std::string IntToText(int value);

// A colour 0x00BBGGRR from "red green blue" (decimal, blank-separated); the default when the
// text is empty. Missing components repeat the last one read: "10 20" is (10, 20, 20).
uint32_t ParseColorText(const char* text, uint32_t defaultColour);

// The title of a silver amount, from "负债" below 0 to "世界首富" from 26214400 on.
const char* GetWealthTitle(long long silver);
