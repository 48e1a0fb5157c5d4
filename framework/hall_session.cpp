/*
 * Turns the lobby's command line into session values and keeps the table's player records for
 * lookup by user id. SetRoomData compares a room record with m_command, so the command line must
 * be in place before it is called. AddLooker then fills free looker-on records as users arrive.
 * The queries scan both arrays, where user id 0 marks a free record.
 */
#include "framework/hall_session.h"

#include "core/text_utils.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr int kMaxFields = 30;
constexpr int kRequiredFields = 9;

// Decimal, as the C library reads it; out-of-range values are clamped.
int ToInt(const char* text)
{
    // Text without leading digits gives 0. Where long has 64 bits the two comparisons below do the
    // clamping; where it has 32, strtol has already done it.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void CopyField(char* target, size_t size, const char* text)
{
    // Zeroing first and copying at most size - 1 characters leaves a terminator even when the text
    // is cut: a host of 40 characters keeps 31 in serverHost.
    std::memset(target, 0, size);
    std::strncpy(target, text, size - 1);
}
} // namespace

bool ParseHallCommandLine(const char* commandLine, int defaultPort, HallCommandLine& out)
{
    if (commandLine == nullptr)
        return false;
    std::string line(commandLine);
    if (!line.empty() && line[0] == '"')
        line = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
    // The split gets a writable, terminated copy, so the caller's command line stays as it was.
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    char* fields[kMaxFields] = {};
    int count = SplitString(text.data(), fields, kMaxFields, nullptr);
    if (count < kRequiredFields)
        return false;
    // Starting from the defaults leaves the title empty and the port 0 when their fields are
    // missing; nothing that out held before survives a successful parse.
    HallCommandLine values;
    values.gameId = ToInt(fields[0]);
    CopyField(values.serverHost, sizeof(values.serverHost), fields[1]);
    values.roomId = ToInt(fields[2]);
    values.hallWindow = static_cast<uint32_t>(std::strtoul(fields[3], nullptr, 10));
    values.passThrough = ToInt(fields[4]);
    values.userId = ToInt(fields[5]);
    values.tableNo = ToInt(fields[6]);
    values.chairNo = ToInt(fields[7]);
    values.looker = ToInt(fields[8]);
    // Field 10 exists only from a count of 11 on, and field 11 from 12. Field 9 is not read.
    if (count > 10)
        CopyField(values.gameTitle, sizeof(values.gameTitle), fields[10]);
    if (count > 11)
        values.serverPort = ToInt(fields[11]);
    if (values.serverPort == 0)
        values.serverPort = defaultPort;
    out = values;
    return true;
}

std::string BuildRestartCommandLine(const HallCommandLine& v)
{
    char line[512];
    // The order must match the indexes ParseHallCommandLine reads: the literal 0 lands in field 8,
    // the looker flag, 1 in field 9, the title in 10 and the port in 11. With terminated host and
    // title the line has at most 260 characters, so it fits.
    std::snprintf(line, sizeof(line), "\"%d|%s|%d|%u|%d|%d|%d|%d|%d|%d|%s|%d\"", v.gameId,
                  v.serverHost, v.roomId, v.hallWindow, v.passThrough, v.userId, v.tableNo,
                  v.chairNo, 0, 1, v.gameTitle, v.serverPort);
    return line;
}

std::string NameOf(const PlayerRecord& record)
{
    // A name of 32 characters fills its field without a terminator, hence the bounded length.
    return std::string(record.name, strnlen(record.name, sizeof(record.name)));
}

std::string DisplayNameOf(const PlayerRecord& record)
{
    std::string name = NameOf(record);
    size_t nickLength = strnlen(record.nickname, sizeof(record.nickname));
    if (nickLength == 0)
        return name;
    return name + "[" + std::string(record.nickname, nickLength) + "]";
}

RoomDataCheck CHallSession::SetRoomData(const uint8_t* record, size_t length)
{
    // This bounds the counts to 8 and 64 and proves that the records lie inside the payload, so
    // the copies below need no limits of their own.
    if (CheckHallPayload(COPYDATA_ROOM_INFO, record, length) != HallRecordCheck::Ok)
        return RoomDataCheck::BadRecord;
    // Copying the whole session carries m_command along, so the assignment at the end does not
    // lose it.
    CHallSession next(*this);
    std::memcpy(&next.m_room, record, sizeof(RoomInfo));
    std::memcpy(&next.m_table, record + sizeof(RoomInfo), sizeof(HallTableInfo));
    const uint8_t* players = record + kRoomRecordHead;
    int seats = next.m_table.seatCount;
    int lookers = next.m_table.lookerCount;
    std::memcpy(next.m_seats, players, sizeof(PlayerRecord) * seats);
    // Looker-on records follow the last seat record sent, not the eighth: with 2 seats the first
    // one starts at byte 620 + 2 * 320 = 1260.
    std::memcpy(next.m_lookers, players + sizeof(PlayerRecord) * seats,
                sizeof(PlayerRecord) * lookers);
    // The seat queries index m_seats by chair, so a record's position and its chair number must
    // agree.
    for (int i = 0; i < seats; ++i)
        if (next.m_seats[i].chair != i)
            return RoomDataCheck::ChairMismatch;
    const PlayerRecord* own = next.FindPlayer(m_command.userId);
    if (own == nullptr)
        return RoomDataCheck::NotFound;
    // Both flags are reduced to true or false first, so two different non-zero values still agree.
    if ((own->looker != 0) != (m_command.looker != 0))
        return RoomDataCheck::LookerMismatch;
    if (own->chair != m_command.chairNo)
        return RoomDataCheck::OwnChairMismatch;
    *this = next;
    return RoomDataCheck::Ok;
}

bool CHallSession::AddLooker(const PlayerRecord& record)
{
    // A record with id 0 would leave its place looking free, and the next arrival would overwrite
    // it.
    if (record.userId == 0)
        return false;
    for (auto& looker : m_lookers)
    {
        // The scan goes by user id and leaves m_table.lookerCount as the room record gave it, so
        // that count does not include arrivals stored here.
        if (looker.userId == 0)
        {
            looker = record;
            return true;
        }
    }
    return false;
}

const PlayerRecord* CHallSession::FindPlayer(int userId) const
{
    // Unused records hold id 0, so without this test a search for 0 would return the first empty
    // one.
    if (userId == 0)
        return nullptr;
    for (const auto& seat : m_seats)
        if (seat.userId == userId)
            return &seat;
    for (const auto& looker : m_lookers)
        if (looker.userId == userId)
            return &looker;
    return nullptr;
}

PlayerRecord* CHallSession::FindPlayer(int userId)
{
    // Shares the const overload's search; dropping const is allowed because this object is not
    // const here.
    return const_cast<PlayerRecord*>(static_cast<const CHallSession*>(this)->FindPlayer(userId));
}

int CHallSession::GetChairOf(int userId) const
{
    const PlayerRecord* record = FindPlayer(userId);
    // -1 keeps an unknown user apart from chair 0.
    return record != nullptr ? record->chair : -1;
}

int CHallSession::GetPortraitId(int userId) const
{
    const PlayerRecord* record = FindPlayer(userId);
    return record != nullptr ? record->portrait : 0;
}

bool CHallSession::IsFriend(int userId) const
{
    const PlayerRecord* record = FindPlayer(userId);
    return record != nullptr && record->isFriend != 0;
}

bool CHallSession::IsUnwelcome(int userId) const
{
    const PlayerRecord* record = FindPlayer(userId);
    return record != nullptr && record->unwelcome != 0;
}

bool CHallSession::IsKnown(int userId) const
{
    const PlayerRecord* record = FindPlayer(userId);
    return record != nullptr && record->known != 0;
}

bool CHallSession::IsSpecialUser(int userId) const
{
    if (userId == 0)
        return false;
    // The order is the reverse of FindPlayer's, so building this on FindPlayer would change the
    // answer for a user present in both arrays.
    for (const auto& looker : m_lookers)
        if (looker.userId == userId)
            return (looker.flags & PLAYER_SPECIAL) != 0;
    for (const auto& seat : m_seats)
        if (seat.userId == userId)
            return (seat.flags & PLAYER_SPECIAL) != 0;
    return false;
}

bool CHallSession::IsLookerOnUser(int userId) const
{
    if (userId == 0)
        return false;
    // A seat takes precedence here. The array that holds the user decides, not the record's looker
    // field.
    for (const auto& seat : m_seats)
        if (seat.userId == userId)
            return false;
    for (const auto& looker : m_lookers)
        if (looker.userId == userId)
            return true;
    return false;
}

std::string CHallSession::GetPlayerName(int userId) const
{
    const PlayerRecord* record = FindPlayer(userId);
    return record != nullptr ? NameOf(*record) : std::string();
}

std::string CHallSession::GetPlayerDisplayName(int userId) const
{
    const PlayerRecord* record = FindPlayer(userId);
    return record != nullptr ? DisplayNameOf(*record) : std::string();
}

int CHallSession::GetSeatUserId(int seat) const
{
    // An empty seat also yields 0, so the result does not tell it from an index out of range.
    return seat >= 0 && seat < kMaxSeatRecords ? m_seats[seat].userId : 0;
}

std::string CHallSession::GetSeatName(int seat) const
{
    return seat >= 0 && seat < kMaxSeatRecords ? NameOf(m_seats[seat]) : std::string();
}

std::string CHallSession::GetSeatDisplayName(int seat) const
{
    return seat >= 0 && seat < kMaxSeatRecords ? DisplayNameOf(m_seats[seat]) : std::string();
}

HallStatusReport CHallSession::MakeStatusReport(uint32_t mainWindow, int requiredMajor,
                                                int requiredMinor, bool dropped) const
{
    // The braces clear the whole record, so the 38 trailing words go out as zeros.
    HallStatusReport report{};
    report.mainWindow = mainWindow;
    report.userId = m_command.userId;
    report.tableNo = m_command.tableNo;
    report.chair = m_command.chairNo;
    report.requiredMajor = requiredMajor;
    report.looker = m_command.looker;
    report.dropped = dropped ? 1 : 0;
    report.gameId = m_command.gameId;
    report.requiredMinor = requiredMinor;
    return report;
}
