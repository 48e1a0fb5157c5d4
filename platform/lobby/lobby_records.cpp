/*
 * Builds the records and the command line that describe a table to the client. Configured names
 * pass through the caller's converter and are then cut to fixed-size fields, while numbers are
 * copied as they stand. The room record is one byte vector that ends in player records, so its
 * length follows the counts stored in its table part. Nothing is kept between calls.
 */
#include "platform/lobby/lobby_records.h"

#include <algorithm>
#include <cstring>

namespace
{
// Copies at most N - 1 bytes into the zeroed field, so a terminator always remains: a 40-byte text
// in a 32-byte field keeps its first 31 bytes.
template <size_t N> void Put(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}
} // namespace

PlayerRecord MakePlayerRecord(const TablePlayer& player, bool looker, const TextConverter& convert)
{
    PlayerRecord record{};
    record.userId = player.userId;
    Put(record.name, convert(player.name));
    Put(record.nickname, convert(player.nickname));
    record.portrait = player.portrait;
    record.silver = player.silver;
    record.score = player.score;
    Put(record.levelTitle, looker ? "旁观" : "玩家");
    record.chair = player.chair;
    record.looker = looker ? 1 : 0;
    return record;
}

std::vector<uint8_t> MakeRoomRecord(const TableConfig& config, const TextConverter& convert)
{
    RoomInfo room{};
    room.roomNo = config.roomId;
    room.options = config.options;
    Put(room.roomName, convert(config.roomName));
    Put(room.advertHost, convert(config.advertHost));
    Put(room.noticeHost, convert(config.noticeHost));
    Put(room.position, convert(config.roomName));
    HallTableInfo table{};
    // The stored counts are the capped ones, and the loops below append exactly that many records.
    // A reader can therefore find the first looker at seatCount records past the table part.
    int seats = std::min<int>(static_cast<int>(config.chairs.size()), kMaxSeatRecords);
    int lookers = std::min<int>(static_cast<int>(config.lookers.size()), kMaxLookerRecords);
    table.seatCount = seats;
    table.lookerCount = lookers;
    std::vector<uint8_t> bytes(sizeof(room) + sizeof(table));
    std::memcpy(bytes.data(), &room, sizeof(room));
    std::memcpy(bytes.data() + sizeof(room), &table, sizeof(table));
    auto append = [&bytes](const PlayerRecord& record)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
        bytes.insert(bytes.end(), p, p + sizeof(record));
    };
    for (int i = 0; i < seats; ++i)
        append(MakePlayerRecord(config.chairs[i], false, convert));
    for (int i = 0; i < lookers; ++i)
        append(MakePlayerRecord(config.lookers[i], true, convert));
    return bytes;
}

PlayerLeftInfo MakePlayerLeft(uint32_t hallWindow, const TableConfig& config, int chair)
{
    PlayerLeftInfo info{};
    info.hallWindow = hallWindow;
    info.tableNo = config.tableNo;
    info.chair = chair;
    // A chair outside the table is still reported, but with userId left at 0.
    if (chair >= 0 && chair < static_cast<int>(config.chairs.size()))
        info.userId = config.chairs[chair].userId;
    return info;
}

std::string MakeClientCommandLine(const TableConfig& config, uint32_t hallWindow, int userId,
                                  int chair, bool looker, int port, const TextConverter& convert)
{
    std::string title = convert(config.title);
    // The separator must not occur inside a field: "A|B" becomes "AB", which keeps the port in
    // twelfth place.
    title.erase(std::remove(title.begin(), title.end(), '|'), title.end());
    return std::to_string(config.gameId) + "|" + config.host + "|" + std::to_string(config.roomId) +
           "|" + std::to_string(hallWindow) + "|0|" + std::to_string(userId) + "|" +
           std::to_string(config.tableNo) + "|" + std::to_string(chair) + "|" +
           (looker ? "1" : "0") + "|0|" + title + "|" + std::to_string(port);
}
