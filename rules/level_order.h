#pragma once
// Levels and the weights of the thirteen ordinary ranks at each level.
#include <cstdint>

constexpr int kLevelCount = 6;
constexpr int kRanks = 13;
constexpr uint8_t kLevelA = 14;
constexpr int kSmallJokerWeight = 75;
constexpr int kBigJokerWeight = 80;

// Index 0..5 of a stored level byte (14, 2, 3, 4, 5, 6), -1 for any other byte.
int LevelIndex(int level);
// Weight of rank 1..13 (3 .. K, A, 2) at level index 0..5.
int RankWeight(int levelIndex, int rank);
// Natural value of rank 1..13: 3..14, and 2 for the 2.
int RankValue(int rank);
// Sequence rank of rank 1..13: the value for 3..A, -99 for the 2.
int RankSequence(int rank);
