/*
 * Checks the player list's texts and row bookkeeping, and the updates that write scores into a
 * session's records. Rows are found by user id, and their index shifts when an earlier row is
 * removed. Score updates reach seats and lookers-on by user id, while a hand result goes to seats
 * by position; both return the ids of the users they changed, so that a caller can tell which
 * records are new.
 */
#include "framework/player_rows.h"

#include "tests/framework/record_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
PlayerRecord Player(int32_t userId, const char* name)
{
    PlayerRecord record{};
    record.userId = userId;
    std::strncpy(record.name, name, sizeof record.name - 1);
    return record;
}

TEST(PlayerRows, ColumnsFollowTheSilverFirstOption)
{
    EXPECT_STREQ(PlayerColumnSpec(0),
                 "用户名|100|0|昵称|50|0|级别|50|0|积分|80|0|银子|60|0|旁观对象|100|0|");
    EXPECT_STREQ(PlayerColumnSpec(4),
                 "用户名|100|0|昵称|50|0|银子|80|0|级别|50|0|积分|60|0|旁观对象|100|0|");
    // With every bit set except 4 the default order comes back, so the other option bits have no
    // say in the columns.
    EXPECT_STREQ(PlayerColumnSpec(~4), PlayerColumnSpec(0));
}

TEST(PlayerRows, CellTexts)
{
    PlayerRecord record = Player(5, "ann");
    std::memcpy(record.nickname, "nick", 5);
    // Without a terminator the reader has to stop at the field's 16 bytes; the watched name passed
    // as "w" appears once the record is a looker's.
    std::memset(record.levelTitle, 'L', sizeof record.levelTitle); // unterminated
    record.score = -12;
    record.silver = 3400;
    EXPECT_EQ(PlayerCellText(record, PlayerColumn::Name, "w"), "ann");
    EXPECT_EQ(PlayerCellText(record, PlayerColumn::Nickname, "w"), "nick");
    EXPECT_EQ(PlayerCellText(record, PlayerColumn::Level, "w"), std::string(16, 'L'));
    EXPECT_EQ(PlayerCellText(record, PlayerColumn::Score, "w"), "-12");
    EXPECT_EQ(PlayerCellText(record, PlayerColumn::Silver, "w"), "3400");
    EXPECT_EQ(PlayerCellText(record, PlayerColumn::Watched, "w"), "");
    record.looker = 1;
    EXPECT_EQ(PlayerCellText(record, PlayerColumn::Watched, "w"), "w");
    EXPECT_TRUE(HasPlayerRow(record));
    EXPECT_FALSE(HasPlayerRow(Player(0, "x")));
    EXPECT_FALSE(HasPlayerRow(Player(3, "")));
}

TEST(PlayerRows, RowsAreFoundByUserId)
{
    CPlayerRows rows;
    rows.Add(7);
    rows.Add(9);
    rows.Add(11);
    EXPECT_EQ(rows.Find(9), 1);
    EXPECT_EQ(rows.Remove(7), 0);
    EXPECT_EQ(rows.Find(9), 0);
    EXPECT_EQ(rows.Find(11), 1);
    EXPECT_EQ(rows.Remove(7), -1);
    EXPECT_EQ(rows.Find(0), -1);
    EXPECT_EQ(rows.UserAt(5), 0);
}

// Results follow the order of the entries, not of the records: 30 comes before 10, and the unknown
// 999 is skipped. A title is cut at 15 bytes without splitting a two-byte character, so 15 + 2
// drops the character and 13 + 2 keeps it.
TEST(PlayerRows, ScoreUpdateReplacesKnownRecordsOnly)
{
    CHallSession session;
    session.MutableSeat(0) = Player(10, "a");
    session.MutableLooker(3) = Player(30, "c");
    std::vector<ScoreEntry> entries(3);
    entries[0].userId = 30;
    entries[0].score = 5;
    entries[0].silver = 6;
    entries[0].secondAmount = 7;
    std::strcpy(entries[0].levelTitle, "short");
    entries[1].userId = 999;
    entries[2].userId = 10;
    // 15 ASCII bytes then a two-byte character: the field keeps the 15 bytes.
    std::strcpy(entries[2].levelTitle, "abcdefghijklmno\xc4\xe3");
    const auto found = ApplyScoreUpdate(session, entries);
    EXPECT_EQ(found, (std::vector<int32_t>{30, 10}));
    const PlayerRecord& looker = session.Looker(3);
    EXPECT_EQ(looker.score, 5);
    EXPECT_EQ(looker.silver, 6);
    EXPECT_EQ(looker.secondAmount, 7);
    EXPECT_STREQ(looker.levelTitle, "short");
    EXPECT_STREQ(session.Seat(0).levelTitle, "abcdefghijklmno");
    // 13 bytes then a character that fills the field's 15 bytes exactly.
    std::strcpy(entries[2].levelTitle, "abcdefghijklm\xc4\xe3zz");
    ApplyScoreUpdate(session, entries);
    EXPECT_STREQ(session.Seat(0).levelTitle, "abcdefghijklm\xc4\xe3");
}

// A hand result body: chair count at 8, the arrays at their offsets.
CRecordBytes ResultBody(int32_t chairs)
{
    const size_t size = 560;
    CRecordBytes body(size);
    body.Int(8, chairs);
    for (int i = 0; i < 8; ++i)
    {
        const size_t at = 4 * static_cast<size_t>(i);
        // The new score is the value at 160 plus the change at 288, and silver is 192 plus 320.
        // For seat 3 that gives 300 + 4 = 304 and 3000 - 4 = 2996.
        body.Int(160 + at, 100 * i).Int(192 + at, 1000 * i);
        body.Int(288 + at, i + 1).Int(320 + at, -(i + 1)).Int(384 + at, 50 + i);
        body.Text(416 + 16 * static_cast<size_t>(i), std::string(16, static_cast<char>('a' + i)));
    }
    return body;
}

TEST(PlayerRows, GameResultUpdatesSeatsBoundedByRecordAndBody)
{
    struct Case
    {
        int32_t chairs;
        size_t size;
        size_t changed;
    };
    // The chair count is limited to the 8 seats and by the body. With 448 bytes there are (448 -
    // 416) / 16 = 2 whole titles, so two seats change although six are announced. With 11 bytes
    // the count itself, at 8 to 11, is incomplete and nothing changes.
    const Case cases[] = {{0, 560, 0},  {4, 560, 4},          {100, 560, 8},
                          {-3, 560, 0}, {6, 416 + 16 * 2, 2}, {6, 11, 0}};
    for (const Case& c : cases)
    {
        CHallSession session;
        for (int i = 0; i < 8; ++i)
            session.MutableSeat(i) = Player(10 + i, "p");
        CRecordBytes body = ResultBody(c.chairs);
        const auto changed = ApplyGameResult(session, body.Bytes().data(), c.size);
        ASSERT_EQ(changed.size(), c.changed) << c.chairs << " " << c.size;
        for (size_t i = 0; i < 8; ++i)
        {
            const PlayerRecord& seat = session.Seat(static_cast<int>(i));
            if (i < c.changed)
            {
                EXPECT_EQ(changed[i], static_cast<int32_t>(10 + i));
                EXPECT_EQ(seat.score, static_cast<int32_t>(100 * i + i + 1));
                EXPECT_EQ(seat.silver,
                          static_cast<int32_t>(1000 * i) - static_cast<int32_t>(i + 1));
                EXPECT_EQ(seat.secondAmount, static_cast<int32_t>(50 + i));
                EXPECT_EQ(std::string(seat.levelTitle),
                          std::string(15, static_cast<char>('a' + i)));
            }
            else
            {
                EXPECT_EQ(seat.score, 0);
                EXPECT_EQ(seat.levelTitle[0], '\0');
            }
        }
    }
}

// The same user in a seat does not count here. Id 0 finds nothing, although the unused looker
// records hold it.
TEST(PlayerRows, LookerSearchSkipsSeats)
{
    CHallSession session;
    session.MutableSeat(1) = Player(44, "seated");
    EXPECT_EQ(FindLookerRecord(session, 44), nullptr);
    session.MutableLooker(5) = Player(44, "looking");
    EXPECT_EQ(FindLookerRecord(session, 44), &session.MutableLooker(5));
    EXPECT_EQ(FindLookerRecord(session, 0), nullptr);
}
} // namespace
