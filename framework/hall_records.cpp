/*
 * Sizes and checks a lobby payload before its bytes are read as records: CheckHallPayload takes
 * the minimum length from HallRecordSize, and only a room record goes on to a check of its counts.
 */
#include "framework/hall_records.h"

#include <cstring>

size_t HallRecordSize(uint32_t kind)
{
    switch (kind)
    {
    case COPYDATA_ROOM_INFO:
        return kRoomRecordHead;
    case COPYDATA_LOOKER_ENTER:
    case COPYDATA_PLAYER_INFO:
        return sizeof(PlayerRecord);
    case COPYDATA_PLAYER_LEFT:
        return sizeof(PlayerLeftInfo);
    default:
        return 0;
    }
}

HallRecordCheck CheckHallPayload(uint32_t kind, const uint8_t* payload, size_t length)
{
    if (payload == nullptr || length == 0 || length % kHallBlockSize != 0)
        return HallRecordCheck::NotWholeBlocks;
    if (length < HallRecordSize(kind))
        return HallRecordCheck::Short;
    if (kind != COPYDATA_ROOM_INFO)
        return HallRecordCheck::Ok;
    HallTableInfo table;
    std::memcpy(&table, payload + sizeof(RoomInfo), sizeof(table));
    if (table.seatCount < 0 || table.seatCount > kMaxSeatRecords || table.lookerCount < 0 ||
        table.lookerCount > kMaxLookerRecords)
        return HallRecordCheck::BadCounts;
    // Both counts are in range by now, so the sum cannot overflow. Two seats and one looker-on
    // need 620 + 3 * 320 = 1580 bytes, which in whole blocks means at least 1584.
    size_t needed = kRoomRecordHead +
                    sizeof(PlayerRecord) * static_cast<size_t>(table.seatCount + table.lookerCount);
    return length < needed ? HallRecordCheck::Short : HallRecordCheck::Ok;
}
