/*
 * Moves records between raw bytes and structs as whole-struct copies, then carries a start or a
 * result over into a kept GameStateInfo. Copying whole structs works because the layout header
 * included here pins the field offsets at compile time. A receiver first parses bytes with one of
 * the readers, which share a single template, and then passes the struct to the matching Apply
 * function. Neither Apply function checks the values it copies.
 */
#include "rules/table_records.h"
#include "rules/table_records_layout.h"

#include <cstring>

namespace
{
template <typename Record> bool ReadRecord(const uint8_t* bytes, size_t length, Record& out)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    // Only a short buffer is refused; bytes beyond the record are ignored.
    if (bytes == nullptr || length < sizeof(Record))
        return false;
    std::memcpy(&out, bytes, sizeof(Record));
    return true;
}
} // namespace

template <typename Record> bool WriteRecord(const Record& record, uint8_t* bytes, size_t length)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    if (bytes == nullptr || length < sizeof(Record))
        return false;
    std::memcpy(bytes, &record, sizeof(Record));
    return true;
}

// The template body lives in this source file, so other files can link only against the types
// listed here. A new record type needs its own line.
template bool WriteRecord<ResultHead>(const ResultHead&, uint8_t*, size_t);
template bool WriteRecord<GameStateInfo>(const GameStateInfo&, uint8_t*, size_t);
template bool WriteRecord<StartInfo>(const StartInfo&, uint8_t*, size_t);
template bool WriteRecord<GameResultInfo>(const GameResultInfo&, uint8_t*, size_t);
template bool WriteRecord<ChairRecordInfo>(const ChairRecordInfo&, uint8_t*, size_t);

bool ReadChairRecord(const uint8_t* bytes, size_t length, ChairRecordInfo& out)
{
    return ReadRecord(bytes, length, out);
}

bool ReadResultHead(const uint8_t* bytes, size_t length, ResultHead& out)
{
    return ReadRecord(bytes, length, out);
}

bool ReadGameState(const uint8_t* bytes, size_t length, GameStateInfo& out)
{
    return ReadRecord(bytes, length, out);
}

bool ReadStartInfo(const uint8_t* bytes, size_t length, StartInfo& out)
{
    return ReadRecord(bytes, length, out);
}

bool ReadGameResult(const uint8_t* bytes, size_t length, GameResultInfo& out)
{
    return ReadRecord(bytes, length, out);
}

// Copies field by field because the two structs order their members differently: status is at
// offset 20 in the state but 304 or 288 in the start. Fields not assigned here, such as hands and
// offline, keep their earlier values.
void ApplyStartInfo(const StartInfo& start, GameStateInfo& state)
{
    state.handCounter = start.handNumber;
    state.stake = start.stake;
    state.baseScore = start.baseScore;
    state.turnChair = start.turnChair;
    state.levelChair = start.levelChair;
    state.firstDealChair = start.firstDealChair;
    state.firstPlayChair = start.firstPlayChair;
    state.bidTime = start.bidTime;
    state.turnTime = start.turnTime;
    state.forcedMoveLimit = start.forcedMoveLimit;
    state.delegatedTurnTime = start.delegatedTurnTime;
    state.furtherTime = start.furtherTime;
    state.anyFlag4000 = start.anyFlag4000;
    std::memcpy(state.ownCards, start.ownCards, sizeof(state.ownCards));
    std::memcpy(state.chairPoints, start.chairPoints, sizeof(state.chairPoints));
    std::memcpy(state.chairRecords, start.chairRecords, sizeof(state.chairRecords));
    state.status = start.status;
    // flip card up to the previous result travel as one block
    static_assert(offsetof(StartInfo, previousResult) - offsetof(StartInfo, flipCard) == 24);
    static_assert(offsetof(GameStateInfo, previousResult) - offsetof(GameStateInfo, flipCard) ==
                  24);
    // Six words in one copy, from flipCard through the two match flags and their padding. It runs
    // past the flipCard member, so both structs must keep the same order in between.
    std::memcpy(&state.flipCard, &start.flipCard, 24);
    state.previousResult = start.previousResult;
    std::memcpy(state.totals, start.totals, sizeof(state.totals));
    std::memcpy(state.lastPoints, start.lastPoints, sizeof(state.lastPoints));
    std::memcpy(state.declaration, start.declaration, sizeof(state.declaration));
    std::memcpy(state.payState, start.payState, sizeof(state.payState));
    std::memcpy(state.returnState, start.returnState, sizeof(state.returnState));
}

void ApplyGameResult(const GameResultInfo& result, GameStateInfo& state)
{
    static_assert(sizeof(GameResultInfo) - offsetof(GameResultInfo, flipCard) == 24);
    std::memcpy(state.chairRecords, result.chairRecords, sizeof(state.chairRecords));
    // The result's block has levelChair as the byte after newMatch, and that byte lands in the
    // state's reservedAfterFlags; state.levelChair itself is not changed.
    std::memcpy(&state.flipCard, &result.flipCard, 24);
}
