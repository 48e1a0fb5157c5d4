#pragma once
// Records that cross the lobby link (WM_COPYDATA), little-endian, with their checks.

#include <cstddef>
#include <cstdint>

// Kinds in the copy-data structure's data word.
constexpr uint32_t COPYDATA_ROOM_INFO = 1;
constexpr uint32_t COPYDATA_GAME_STATUS = 2;
constexpr uint32_t COPYDATA_LOOKER_ENTER = 4;
constexpr uint32_t COPYDATA_GAME_STATUS_DROPPED = 5;
constexpr uint32_t COPYDATA_PLAYER_LEFT = 6;
constexpr uint32_t COPYDATA_PLAYER_INFO = 7;

constexpr int kMaxSeatRecords = 8;
constexpr int kMaxLookerRecords = 64;
// The lobby's payloads are whole blocks of the cipher.
constexpr size_t kHallBlockSize = 16;

// Room options.
constexpr int32_t ROOM_SILVER_FIRST = 0x4;
constexpr int32_t ROOM_NO_LEAVE_IN_GAME = 0x4000;
// Player flags.
constexpr int32_t PLAYER_SPECIAL = 0x1000;

struct RoomInfo
{
    uint8_t unread0[12];
    int32_t roomNo;
    int32_t options;
    char roomName[64];
    char advertHost[64];
    char noticeHost[64];
    char position[68];
    int32_t noticePeriod;
    uint8_t unread284[8];
    int32_t param1;
    int32_t param2;
    uint8_t unread300[4];
    int32_t param3;
    int32_t param4;
    int32_t param5;
    int32_t param6;
    uint8_t unread320[124];
};
static_assert(sizeof(RoomInfo) == 444, "room record is 444 bytes");
static_assert(offsetof(RoomInfo, roomName) == 20 && offsetof(RoomInfo, position) == 212 &&
                  offsetof(RoomInfo, noticePeriod) == 280 && offsetof(RoomInfo, param1) == 292 &&
                  offsetof(RoomInfo, param3) == 304 && offsetof(RoomInfo, param6) == 316,
              "room record layout");

struct HallTableInfo
{
    uint8_t unread0[8];
    int32_t seatCount;
    int32_t lookerCount;
    uint8_t unread16[160];
};
static_assert(sizeof(HallTableInfo) == 176, "table record is 176 bytes");

struct PlayerRecord
{
    int32_t userId;
    int32_t flags;
    uint8_t unread8[12];
    char name[32];
    char nickname[20];
    int32_t portrait;
    uint8_t unread76[4];
    int32_t silver;
    int32_t secondAmount;
    char levelTitle[16];
    int32_t score;
    int32_t experience;
    int32_t disconnections;
    int32_t networkSpeed;
    int32_t won;
    int32_t lost;
    int32_t drawn;
    uint8_t unread132[12];
    int32_t chair;
    int32_t looker;
    uint8_t unread152[8];
    int32_t isFriend;
    int32_t unwelcome;
    int32_t known;
    uint8_t unread172[20];
    char watchedName[32];
    uint8_t unread224[96];
};
static_assert(sizeof(PlayerRecord) == 320, "player record is 320 bytes");
static_assert(offsetof(PlayerRecord, name) == 20 && offsetof(PlayerRecord, portrait) == 72 &&
                  offsetof(PlayerRecord, silver) == 80 &&
                  offsetof(PlayerRecord, levelTitle) == 88 &&
                  offsetof(PlayerRecord, drawn) == 128 && offsetof(PlayerRecord, chair) == 144 &&
                  offsetof(PlayerRecord, isFriend) == 160 &&
                  offsetof(PlayerRecord, watchedName) == 192,
              "player record layout");

constexpr size_t kRoomRecordHead = sizeof(RoomInfo) + sizeof(HallTableInfo);
static_assert(kRoomRecordHead == 620, "room record head");
// The largest room record: every seat and looker-on record.
constexpr size_t kMaxHallRecordSize =
    kRoomRecordHead + sizeof(PlayerRecord) * (kMaxSeatRecords + kMaxLookerRecords);

struct PlayerLeftInfo
{
    uint32_t hallWindow;
    int32_t userId;
    int32_t tableNo;
    int32_t chair;
};
static_assert(sizeof(PlayerLeftInfo) == 16, "player-left record is 16 bytes");

struct HallStatusReport
{
    uint32_t mainWindow;
    int32_t userId;
    int32_t tableNo;
    int32_t chair;
    int32_t requiredMajor;
    int32_t looker;
    int32_t dropped;
    int32_t gameId;
    int32_t requiredMinor;
    int32_t zero[38];
};
static_assert(sizeof(HallStatusReport) == 188, "status report is 188 bytes");

enum class HallRecordCheck
{
    Ok,
    NotWholeBlocks, // the payload is empty or not a whole number of cipher blocks
    Short,          // shorter than the record (and, for a room, its counts of records)
    BadCounts,      // negative counts, or more than 8 seats or 64 lookers-on
};
// Checks a decrypted payload's size (and a room record's counts) before it is read.
HallRecordCheck CheckHallPayload(uint32_t kind, const uint8_t* payload, size_t length);
// The record size a kind of the lobby's records needs; 0 for other kinds.
size_t HallRecordSize(uint32_t kind);
