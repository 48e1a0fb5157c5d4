#pragma once
// Records that describe a table, a game and its result to one chair, as they travel from the
// game server: little-endian, signed 32-bit unless a field says otherwise, unnamed bytes 0.
#include "editions/edition.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are read in host order");

namespace records
{
constexpr int kChairs = edition::kChairs;
constexpr int kHandCards = kChairs == 6 ? 20 : 30;
// A row of one byte per chair, padded to whole words.
constexpr int kChairBytes = (kChairs + 3) / 4 * 4;
constexpr int kResultChairs = 8;
constexpr int kTitleBytes = 16;
} // namespace records

// The wire form of one chair's match record.
struct ChairRecordInfo
{
    int32_t chair;
    uint8_t handMark;  // 255 at the start of each hand
    uint8_t winFlag;   // the chair's team won the last hand
    uint8_t place;     // finishing place, 0 first out, 255 none
    uint8_t team;      // 0 or 1
    uint8_t finished;  // 1 once the chair has finished
    uint8_t handMark2; // 255 at the start of each hand
    uint8_t reserved10[2];
    int32_t handValue1; // 0 at the start of each hand
    int32_t handValue2; // 0 at the start of each hand
    uint8_t bonusCount;
    uint8_t heldCount;
    uint8_t level; // 14 = A, 2..6; 0 before the first hand
    uint8_t reserved23;
};

// The part of a result record that every level of the table-rules chain writes (bytes 0-603,
// the same in both editions).
struct ResultHead
{
    int32_t endKind;
    int32_t resultFlags;
    int32_t chairCount;
    int32_t gamesCounter;
    int32_t bankerChair;
    int32_t teams[records::kResultChairs];
    int32_t winner; // whether the chair named in the call won
    int32_t extra[8];
    int32_t chairPoints[records::kResultChairs];
    int32_t multipliers[records::kResultChairs];
    int32_t baseScore;
    int32_t stake;
    int32_t scoreBefore[records::kResultChairs];
    int32_t depositBefore[records::kResultChairs];
    int32_t baseParts[records::kResultChairs];
    int32_t stakeParts[records::kResultChairs];
    int32_t scoreChange[records::kResultChairs];
    int32_t depositChange[records::kResultChairs];
    int32_t fee[records::kResultChairs];
    int32_t levelAfter[records::kResultChairs];
    char levelTitles[records::kResultChairs][records::kTitleBytes];
    int32_t nextStake;
    int32_t reserved548[3];
    int32_t roundCounter; // read, never written
    int32_t reserved564[4];
    int32_t firstFinisher;
    int32_t lastHolder; // lowest chair still holding cards when all but one finished, else -1
    int32_t reserved588[4];
};

struct GameStateInfo
{
    int32_t handCounter;
    int32_t roundCount;
    int32_t stake;
    int32_t baseScore;
    int32_t turnChair;
    int32_t status;
    int32_t firstDealChair;
    int32_t firstPlayChair;
    int32_t bidTime;
    int32_t turnTime;
    int32_t forcedMoveLimit;
    int32_t delegatedTurnTime;
    int32_t furtherTime;
    int32_t anyFlag4000;
    int32_t trickPlays;
    int32_t lastPlayChair;
    int32_t lastHandValue;
    int32_t lastPlayCards[records::kHandCards];
    int32_t heldCounts[records::kChairs];
    int32_t ownCards[records::kHandCards];
    int32_t shownChairs[2];
    int32_t hands[records::kChairs][records::kHandCards];
    int32_t trickPoints;
    int32_t chairPoints[records::kChairs];
    int32_t levelChair;
    int32_t reservedAfterLevelChair;
    ChairRecordInfo chairRecords[records::kChairs];
    int32_t bidValue;
    int32_t reservedAfterBid;
    int32_t keptAsideCard;
    int32_t flipCard;
    int32_t drawnChair;
    uint8_t payTime;
    uint8_t reservedAfterPayTime[3];
    int32_t payMark;
    int32_t receiveMark;
    uint8_t matchRunning;
    uint8_t newMatch;
    uint8_t reservedAfterFlags[2];
    int32_t previousResult;
    int32_t reservedAfterResult;
    uint8_t delegation[records::kChairBytes];
    int32_t totals[records::kChairs];
    int32_t lastPoints[records::kChairs];
    int32_t declaration[records::kChairs];
    int32_t payState[records::kChairs];
    int32_t returnState[records::kChairs];
    uint8_t offline[records::kChairBytes];
    int32_t tributeCards[records::kChairs][records::kHandCards];
    int32_t chairValues[records::kChairs];
#if defined(EDITION_TAZU)
    int32_t receivedTribute[records::kChairs][2];
#endif
    int32_t exitRequests[records::kChairs];
};

struct StartInfo
{
    int32_t handNumber;
    int32_t stake;
    int32_t baseScore;
    int32_t turnChair;
    int32_t levelChair;
    int32_t firstDealChair;
    int32_t firstPlayChair;
    int32_t bidTime;
    int32_t turnTime;
    int32_t forcedMoveLimit;
    int32_t delegatedTurnTime;
    int32_t furtherTime;
    int32_t anyFlag4000;
    int32_t roundCount;
    int32_t ownCards[records::kHandCards];
    int32_t chairPoints[records::kChairs];
    ChairRecordInfo chairRecords[records::kChairs];
    int32_t status;
    int32_t reservedAfterStatus[2];
    int32_t keptAsideCard;
    int32_t flipCard;
    int32_t drawnChair;
    uint8_t payTime;
    uint8_t reservedAfterPayTime[3];
    int32_t payMark;
    int32_t receiveMark;
    uint8_t matchRunning;
    uint8_t newMatch;
    uint8_t reservedAfterFlags[2];
    int32_t previousResult;
    int32_t totals[records::kChairs];
    int32_t lastPoints[records::kChairs];
    int32_t declaration[records::kChairs];
    int32_t payState[records::kChairs];
    int32_t returnState[records::kChairs];
};

struct GameResultInfo
{
    ResultHead head;
    int32_t roundCount;
    int32_t hands[records::kChairs][records::kHandCards];
    int32_t chairPoints[records::kChairs];
    int32_t reservedAfterPoints[4];
    ChairRecordInfo chairRecords[records::kChairs];
    char resultText[15];
    uint8_t reservedAfterText;
    int32_t flipCard;
    int32_t drawnChair;
    uint8_t payTime;
    uint8_t reservedAfterPayTime[3];
    int32_t payMark;
    int32_t receiveMark;
    uint8_t matchRunning;
    uint8_t newMatch;
    uint8_t levelChair;
    uint8_t reservedLast;
};

// Readers: false (and out untouched) when the bytes are fewer than the record.
bool ReadChairRecord(const uint8_t* bytes, size_t length, ChairRecordInfo& out);
bool ReadResultHead(const uint8_t* bytes, size_t length, ResultHead& out);
bool ReadGameState(const uint8_t* bytes, size_t length, GameStateInfo& out);
bool ReadStartInfo(const uint8_t* bytes, size_t length, StartInfo& out);
bool ReadGameResult(const uint8_t* bytes, size_t length, GameResultInfo& out);

// What a receiver takes over into its kept game state from a start and from a result.
void ApplyStartInfo(const StartInfo& start, GameStateInfo& state);
void ApplyGameResult(const GameResultInfo& result, GameStateInfo& state);

// Writes a record into a caller's buffer: false when the buffer is smaller than the record.
template <typename Record> bool WriteRecord(const Record& record, uint8_t* bytes, size_t length);
