#pragma once
// The framework's server notifications: codes and the bounded reading of their bodies.
// Portable; the dispatcher hands each body here with its length before anything is used.

#include "framework/game_protocol.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t NTF_PlayerQuit = 211000;
constexpr int32_t NTF_LookerLeft = 211020;
constexpr int32_t NTF_ToHall = 211025;
constexpr int32_t NTF_ScoreUpdate = 211030;
constexpr int32_t NTF_SilverShort = 211110;
constexpr int32_t NTF_ScoreShort = 211130;
constexpr int32_t NTF_ScoreOverLimit = 211132;
constexpr int32_t NTF_CallPlayer = 201200;
constexpr int32_t NTF_Chat = 201210;

// Layout of the score update: a count, 16 bytes not read, then entries of 52 bytes.
constexpr size_t kScoreUpdateHead = 20;
constexpr size_t kScoreEntrySize = 52;
constexpr size_t kScoreTitleField = 32;

struct ScoreEntry
{
    int32_t userId = 0;
    int32_t score = 0;
    int32_t silver = 0;
    int32_t secondAmount = 0;
    // Terminated within its field.
    char levelTitle[kScoreTitleField] = {};
};

// The entries of a score update, as many as the count names and the body holds (a negative
// count reads none). False when the body is shorter than its head.
bool ReadScoreUpdate(const uint8_t* body, size_t length, std::vector<ScoreEntry>& entries);

// The int at offset 0 (user id or the lobby's value); false when the body is shorter.
bool ReadLeadingInt(const uint8_t* body, size_t length, int32_t& value);

// A chat line or a call, copied whole with its text terminated; false when the body is
// shorter than the record.
bool ReadChatLine(const uint8_t* body, size_t length, ChatLineInfo& line);
bool ReadCallPlayer(const uint8_t* body, size_t length, CallPlayerInfo& call);

// Little-endian int at an offset that the caller has checked.
int32_t ReadInt32(const uint8_t* at);
