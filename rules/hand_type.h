#pragma once
// Hand type codes of the card module and their display texts.
#include <cstddef>
#include <cstdint>

using HandType = int32_t;

constexpr HandType HT_INVALID = 0;
constexpr HandType HT_SINGLE = 1;
constexpr HandType HT_PAIR = 2;
constexpr HandType HT_PAIR_SINGLE = 3;
constexpr HandType HT_PAIR_RUN = 4;
constexpr HandType HT_TRIPLE = 5;
constexpr HandType HT_SUITED_TRIPLE = 6;
constexpr HandType HT_SUITED_TRIPLE_RUN = 7;
constexpr HandType HT_TRIPLE_RUN = 8;
constexpr HandType HT_TRIPLE_PAIR = 9;
constexpr HandType HT_TRIPLE_SINGLE = 10;
constexpr HandType HT_BUTTERFLY = 11;
constexpr HandType HT_TRIPLE_RUN_SINGLES = 12;
constexpr HandType HT_STRAIGHT = 13;
constexpr HandType HT_BOMB = 14;
constexpr HandType HT_BOMB_RUN = 31;
constexpr HandType HT_JOKER_BOMB = 32;

// A bomb of n cards (4..20) has the code 10 + n.
constexpr HandType BombType(int cards)
{
    return 10 + cards;
}

// Writes the type's text into buffer (bounded, terminated) and returns 0; the buffer is left
// untouched for 15..30, codes above 32 and negative codes.
int GetHandTypeName(char* buffer, size_t size, HandType type);
// The first code of 0..109 whose text equals text, 0 when none.
HandType HandTypeFromName(const char* text);
