// Free functions of the table-rules chain on 32-bit ints and chair words.
#include "rules/table_logic.h"

#include <algorithm>
#include <limits>

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t table::Clamp32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t RandomBelow(CTableRandom& random, int32_t n)
{
    // For n of 0 or less nothing is drawn, so the engine's sequence does not move on.
    if (n <= 0)
        return 0;
    return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
}

int32_t ThrowDicePair(CTableRandom& random, int32_t& first, int32_t& second)
{
    first = 1 + RandomBelow(random, 6);
    second = 1 + RandomBelow(random, 6);
    return 1;
}

int32_t MakePermutation(CTableRandom& random, int32_t* array, int32_t n)
{
    if (array == nullptr || n <= 0)
        return 1;
    for (int32_t i = 0; i < n; ++i)
        array[i] = i;
    // Swapping slot i with a random slot in 0..i only moves values about, so each of 0..n-1 stays
    // present once.
    for (int32_t i = n - 1; i > 0; --i)
        std::swap(array[i], array[RandomBelow(random, i + 1)]);
    return 1;
}

bool AllChairsHave(const int32_t* words, int32_t n, int32_t mask)
{
    // Each word must hold the whole mask, not just one bit of it; for n of 0 the answer is true.
    for (int32_t i = 0; i < n; ++i)
        if ((words[i] & mask) != mask)
            return false;
    return true;
}

bool AnyChairHas(const int32_t* words, int32_t n, int32_t mask)
{
    for (int32_t i = 0; i < n; ++i)
        if ((words[i] & mask) == mask)
            return true;
    return false;
}

bool AllChairsHave2(const int32_t* words, int32_t n)
{
    return AllChairsHave(words, n, 2);
}
bool AllChairsHave4(const int32_t* words, int32_t n)
{
    return AllChairsHave(words, n, 4);
}
bool AllChairsHave4000(const int32_t* words, int32_t n)
{
    return AllChairsHave(words, n, 0x4000);
}

int32_t FillMinusOne(int32_t* list, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        list[i] = -1;
    return -1;
}

int32_t CountValid(const int32_t* list, int32_t n)
{
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i)
        if (list[i] >= 0)
            ++count;
    return count;
}

int32_t FirstValid(const int32_t* list, int32_t n)
{
    // Anything but -1 is taken, so -2 would be returned although CountValid does not count it.
    for (int32_t i = 0; i < n; ++i)
        if (list[i] != -1)
            return list[i];
    return -1;
}

int32_t SumInts(const int32_t* list, int32_t n)
{
    // Adding in 64 bits keeps partial sums exact; only the final result is clamped.
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i)
        sum += list[i];
    return table::Clamp32(sum);
}

int32_t HasNoDuplicates(const int32_t* list, int32_t n)
{
    // A slot of -1 counts as empty and may repeat: {3, -1, -1} gives 1 and {3, 5, 3} gives 0.
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j)
            if (list[i] != -1 && list[i] == list[j])
                return 0;
    return 1;
}
