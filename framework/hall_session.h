#pragma once
// What the client knows of its lobby session: the command-line values, the room record and
// every player record of the table, with the queries the rest of the client asks. Portable.

#include "framework/hall_records.h"

#include <cstdint>
#include <string>

struct HallCommandLine
{
    int gameId = 0;
    char serverHost[32] = {};
    int roomId = 0;
    uint32_t hallWindow = 0;
    int passThrough = 0;
    int userId = 0;
    int tableNo = -1;
    int chairNo = -1;
    int looker = 0;
    int serverPort = 0;
    char gameTitle[128] = {};
};

// Reads the lobby's command line: '|'-separated fields, optionally in one pair of double
// quotes. False (values untouched) with fewer than nine fields. A port of 0 or none becomes
// defaultPort.
bool ParseHallCommandLine(const char* commandLine, int defaultPort, HallCommandLine& out);
// The command line the program restarts itself with (looker-on flag 0, field 9 equal to 1).
std::string BuildRestartCommandLine(const HallCommandLine& values);

enum class RoomDataCheck
{
    Ok,
    BadRecord,     // size, block or count check of the payload failed
    ChairMismatch, // seat record i does not hold chair i
    NotFound,      // the own user id is in no record
    LookerMismatch,
    OwnChairMismatch,
};

class CHallSession
{
public:
    CHallSession() = default;

    HallCommandLine& CommandLine() { return m_command; }
    const HallCommandLine& CommandLine() const { return m_command; }

    // Takes a decrypted room record of length bytes: checked in a copy, committed only when
    // every check passes; on a refusal nothing changes.
    RoomDataCheck SetRoomData(const uint8_t* record, size_t length);
    // Stores a looker-on arrival in the first free looker-on record; false when all are
    // taken or the record is empty (user id 0).
    bool AddLooker(const PlayerRecord& record);

    const RoomInfo& Room() const { return m_room; }
    const HallTableInfo& Table() const { return m_table; }
    const PlayerRecord& Seat(int index) const { return m_seats[index]; }
    const PlayerRecord& Looker(int index) const { return m_lookers[index]; }
    PlayerRecord& MutableSeat(int index) { return m_seats[index]; }
    PlayerRecord& MutableLooker(int index) { return m_lookers[index]; }
    // The number of seat records of the room record.
    int GetSeatCount() const { return m_table.seatCount; }

    // Searches the seats, then the lookers-on; user id 0 matches nothing.
    const PlayerRecord* FindPlayer(int userId) const;
    PlayerRecord* FindPlayer(int userId);
    int GetChairOf(int userId) const;
    int GetPortraitId(int userId) const;
    bool IsFriend(int userId) const;
    bool IsUnwelcome(int userId) const;
    bool IsKnown(int userId) const;
    // The looker-on record decides when the user is both seated and looking on.
    bool IsSpecialUser(int userId) const;
    bool IsLookerOnUser(int userId) const;
    std::string GetPlayerName(int userId) const;
    std::string GetPlayerDisplayName(int userId) const;
    // Seat index 0 to 7; 0 or "" outside.
    int GetSeatUserId(int seat) const;
    std::string GetSeatName(int seat) const;
    std::string GetSeatDisplayName(int seat) const;

    // The status report for the lobby, with mainWindow in word 0.
    HallStatusReport MakeStatusReport(uint32_t mainWindow, int requiredMajor, int requiredMinor,
                                      bool dropped) const;

private:
    HallCommandLine m_command;
    RoomInfo m_room{};
    HallTableInfo m_table{};
    PlayerRecord m_seats[kMaxSeatRecords]{};
    PlayerRecord m_lookers[kMaxLookerRecords]{};
};

// The record's name, up to its terminator or the end of its field.
std::string NameOf(const PlayerRecord& record);
// "%s[%s]" of name and nickname when the nickname is not empty, else the name.
std::string DisplayNameOf(const PlayerRecord& record);
