/*
 * Supplies the player list's column titles, cell texts and row order, and writes score updates and
 * hand results into the session's player records. CPlayerRows holds user ids alone; a cell's text
 * comes from the PlayerRecord passed to PlayerCellText. ApplyScoreUpdate finds its records by user
 * id, ApplyGameResult by chair, and both return user ids, which CPlayerRows::Find can turn into
 * rows.
 */
#include "framework/player_rows.h"

#include "framework/dbcs_text.h"

#include <algorithm>
#include <cstring>

// The titles here are repeated in the kColumn constants below, so renaming a column means changing
// both specifications and its constant.
const char kPlayerColumnsNormal[] =
    "用户名|100|0|昵称|50|0|级别|50|0|积分|80|0|银子|60|0|旁观对象|100|0|";
const char kPlayerColumnsSilverFirst[] =
    "用户名|100|0|昵称|50|0|银子|80|0|级别|50|0|积分|60|0|旁观对象|100|0|";
const char kColumnName[] = "用户名";
const char kColumnNickname[] = "昵称";
const char kColumnLevel[] = "级别";
const char kColumnScore[] = "积分";
const char kColumnSilver[] = "银子";
const char kColumnWatched[] = "旁观对象";

const char* PlayerColumnSpec(int32_t roomOptions)
{
    return (roomOptions & ROOM_SILVER_FIRST) != 0 ? kPlayerColumnsSilverFirst
                                                  : kPlayerColumnsNormal;
}

const char* PlayerColumnTitle(PlayerColumn column)
{
    switch (column)
    {
    case PlayerColumn::Name:
        return kColumnName;
    case PlayerColumn::Nickname:
        return kColumnNickname;
    case PlayerColumn::Level:
        return kColumnLevel;
    case PlayerColumn::Score:
        return kColumnScore;
    case PlayerColumn::Silver:
        return kColumnSilver;
    case PlayerColumn::Watched:
        return kColumnWatched;
    }
    // Serves a value outside the enumeration. Without a default label, compilers can warn when a
    // new column lacks its case.
    return "";
}

namespace
{
std::string FieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}
} // namespace

std::string PlayerCellText(const PlayerRecord& record, PlayerColumn column,
                           const std::string& watchedName)
{
    switch (column)
    {
    case PlayerColumn::Name:
        return FieldText(record.name, sizeof record.name);
    case PlayerColumn::Nickname:
        return FieldText(record.nickname, sizeof record.nickname);
    case PlayerColumn::Level:
        return FieldText(record.levelTitle, sizeof record.levelTitle);
    case PlayerColumn::Score:
        return std::to_string(record.score);
    case PlayerColumn::Silver:
        return std::to_string(record.silver);
    case PlayerColumn::Watched:
        // A seated player's cell stays empty even when the caller passes a name.
        return record.looker != 0 ? watchedName : std::string();
    }
    return std::string();
}

bool HasPlayerRow(const PlayerRecord& record)
{
    return record.userId != 0 && record.name[0] != '\0';
}

int CPlayerRows::Add(int32_t userId)
{
    // Ids are not compared with existing rows: adding one twice gives two rows, and Find and
    // Remove act on the first.
    m_userIds.push_back(userId);
    return Count() - 1;
}

int CPlayerRows::Remove(int32_t userId)
{
    const int row = Find(userId);
    // Later rows move up by one, so row indexes held elsewhere go stale: removing 7 from 5, 7, 9
    // returns 1 and leaves 9 at row 1.
    if (row >= 0)
        m_userIds.erase(m_userIds.begin() + row);
    return row;
}

int CPlayerRows::Find(int32_t userId) const
{
    // 0 is UserAt's answer for a row out of range, so it must not match a row, even if one was
    // added with it.
    if (userId == 0)
        return -1;
    const auto it = std::find(m_userIds.begin(), m_userIds.end(), userId);
    return it == m_userIds.end() ? -1 : static_cast<int>(it - m_userIds.begin());
}

int32_t CPlayerRows::UserAt(int row) const
{
    return row >= 0 && row < Count() ? m_userIds[static_cast<size_t>(row)] : 0;
}

std::vector<int32_t> ApplyScoreUpdate(CHallSession& session, const std::vector<ScoreEntry>& entries)
{
    std::vector<int32_t> found;
    for (const ScoreEntry& entry : entries)
    {
        PlayerRecord* record = session.FindPlayer(entry.userId);
        if (record == nullptr)
            continue;
        record->silver = entry.silver;
        record->score = entry.score;
        record->secondAmount = entry.secondAmount;
        // The entry's title field has 32 bytes and the record's 16, so a long title is shortened
        // here.
        CopyToField(record->levelTitle, sizeof record->levelTitle, entry.levelTitle);
        found.push_back(entry.userId);
    }
    return found;
}

std::vector<int32_t> ApplyGameResult(CHallSession& session, const uint8_t* body, size_t length)
{
    std::vector<int32_t> changed;
    if (body == nullptr || length < kResultChairCount + 4)
        return changed;
    int32_t count = ReadInt32(body + kResultChairCount);
    // Eight is also the size of the session's seat array, so MutableSeat, which checks nothing,
    // gets a valid index.
    count = std::clamp(count, 0, kResultMaxChairs);
    for (int i = 0; i < count; ++i)
    {
        const size_t title = kResultLevelTitle + kResultTitleField * static_cast<size_t>(i);
        // Titles lie behind all the other arrays, so this one test covers every read for the
        // chair: chair 0 needs 432 bytes, chair 7 needs 544. A shorter body still updates the
        // seats before the break.
        if (title + kResultTitleField > length)
            break;
        const size_t at = 4 * static_cast<size_t>(i);
        PlayerRecord& seat = session.MutableSeat(i);
        // The extra byte terminates a title that fills all 16 bytes.
        char text[kResultTitleField + 1] = {};
        std::memcpy(text, body + title, kResultTitleField);
        CopyToField(seat.levelTitle, sizeof seat.levelTitle, text);
        seat.secondAmount = ReadInt32(body + kResultSecondAmount + at);
        // Wrapping arithmetic: the server's values are taken as they come.
        seat.score =
            static_cast<int32_t>(static_cast<uint32_t>(ReadInt32(body + kResultScoreBefore + at)) +
                                 static_cast<uint32_t>(ReadInt32(body + kResultScoreChange + at)));
        // A loss works through the same unsigned sum: 500 and -200 give 300, and signed overflow,
        // undefined in C++, cannot occur.
        seat.silver =
            static_cast<int32_t>(static_cast<uint32_t>(ReadInt32(body + kResultSilverBefore + at)) +
                                 static_cast<uint32_t>(ReadInt32(body + kResultSilverChange + at)));
        changed.push_back(seat.userId);
    }
    return changed;
}

PlayerRecord* FindLookerRecord(CHallSession& session, int32_t userId)
{
    if (userId == 0)
        return nullptr;
    // Looks at the looker-on records alone, so a user who also has a seat gets the record that
    // FindPlayer would pass over.
    for (int i = 0; i < kMaxLookerRecords; ++i)
        if (session.MutableLooker(i).userId == userId)
            return &session.MutableLooker(i);
    return nullptr;
}
