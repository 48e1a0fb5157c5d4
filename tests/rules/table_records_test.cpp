/*
 * Holds the record layouts of the built edition to fixture files. Field tables map the names used
 * in a text fixture to getters, and one generic check reads a binary record, compares each listed
 * value, then writes the record back and compares the bytes. The take-over tests apply a received
 * start or result record to a kept game state and look at the outcome twice: by named member, and
 * byte by byte against tables of raw offsets. Those offsets do not depend on member names, so a
 * value copied to the wrong place shows up there.
 */
#include "rules/table_records.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <sstream>

namespace
{
// Widens a scalar or one array element to int64_t, so that a single getter signature serves
// members of different types and shapes.
template <typename T> int64_t At(const T& value, int index)
{
    if constexpr (std::is_array_v<T>)
    {
        using Element = std::remove_all_extents_t<T>;
        // Views the array as a flat run of its innermost elements, so a two-dimensional member is
        // addressed by row * columns + column: with 2 rows of 3, index 4 is row 1, column 1. The
        // index is not checked here and must lie inside the array.
        return static_cast<int64_t>(reinterpret_cast<const Element*>(&value)[index]);
    }
    else
    {
        // A scalar has index 0 alone. Another index in the text fixture is recorded as a failure,
        // and the value is still returned so the check goes on.
        EXPECT_EQ(index, 0);
        return static_cast<int64_t>(value);
    }
}

// The type-erased wrapper lets lambdas, which each have their own type, share one map.
template <typename Record> using Getter = std::function<int64_t(const Record&, int)>;

// Expects an alias R for the record type in the enclosing function. The key is the member's own
// spelling, so renaming a member also changes the name that the text fixture must use.
#define FIELD(name)                                                                                \
    {                                                                                              \
#name, [](const R& r, int i) { return At(r.name, i); }                                     \
    }
// Takes a separate label because the nested head and the outer record share member names: in the
// result record "headPoints" reads head.chairPoints, while "chairPoints" reads the outer one.
#define HEAD(label, name)                                                                          \
    {                                                                                              \
        label, [](const R& r, int i) { return At(r.head.name, i); }                                \
    }
// Here the index picks the chair, and the member is then read as a scalar with index 0. The keys
// start with "chairRecords." whatever array name is passed in.
#define CHAIRS(name)                                                                               \
    {"chairRecords.chair", [](const R& r, int i) { return At(r.name[i].chair, 0); }},              \
        {"chairRecords.handMark", [](const R& r, int i) { return At(r.name[i].handMark, 0); }},    \
        {"chairRecords.winFlag", [](const R& r, int i) { return At(r.name[i].winFlag, 0); }},      \
        {"chairRecords.place", [](const R& r, int i) { return At(r.name[i].place, 0); }},          \
        {"chairRecords.team", [](const R& r, int i) { return At(r.name[i].team, 0); }},            \
        {"chairRecords.finished", [](const R& r, int i) { return At(r.name[i].finished, 0); }},    \
        {"chairRecords.handMark2", [](const R& r, int i) { return At(r.name[i].handMark2, 0); }},  \
        {"chairRecords.handValue1",                                                                \
         [](const R& r, int i) { return At(r.name[i].handValue1, 0); }},                           \
        {"chairRecords.handValue2",                                                                \
         [](const R& r, int i) { return At(r.name[i].handValue2, 0); }},                           \
        {"chairRecords.bonusCount",                                                                \
         [](const R& r, int i) { return At(r.name[i].bonusCount, 0); }},                           \
        {"chairRecords.heldCount", [](const R& r, int i) { return At(r.name[i].heldCount, 0); }},  \
    {                                                                                              \
        "chairRecords.level", [](const R& r, int i) { return At(r.name[i].level, 0); }             \
    }

// The receivedTribute entry is there for EDITION_TAZU alone. In another edition, a fixture line
// naming it would stop the check as an unknown field.
std::map<std::string, Getter<GameStateInfo>> GameStateFields()
{
    using R = GameStateInfo;
    return
    {
        FIELD(handCounter), FIELD(roundCount), FIELD(stake), FIELD(baseScore), FIELD(turnChair),
            FIELD(status), FIELD(firstDealChair), FIELD(firstPlayChair), FIELD(bidTime),
            FIELD(turnTime), FIELD(forcedMoveLimit), FIELD(delegatedTurnTime), FIELD(furtherTime),
            FIELD(anyFlag4000), FIELD(trickPlays), FIELD(lastPlayChair), FIELD(lastHandValue),
            FIELD(lastPlayCards), FIELD(heldCounts), FIELD(ownCards), FIELD(shownChairs),
            FIELD(hands), FIELD(trickPoints), FIELD(chairPoints), FIELD(levelChair),
            CHAIRS(chairRecords), FIELD(bidValue), FIELD(keptAsideCard), FIELD(flipCard),
            FIELD(drawnChair), FIELD(payTime), FIELD(payMark), FIELD(receiveMark),
            FIELD(matchRunning), FIELD(newMatch), FIELD(previousResult), FIELD(delegation),
            FIELD(totals), FIELD(lastPoints), FIELD(declaration), FIELD(payState),
            FIELD(returnState), FIELD(offline), FIELD(tributeCards), FIELD(chairValues),
#if defined(EDITION_TAZU)
            FIELD(receivedTribute),
#endif
            FIELD(exitRequests)
    };
}

// The number called handNumber here is the one that ends up as handCounter in the kept state.
std::map<std::string, Getter<StartInfo>> StartInfoFields()
{
    using R = StartInfo;
    return {
        FIELD(handNumber),    FIELD(stake),           FIELD(baseScore),         FIELD(turnChair),
        FIELD(levelChair),    FIELD(firstDealChair),  FIELD(firstPlayChair),    FIELD(bidTime),
        FIELD(turnTime),      FIELD(forcedMoveLimit), FIELD(delegatedTurnTime), FIELD(furtherTime),
        FIELD(anyFlag4000),   FIELD(roundCount),      FIELD(ownCards),          FIELD(chairPoints),
        CHAIRS(chairRecords), FIELD(status),          FIELD(keptAsideCard),     FIELD(flipCard),
        FIELD(drawnChair),    FIELD(payTime),         FIELD(payMark),           FIELD(receiveMark),
        FIELD(matchRunning),  FIELD(newMatch),        FIELD(previousResult),    FIELD(totals),
        FIELD(lastPoints),    FIELD(declaration),     FIELD(payState),          FIELD(returnState)};
}

std::map<std::string, Getter<GameResultInfo>> ResultFields()
{
    using R = GameResultInfo;
    return {HEAD("endKind", endKind),
            HEAD("resultFlags", resultFlags),
            HEAD("chairCount", chairCount),
            HEAD("gamesCounter", gamesCounter),
            HEAD("bankerChair", bankerChair),
            HEAD("teams", teams),
            HEAD("winner", winner),
            HEAD("extra", extra),
            HEAD("headPoints", chairPoints),
            HEAD("multipliers", multipliers),
            HEAD("headBase", baseScore),
            HEAD("headStake", stake),
            HEAD("scoreBefore", scoreBefore),
            HEAD("depositBefore", depositBefore),
            HEAD("baseParts", baseParts),
            HEAD("stakeParts", stakeParts),
            HEAD("scoreChange", scoreChange),
            HEAD("depositChange", depositChange),
            HEAD("fee", fee),
            HEAD("levelAfter", levelAfter),
            {"levelTitles",
             [](const R& r, int i) {
                 // Titles are laid out in rows of 16 characters, so index 35 is row 2, column 3.
                 // Going through uint8_t keeps bytes above 127 positive even where char is signed:
                 // 0xC4 gives 196, not -60.
                 return static_cast<int64_t>(
                     static_cast<uint8_t>(r.head.levelTitles[i / 16][i % 16]));
             }},
            HEAD("nextStake", nextStake),
            HEAD("roundCounter", roundCounter),
            HEAD("firstFinisher", firstFinisher),
            HEAD("lastHolder", lastHolder),
            FIELD(roundCount),
            FIELD(hands),
            FIELD(chairPoints),
            CHAIRS(chairRecords),
            {"resultText", [](const R& r, int i)
             { return static_cast<int64_t>(static_cast<uint8_t>(r.resultText[i])); }},
            FIELD(flipCard),
            FIELD(drawnChair),
            FIELD(payTime),
            FIELD(payMark),
            FIELD(receiveMark),
            FIELD(matchRunning),
            FIELD(newMatch),
            FIELD(levelChair)};
}

#undef FIELD
#undef HEAD
#undef CHAIRS

// The name serves as the stem of the binary file, as the first word of the text lines that belong
// to this record, and in the failure messages. The fields map must cover each field those lines
// mention.
template <typename Record>
void CheckAgainstFixture(const char* name, bool (*reader)(const uint8_t*, size_t, Record&),
                         const std::map<std::string, Getter<Record>>& fields)
{
    const std::vector<uint8_t> bytes =
        ReadFixture(std::string(name) + "_" + EditionName() + ".bin");
    // The fixture has to fill the struct exactly, so a change in packing or member size is caught
    // here before any value is compared.
    ASSERT_EQ(bytes.size(), sizeof(Record)) << name;
    Record record{};
    // A buffer one byte short must be refused, before the same bytes at full length are accepted.
    ASSERT_FALSE(reader(bytes.data(), bytes.size() - 1, record));
    ASSERT_TRUE(reader(bytes.data(), bytes.size(), record));
    int checked = 0;
    // One text file serves all the record types of an edition. A line holds the record name,
    // field, index and expected value, separated by blanks.
    for (const std::string& line :
         ReadFixtureLines(std::string("records_") + EditionName() + ".txt"))
    {
        std::istringstream in(line);
        std::string recordName, field;
        int index = 0;
        int64_t value = 0;
        in >> recordName >> field >> index >> value;
        if (recordName != name)
            continue;
        const auto found = fields.find(field);
        // An unknown field ends the check instead of being skipped, so a name missing from the map
        // cannot pass unnoticed, and the end iterator is not dereferenced below.
        ASSERT_NE(found, fields.end()) << field;
        EXPECT_EQ(found->second(record, index), value)
            << name << "." << field << "[" << index << "]";
        ++checked;
    }
    // Without this floor, a missing text file or a misspelt record name would compare nothing and
    // still pass.
    EXPECT_GT(checked, 50);
    // The four spare bytes filled with 0xEE act as a guard zone: a write that runs past the record
    // changes the first of them.
    std::vector<uint8_t> back(sizeof(Record) + 4, 0xEE);
    EXPECT_FALSE(WriteRecord(record, back.data(), sizeof(Record) - 1));
    ASSERT_TRUE(WriteRecord(record, back.data(), back.size()));
    // The round trip must give back the whole record, including bytes that no line of the text
    // fixture covers.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
    EXPECT_EQ(back[sizeof(Record)], 0xEE);
}
// What a receiver takes over, from the record tables: byte ranges of the received record and
// where they land in the kept game state.
struct Span
{
    // Offsets and length are in bytes: from counts in the received record, to in the game state.
    size_t from, to, length;
};

// The span {4, 8, 12} puts received bytes 4 to 15 at state bytes 8 to 19. Gaps matter as much as
// spans: received bytes 52 to 55 appear in neither list, so the state must not pick them up.
std::vector<Span> StartTakeOver()
{
#if defined(EDITION_VOMB)
    // The 144 bytes going to 776 are six chair records of 24 bytes. Received bytes 308 to 319 are
    // left out.
    return {{0, 0, 4},      {4, 8, 12},      {16, 768, 4},   {20, 24, 32},   {56, 172, 80},
            {136, 744, 24}, {160, 776, 144}, {304, 20, 4},   {320, 932, 24}, {344, 956, 4},
            {348, 972, 48}, {396, 1020, 24}, {420, 1044, 48}};
#else
    // The chair records take 96 bytes here, four times 24, which shifts the offsets after them.
    // Received bytes 292 to 303 are left out.
    return {{0, 0, 4},      {4, 8, 12},      {16, 832, 4},   {20, 24, 32},   {56, 204, 120},
            {176, 816, 16}, {192, 840, 96},  {288, 20, 4},   {304, 948, 24}, {328, 972, 4},
            {332, 984, 32}, {364, 1016, 16}, {380, 1032, 32}};
#endif
}

// A result hands over just the chair records and a block of 24 bytes, to the same state offsets as
// in StartTakeOver. The 16 received bytes between the two are not taken.
std::vector<Span> ResultTakeOver()
{
#if defined(EDITION_VOMB)
    return {{1128, 776, 144}, {1288, 932, 24}};
#else
    return {{1120, 840, 96}, {1232, 948, 24}};
#endif
}

// The kept state after taking over: every byte either copied by a span or as it was.
template <typename Record>
void ExpectTakenOver(const std::vector<uint8_t>& stateBytes, const std::vector<uint8_t>& received,
                     const std::vector<Span>& spans, void (*apply)(const Record&, GameStateInfo&))
{
    GameStateInfo state{};
    Record record{};
    ASSERT_TRUE(ReadGameState(stateBytes.data(), stateBytes.size(), state));
    ASSERT_EQ(received.size(), sizeof(Record));
    // The raw copy keeps the record's reader out of this comparison, which is about the apply
    // function. It relies on the size check above.
    std::memcpy(&record, received.data(), sizeof(Record));
    apply(record, state);
    // Starting from the old state means that a byte outside the spans is expected unchanged, so
    // stray writes fail as well as missing ones.
    std::vector<uint8_t> expected = stateBytes;
    for (const Span& span : spans)
        std::copy_n(received.begin() + static_cast<std::ptrdiff_t>(span.from), span.length,
                    expected.begin() + static_cast<std::ptrdiff_t>(span.to));
    std::vector<uint8_t> got(sizeof(GameStateInfo));
    ASSERT_TRUE(WriteRecord(state, got.data(), got.size()));
    // Comparing one byte at a time reports the offset of each wrong byte, which can be looked up
    // in the span table.
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "game state byte " << i;
}
} // namespace

TEST(TableRecords, GameStateMatchesTheOffsetTable)
{
    CheckAgainstFixture<GameStateInfo>("GameStateInfo", ReadGameState, GameStateFields());
}

TEST(TableRecords, StartInfoMatchesTheOffsetTable)
{
    CheckAgainstFixture<StartInfo>("StartInfo", ReadStartInfo, StartInfoFields());
}

TEST(TableRecords, GameResultMatchesTheOffsetTable)
{
    CheckAgainstFixture<GameResultInfo>("GameResultInfo", ReadGameResult, ResultFields());
}

// The named checks give readable failures for single members; the byte comparison at the end
// covers the rest of the state.
TEST(TableRecords, StartInfoIsTakenOverFieldByField)
{
    const std::vector<uint8_t> stateBytes =
        ReadFixture(std::string("GameStateInfo_") + EditionName() + ".bin");
    const std::vector<uint8_t> startBytes =
        ReadFixture(std::string("StartInfo_") + EditionName() + ".bin");
    GameStateInfo state{};
    StartInfo start{};
    ASSERT_TRUE(ReadGameState(stateBytes.data(), stateBytes.size(), state));
    ASSERT_TRUE(ReadStartInfo(startBytes.data(), startBytes.size(), start));
    const GameStateInfo before = state;
    ApplyStartInfo(start, state);
    // The start record has a roundCount of its own, yet the state must keep the old one. The same
    // goes for keptAsideCard below.
    EXPECT_EQ(state.roundCount, before.roundCount);
    EXPECT_EQ(0,
              std::memcmp(state.lastPlayCards, before.lastPlayCards, sizeof(state.lastPlayCards)));
    EXPECT_EQ(state.handCounter, start.handNumber);
    EXPECT_EQ(state.levelChair, start.levelChair);
    EXPECT_EQ(state.flipCard, start.flipCard);
    EXPECT_EQ(state.receiveMark, start.receiveMark);
    EXPECT_EQ(state.newMatch, start.newMatch);
    EXPECT_EQ(state.previousResult, start.previousResult);
    // The last element shows that the array is taken over to its end, not just its first entry.
    EXPECT_EQ(state.returnState[records::kChairs - 1], start.returnState[records::kChairs - 1]);
    EXPECT_EQ(0, std::memcmp(state.chairRecords, start.chairRecords, sizeof(state.chairRecords)));
    EXPECT_EQ(state.keptAsideCard, before.keptAsideCard);
    EXPECT_EQ(state.bidValue, before.bidValue);
    // Begins again from the fixture bytes, so the state changed above has no influence.
    ExpectTakenOver<StartInfo>(stateBytes, startBytes, StartTakeOver(), ApplyStartInfo);
}

TEST(TableRecords, ResultCopiesChairRecordsAndTheFlipBlock)
{
    const std::vector<uint8_t> bytes =
        ReadFixture(std::string("GameResultInfo_") + EditionName() + ".bin");
    GameResultInfo result{};
    ASSERT_TRUE(ReadGameResult(bytes.data(), bytes.size(), result));
    GameStateInfo state{};
    ApplyGameResult(result, state);
    EXPECT_EQ(state.flipCard, result.flipCard);
    EXPECT_EQ(state.drawnChair, result.drawnChair);
    EXPECT_EQ(state.payMark, result.payMark);
    EXPECT_EQ(state.matchRunning, result.matchRunning);
    EXPECT_EQ(state.chairRecords[0].level, result.chairRecords[0].level);
    // The state began zeroed and a result does not carry the turn over, so it stays 0. The byte
    // comparison below repeats this with a filled state.
    EXPECT_EQ(state.turnChair, 0);
    ExpectTakenOver<GameResultInfo>(
        ReadFixture(std::string("GameStateInfo_") + EditionName() + ".bin"), bytes,
        ResultTakeOver(), ApplyGameResult);
}

TEST(TableRecords, ShortBuffersAreRefused)
{
    uint8_t bytes[24] = {};
    ChairRecordInfo chair{};
    EXPECT_FALSE(ReadChairRecord(bytes, 23, chair));
    EXPECT_FALSE(ReadChairRecord(nullptr, 24, chair));
    // Byte 6 belongs to place. With the other bytes zero, place must read as 3.
    bytes[6] = 3;
    ASSERT_TRUE(ReadChairRecord(bytes, 24, chair));
    EXPECT_EQ(chair.place, 3);
}
