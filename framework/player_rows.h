#pragma once
// The player list's model: its columns, the texts of a row, the rows by user id, and the
// score updates and hand results applied to the session's player records. Portable.

#include "framework/hall_session.h"
#include "framework/notify_bodies.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern const char kPlayerColumnsNormal[];
extern const char kPlayerColumnsSilverFirst[];
extern const char kColumnName[];     // "用户名"
extern const char kColumnNickname[]; // "昵称"
extern const char kColumnLevel[];    // "级别"
extern const char kColumnScore[];    // "积分"
extern const char kColumnSilver[];   // "银子"
extern const char kColumnWatched[];  // "旁观对象"

enum class PlayerColumn
{
    Name,
    Nickname,
    Level,
    Score,
    Silver,
    Watched,
};
constexpr int kPlayerColumnCount = 6;

// The column specification of the report list for the room's options.
const char* PlayerColumnSpec(int32_t roomOptions);
// The title of a column.
const char* PlayerColumnTitle(PlayerColumn column);
// The text of a record's cell; watchedName is the seat name of a looker-on's chair.
std::string PlayerCellText(const PlayerRecord& record, PlayerColumn column,
                           const std::string& watchedName);

// Whether a record gets a row: a non-zero user id and a name.
bool HasPlayerRow(const PlayerRecord& record);

// The list's rows in order, each by user id.
class CPlayerRows
{
public:
    void Clear() { m_userIds.clear(); }
    // Appends a row; its index.
    int Add(int32_t userId);
    // Removes the row of a user id; its former index, -1 when none.
    int Remove(int32_t userId);
    // The row of a user id, -1 when none.
    int Find(int32_t userId) const;
    int32_t UserAt(int row) const;
    int Count() const { return static_cast<int>(m_userIds.size()); }

private:
    std::vector<int32_t> m_userIds;
};

// Replaces silver, score, second amount and level title (cut to the record's field on a
// character boundary) of every known user of the entries; the user ids that were found.
std::vector<int32_t> ApplyScoreUpdate(CHallSession& session,
                                      const std::vector<ScoreEntry>& entries);

// Offsets in the hand result body.
constexpr size_t kResultChairCount = 8;
constexpr size_t kResultScoreBefore = 160;
constexpr size_t kResultSilverBefore = 192;
constexpr size_t kResultScoreChange = 288;
constexpr size_t kResultSilverChange = 320;
constexpr size_t kResultSecondAmount = 384;
constexpr size_t kResultLevelTitle = 416;
constexpr size_t kResultTitleField = 16;
constexpr int kResultMaxChairs = 8;

// Applies a hand result to the seat records 0 to the chair count - 1, bounded by the seat
// records and by the body; the user ids of the seats that changed (0 for an empty seat).
std::vector<int32_t> ApplyGameResult(CHallSession& session, const uint8_t* body, size_t length);

// The looker-on record of a user id, null when none (seat records are not searched).
PlayerRecord* FindLookerRecord(CHallSession& session, int32_t userId);
