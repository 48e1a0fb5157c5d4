#pragma once
// Records of the match model: running state, one record per chair, deck cards and plays.
#include "editions/edition.h"
#include "rules/card.h"

#include <cstddef>
#include <cstdint>

constexpr uint8_t kNoPlace = 255;

// Result codes of a hand, as the game logic reports them.
constexpr int kResultDoubleWin = 512;

struct MatchState
{
    uint8_t reserved0;
    uint8_t matchCount;
    uint8_t handNumber;
    uint8_t reserved1;
    uint8_t levelChair;
    uint8_t firstChair;
    uint8_t levelList[6];
    uint8_t newMatch;
    int32_t flipCard;
    int32_t drawnChair; // only the low byte is used
    int32_t handResult;
    uint8_t matchRunning;
    int32_t reserved2;
    int32_t firstFinisher;
};

// The wire form travels in the table records: 24 bytes.
struct MatchChairRecord
{
    int32_t chair;
    uint8_t handMark1; // 255 at each hand
    uint8_t winFlag;
    uint8_t place; // 0 = first to finish, 255 = none
    uint8_t team;
    uint8_t finished;
    uint8_t handMark2; // 255 at each hand
    uint8_t reserved0[2];
    int32_t handValue1; // 0 at each hand
    int32_t handValue2; // 0 at each hand
    uint8_t bonusCount;
    uint8_t heldCount;
    uint8_t level;
    uint8_t reserved1;
};
static_assert(sizeof(MatchChairRecord) == 24, "wire size");
static_assert(offsetof(MatchChairRecord, handMark1) == 4, "layout");
static_assert(offsetof(MatchChairRecord, winFlag) == 5, "layout");
static_assert(offsetof(MatchChairRecord, place) == 6, "layout");
static_assert(offsetof(MatchChairRecord, team) == 7, "layout");
static_assert(offsetof(MatchChairRecord, finished) == 8, "layout");
static_assert(offsetof(MatchChairRecord, handMark2) == 9, "layout");
static_assert(offsetof(MatchChairRecord, handValue1) == 12, "layout");
static_assert(offsetof(MatchChairRecord, handValue2) == 16, "layout");
static_assert(offsetof(MatchChairRecord, bonusCount) == 20, "layout");
static_assert(offsetof(MatchChairRecord, heldCount) == 21, "layout");
static_assert(offsetof(MatchChairRecord, level) == 22, "layout");

enum class DeckState : uint8_t
{
    NotDealt = 0,
    Held = 1,
    Played = 255,
};

struct DeckCard
{
    int32_t id;
    DeckState state;
    uint8_t holder;
    uint8_t reserved0[2];
    int32_t reserved1;
};

struct PlayRecord
{
    int32_t cards[edition::kCardListLength];
    uint8_t handType;
    uint8_t chair;
    uint8_t reserved[2];
};
