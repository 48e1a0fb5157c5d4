#pragma once

// Digits of the machine's unique identity text; the buffer holds them and a terminator.
constexpr int kUniqueIdDigits = 30;

// Fills count bytes; 1 on success, 0 when no random bytes can be had.
using RandomSource = int (*)(void* output, int count);

// Only when text is empty: renders 32 bytes of the first source that succeeds as hexadecimal
// and keeps the first kUniqueIdDigits digits; returns 1. Returns 0 for text that is not empty
// (left as it is) and when no source gives bytes (text stays empty). fallback may be null.
int MakeUniqueIdFrom(char* text, RandomSource primary, RandomSource fallback);
