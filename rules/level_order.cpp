/*
 * Converts levels and ranks to table weights and plain values; in each row of kWeights the level's
 * own rank has the highest weight, 65.
 */
#include "rules/level_order.h"

namespace
{
// Rows by level (A, 2, 3, 4, 5, 6), columns by rank (3, 4, .., K, A, 2).
constexpr int kWeights[kLevelCount][kRanks] = {
    {60, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 65, 55},
    {55, 60, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 65},
    {65, 55, 60, 10, 15, 20, 25, 30, 35, 40, 45, 50, 5},
    {10, 65, 55, 60, 15, 20, 25, 30, 35, 40, 45, 50, 5},
    {10, 15, 65, 55, 60, 20, 25, 30, 35, 40, 45, 50, 5},
    {10, 15, 20, 65, 55, 60, 25, 30, 35, 40, 45, 50, 5},
};
} // namespace

int LevelIndex(int level)
{
    if (level == kLevelA)
        return 0;
    // Level 2 gives 1 and level 6 gives 5, after the 0 taken by kLevelA.
    if (level >= 2 && level <= 6)
        return level - 1;
    return -1;
}

int RankWeight(int levelIndex, int rank)
{
    if (levelIndex < 0 || levelIndex >= kLevelCount || rank < 1 || rank > kRanks)
        return -1;
    return kWeights[levelIndex][rank - 1];
}

int RankValue(int rank)
{
    return rank == kRanks ? 2 : rank + 2;
}

int RankSequence(int rank)
{
    // -99 keeps the 2 from adjoining any other rank in a sequence.
    return rank == kRanks ? -99 : rank + 2;
}
