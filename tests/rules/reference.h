#pragma once
// Answers computed straight from the stated rules, independent of the card module's tables.
#include "editions/edition.h"

#include <cstdio>
#include <string>
#include <vector>

namespace reference
{
constexpr int kLevels[6] = {14, 2, 3, 4, 5, 6};

// Rank 1..13 (3 .. K, A, 2), 14 small joker, 15 big joker: a "value slot" for the tests.
constexpr int kSlots = 15;

inline int CardId(int deck, int suit, int slot)
{
    if (slot == 14)
        return deck * 100 + 52;
    if (slot == 15)
        return deck * 100 + 53;
    return deck * 100 + suit * 13 + slot - 1;
}

// The n-th card (0..7, 0..1 for jokers) of a slot, over both decks and the four suits.
inline int NthCard(int slot, int n)
{
    if (slot >= 14)
        return CardId(n, 0, slot);
    return CardId(n / 4, n % 4, slot);
}

inline int CardsOfSlot(int slot)
{
    return slot >= 14 ? 2 : 8;
}

inline int NaturalValue(int slot)
{
    if (slot == 14)
        return 15;
    if (slot == 15)
        return 16;
    if (slot == 13)
        return 2;
    return slot + 2;
}

// Position in the cycle A, 2, 3, .., K of a rank 1..13.
inline int CyclePosition(int rank)
{
    if (rank == 12)
        return 0;
    if (rank == 13)
        return 1;
    return rank + 1;
}

// The weight rule: the level rank 65, two steps above it 60, one step above it 55, the rest
// from A down to 2 at 50, 45, .. 5; jokers 75 and 80.
inline int Weight(int level, int slot)
{
    if (slot == 14)
        return 75;
    if (slot == 15)
        return 80;
    const int levelPos = level == 14 ? 0 : level - 1;
    const int pos = CyclePosition(slot);
    if (pos == levelPos)
        return 65;
    if (pos == (levelPos + 1) % 13)
        return 55;
    if (pos == (levelPos + 2) % 13)
        return 60;
    int weight = 50;
    const int descending[13] = {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int p : descending)
    {
        if (p == levelPos || p == (levelPos + 1) % 13 || p == (levelPos + 2) % 13)
            continue;
        if (p == pos)
            return weight;
        weight -= 5;
    }
    return -1;
}

inline int SlotOfId(int id)
{
    const int face = id % 100;
    if (face == 52)
        return 14;
    if (face == 53)
        return 15;
    return face % 13 + 1;
}

inline std::string Key(int level, int slot, int n)
{
    std::string key;
    char part[8];
    for (int i = 0; i < n; ++i)
    {
        std::snprintf(part, sizeof part, "%04d", Weight(level, slot));
        key += part;
    }
    return key;
}

// Type of n distinct cards of one value; 0 for several values.
inline int OneValueType(int n)
{
    if (n == 1)
        return 1;
    if (n == 2)
        return 2;
    if (n == 3)
        return 5;
    return 10 + n;
}
} // namespace reference
