/*
 * Stops the build when a record's field moves away from its agreed byte offset or a record changes
 * size. It generates no code and takes effect wherever it is included, as table_records.cpp does.
 * Offsets shared by both editions are checked with one number, and those that depend on chair or
 * hand size with a pair. Inserting, resizing or reordering a field shifts the ones after it, so
 * the struct and these numbers have to change together.
 */
#pragma once
// Compile-time checks of the record layouts against their wire offsets.
#include "rules/table_records.h"

#include <cstddef>

// The field name becomes the assertion text, so a failed build names the field that moved.
#define RECORD_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #field)

// Standard layout is what makes offsetof well defined. The size matters as well, since these
// records sit in arrays: six of them take 144 bytes, from 776 to 920 in GameStateInfo.
static_assert(std::is_standard_layout_v<ChairRecordInfo> && sizeof(ChairRecordInfo) == 24);
RECORD_AT(ChairRecordInfo, handMark, 4);
RECORD_AT(ChairRecordInfo, winFlag, 5);
RECORD_AT(ChairRecordInfo, place, 6);
RECORD_AT(ChairRecordInfo, team, 7);
RECORD_AT(ChairRecordInfo, finished, 8);
RECORD_AT(ChairRecordInfo, handMark2, 9);
// Six single bytes at 4 to 9 and two reserved ones bring the next word to 12 without hidden
// padding.
RECORD_AT(ChairRecordInfo, handValue1, 12);
RECORD_AT(ChairRecordInfo, handValue2, 16);
RECORD_AT(ChairRecordInfo, bonusCount, 20);
RECORD_AT(ChairRecordInfo, heldCount, 21);
RECORD_AT(ChairRecordInfo, level, 22);

// The first field, endKind, needs no line: the first member of a standard-layout struct is at
// offset 0.
static_assert(std::is_standard_layout_v<ResultHead> && sizeof(ResultHead) == 604);
RECORD_AT(ResultHead, resultFlags, 4);
RECORD_AT(ResultHead, chairCount, 8);
RECORD_AT(ResultHead, gamesCounter, 12);
RECORD_AT(ResultHead, bankerChair, 16);
RECORD_AT(ResultHead, teams, 20);
RECORD_AT(ResultHead, winner, 52);
RECORD_AT(ResultHead, extra, 56);
RECORD_AT(ResultHead, chairPoints, 88);
RECORD_AT(ResultHead, multipliers, 120);
RECORD_AT(ResultHead, baseScore, 152);
RECORD_AT(ResultHead, stake, 156);
RECORD_AT(ResultHead, scoreBefore, 160);
RECORD_AT(ResultHead, depositBefore, 192);
RECORD_AT(ResultHead, baseParts, 224);
RECORD_AT(ResultHead, stakeParts, 256);
RECORD_AT(ResultHead, scoreChange, 288);
RECORD_AT(ResultHead, depositChange, 320);
RECORD_AT(ResultHead, fee, 352);
RECORD_AT(ResultHead, levelAfter, 384);
RECORD_AT(ResultHead, levelTitles, 416);
// Eight titles of 16 bytes fill 416 to 543.
RECORD_AT(ResultHead, nextStake, 544);
RECORD_AT(ResultHead, roundCounter, 560);
RECORD_AT(ResultHead, firstFinisher, 580);
RECORD_AT(ResultHead, lastHolder, 584);

#if defined(EDITION_VOMB)
// Takes both offsets and checks the one for the edition being built, the six-chair number first.
// The size checks choose by kChairs instead, so the edition macro and the chair count must agree.
#define RECORD_AT_E(type, field, six, four) RECORD_AT(type, field, six)
#else
#define RECORD_AT_E(type, field, six, four) RECORD_AT(type, field, four)
#endif

static_assert(std::is_standard_layout_v<GameStateInfo>);
static_assert(sizeof(GameStateInfo) == (records::kChairs == 6 ? 1628 : 1612));
RECORD_AT(GameStateInfo, roundCount, 4);
RECORD_AT(GameStateInfo, stake, 8);
RECORD_AT(GameStateInfo, baseScore, 12);
RECORD_AT(GameStateInfo, turnChair, 16);
RECORD_AT(GameStateInfo, status, 20);
RECORD_AT(GameStateInfo, firstDealChair, 24);
RECORD_AT(GameStateInfo, firstPlayChair, 28);
RECORD_AT(GameStateInfo, bidTime, 32);
RECORD_AT(GameStateInfo, turnTime, 36);
RECORD_AT(GameStateInfo, forcedMoveLimit, 40);
RECORD_AT(GameStateInfo, delegatedTurnTime, 44);
RECORD_AT(GameStateInfo, furtherTime, 48);
RECORD_AT(GameStateInfo, anyFlag4000, 52);
RECORD_AT(GameStateInfo, trickPlays, 56);
RECORD_AT(GameStateInfo, lastPlayChair, 60);
RECORD_AT(GameStateInfo, lastHandValue, 64);
RECORD_AT(GameStateInfo, lastPlayCards, 68);
// lastPlayCards starts at 68 and holds 20 or 30 words, so this row begins at 68 + 80 = 148 or 68 +
// 120 = 188.
RECORD_AT_E(GameStateInfo, heldCounts, 148, 188);
RECORD_AT_E(GameStateInfo, ownCards, 172, 204);
RECORD_AT_E(GameStateInfo, shownChairs, 252, 324);
RECORD_AT_E(GameStateInfo, hands, 260, 332);
// hands takes 480 bytes in both editions, as 6 x 20 and 4 x 30 are both 120 words.
RECORD_AT_E(GameStateInfo, trickPoints, 740, 812);
RECORD_AT_E(GameStateInfo, chairPoints, 744, 816);
RECORD_AT_E(GameStateInfo, levelChair, 768, 832);
RECORD_AT_E(GameStateInfo, chairRecords, 776, 840);
RECORD_AT_E(GameStateInfo, bidValue, 920, 936);
RECORD_AT_E(GameStateInfo, keptAsideCard, 928, 944);
RECORD_AT_E(GameStateInfo, flipCard, 932, 948);
RECORD_AT_E(GameStateInfo, drawnChair, 936, 952);
RECORD_AT_E(GameStateInfo, payTime, 940, 956);
RECORD_AT_E(GameStateInfo, payMark, 944, 960);
RECORD_AT_E(GameStateInfo, receiveMark, 948, 964);
RECORD_AT_E(GameStateInfo, matchRunning, 952, 968);
RECORD_AT_E(GameStateInfo, newMatch, 953, 969);
RECORD_AT_E(GameStateInfo, previousResult, 956, 972);
RECORD_AT_E(GameStateInfo, delegation, 964, 980);
// The delegation row before this is padded to whole words: 8 bytes for six chairs, 4 for four.
RECORD_AT_E(GameStateInfo, totals, 972, 984);
RECORD_AT_E(GameStateInfo, lastPoints, 996, 1000);
RECORD_AT_E(GameStateInfo, declaration, 1020, 1016);
RECORD_AT_E(GameStateInfo, payState, 1044, 1032);
RECORD_AT_E(GameStateInfo, returnState, 1068, 1048);
RECORD_AT_E(GameStateInfo, offline, 1092, 1064);
RECORD_AT_E(GameStateInfo, tributeCards, 1100, 1068);
RECORD_AT_E(GameStateInfo, chairValues, 1580, 1548);
#if defined(EDITION_TAZU)
RECORD_AT(GameStateInfo, receivedTribute, 1564);
#endif
// With four chairs, receivedTribute adds 32 bytes between chairValues and this field: 1564 + 32 =
// 1596. With six, chairValues ends right at 1604.
RECORD_AT_E(GameStateInfo, exitRequests, 1604, 1596);

static_assert(std::is_standard_layout_v<StartInfo>);
static_assert(sizeof(StartInfo) == (records::kChairs == 6 ? 468 : 412));
RECORD_AT(StartInfo, stake, 4);
RECORD_AT(StartInfo, baseScore, 8);
RECORD_AT(StartInfo, turnChair, 12);
RECORD_AT(StartInfo, levelChair, 16);
RECORD_AT(StartInfo, firstDealChair, 20);
RECORD_AT(StartInfo, firstPlayChair, 24);
RECORD_AT(StartInfo, bidTime, 28);
RECORD_AT(StartInfo, turnTime, 32);
RECORD_AT(StartInfo, forcedMoveLimit, 36);
RECORD_AT(StartInfo, delegatedTurnTime, 40);
RECORD_AT(StartInfo, furtherTime, 44);
RECORD_AT(StartInfo, anyFlag4000, 48);
RECORD_AT(StartInfo, roundCount, 52);
RECORD_AT(StartInfo, ownCards, 56);
RECORD_AT_E(StartInfo, chairPoints, 136, 176);
RECORD_AT_E(StartInfo, chairRecords, 160, 192);
RECORD_AT_E(StartInfo, status, 304, 288);
RECORD_AT_E(StartInfo, keptAsideCard, 316, 300);
RECORD_AT_E(StartInfo, flipCard, 320, 304);
RECORD_AT_E(StartInfo, drawnChair, 324, 308);
RECORD_AT_E(StartInfo, payTime, 328, 312);
RECORD_AT_E(StartInfo, payMark, 332, 316);
RECORD_AT_E(StartInfo, receiveMark, 336, 320);
RECORD_AT_E(StartInfo, matchRunning, 340, 324);
RECORD_AT_E(StartInfo, newMatch, 341, 325);
// 24 bytes after flipCard, the same distance as in GameStateInfo, which ApplyStartInfo relies on
// for its block copy.
RECORD_AT_E(StartInfo, previousResult, 344, 328);
RECORD_AT_E(StartInfo, totals, 348, 332);
// lastPoints has no line of its own, but it is held in place: two rows of six words fill 348 to
// 396, two of four fill 332 to 364.
RECORD_AT_E(StartInfo, declaration, 396, 364);
RECORD_AT_E(StartInfo, payState, 420, 380);

static_assert(std::is_standard_layout_v<GameResultInfo>);
static_assert(sizeof(GameResultInfo) == (records::kChairs == 6 ? 1312 : 1256));
// Follows the 604-byte ResultHead directly, so a change to the head moves everything below.
RECORD_AT(GameResultInfo, roundCount, 604);
RECORD_AT(GameResultInfo, hands, 608);
RECORD_AT(GameResultInfo, chairPoints, 1088);
RECORD_AT_E(GameResultInfo, chairRecords, 1128, 1120);
RECORD_AT_E(GameResultInfo, resultText, 1272, 1216);
// The 15 text bytes and one reserved byte make 16, which keeps this word aligned.
RECORD_AT_E(GameResultInfo, flipCard, 1288, 1232);
RECORD_AT_E(GameResultInfo, drawnChair, 1292, 1236);
RECORD_AT_E(GameResultInfo, payTime, 1296, 1240);
RECORD_AT_E(GameResultInfo, payMark, 1300, 1244);
RECORD_AT_E(GameResultInfo, receiveMark, 1304, 1248);
RECORD_AT_E(GameResultInfo, matchRunning, 1308, 1252);
RECORD_AT_E(GameResultInfo, newMatch, 1309, 1253);
// One byte here, while the state and start records hold levelChair as a full word.
RECORD_AT_E(GameResultInfo, levelChair, 1310, 1254);

#undef RECORD_AT_E
#undef RECORD_AT
