/*
 * Checks how the lobby's command line is parsed and rebuilt, and how a session takes room records
 * and answers questions about the players in them. The fixture gives each of its tests a new
 * session whose command line says that user 1001 sits on chair 1; a room record has to agree with
 * that to be accepted. Tests build records as bytes, pass them through Send to SetRoomData, and
 * then query the session by user id or seat.
 */
#include "framework/hall_session.h"
#include "tests/framework/record_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The fallback that the parser uses when the line itself gives no usable port.
constexpr int kPort = 21260;

// The line's own port 23000 wins over kPort. The window value 65570 does not fit in 16 bits, so a
// narrower field would lose part of it.
TEST(HallCommandLine, ReadsTheTwelveFields)
{
    HallCommandLine v;
    ASSERT_TRUE(
        ParseHallCommandLine("\"3|127.0.0.1|41|65570|9|1001|2|5|0|x|牌桌|23000\"", kPort, v));
    EXPECT_EQ(v.gameId, 3);
    EXPECT_STREQ(v.serverHost, "127.0.0.1");
    EXPECT_EQ(v.roomId, 41);
    EXPECT_EQ(v.hallWindow, 65570u);
    EXPECT_EQ(v.passThrough, 9);
    EXPECT_EQ(v.userId, 1001);
    EXPECT_EQ(v.tableNo, 2);
    EXPECT_EQ(v.chairNo, 5);
    EXPECT_EQ(v.looker, 0);
    EXPECT_STREQ(v.gameTitle, "牌桌");
    EXPECT_EQ(v.serverPort, 23000);
}

TEST(HallCommandLine, FieldCountsAndPorts)
{
    struct Case
    {
        const char* line;
        bool accepted;
        int port;
        const char* title;
    };
    // Nine fields are the least accepted; the title is then empty and the port falls back to
    // kPort. The fallback also covers a port that is missing, 0 or not a number, while one too
    // large for an int is held at 2147483647 and not replaced.
    const Case cases[] = {
        {"\"1|h|2|3|4|5|6|7|1\"", true, kPort, ""}, // nine fields in quotes
        {"1|h|2|3|4|5|6|7|1", true, kPort, ""},     // without quotes
        {"1|h|2|3|4|5|6|7", false, 0, ""},          // eight fields
        {"", false, 0, ""},
        {"\"", false, 0, ""},
        {"1|h|2|3|4|5|6|7|0|1|t|0", true, kPort, "t"},   // port 0
        {"1|h|2|3|4|5|6|7|0|1|t", true, kPort, "t"},     // port missing
        {"1|h|2|3|4|5|6|7|0|1|t|abc", true, kPort, "t"}, // not a number
        {"1|h|2|3|4|5|6|7|0|1|t|99999999999", true, 2147483647, "t"},
    };
    for (const auto& c : cases)
    {
        HallCommandLine v;
        EXPECT_EQ(ParseHallCommandLine(c.line, kPort, v), c.accepted) << c.line;
        if (c.accepted)
        {
            EXPECT_EQ(v.serverPort, c.port) << c.line;
            EXPECT_STREQ(v.gameTitle, c.title) << c.line;
        }
    }
}

// Overlong text is shortened, not refused: 31 characters of the host and 127 of the title are
// kept, and the terminator follows them.
TEST(HallCommandLine, LongHostAndTitleAreCut)
{
    std::string host(40, 'h');
    std::string title(200, 't');
    HallCommandLine v;
    ASSERT_TRUE(
        ParseHallCommandLine(("1|" + host + "|2|3|4|5|6|7|0|1|" + title).c_str(), kPort, v));
    EXPECT_EQ(std::string(v.serverHost), host.substr(0, 31));
    EXPECT_EQ(std::string(v.gameTitle), title.substr(0, 127));
}

// "Field nine" counts from zero: it is the value between looker and title, which goes from 0 to 1.
// Looker goes from 1 to 0, so the restarted game is seated, and the other fields come through
// unchanged. Parsing the result again shows that the quoted form can be read back.
TEST(HallCommandLine, RestartLineIsSeatedWithFieldNineSet)
{
    HallCommandLine v;
    ASSERT_TRUE(ParseHallCommandLine("3|srv|41|65570|77|1001|2|5|1|0|桌|23000", kPort, v));
    std::string line = BuildRestartCommandLine(v);
    EXPECT_EQ(line, "\"3|srv|41|65570|77|1001|2|5|0|1|桌|23000\"");
    HallCommandLine again;
    ASSERT_TRUE(ParseHallCommandLine(line.c_str(), kPort, again));
    EXPECT_EQ(again.passThrough, 77);
    EXPECT_EQ(again.looker, 0);
}

class HallSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HallCommandLine& c = session.CommandLine();
        c.userId = 1001;
        c.chairNo = 1;
        c.looker = 0;
        c.tableNo = 4;
    }

    static std::vector<PlayerFields> Seats()
    {
        return {Player(500, 0, 0, "甲", "", 0, 11), Player(1001, 1, 0, "me", "nick", 0, 12)};
    }

    RoomDataCheck Send(const std::vector<uint8_t>& bytes)
    {
        return session.SetRoomData(bytes.data(), bytes.size());
    }

    CHallSession session;
};

// A nickname is added in brackets, as in "me[nick]"; seat 0 has an empty one and shows the bare
// name.
TEST_F(HallSessionTest, AcceptsAValidRoomRecord)
{
    ASSERT_EQ(Send(RoomBytes(2, 1, Seats(), {Player(700, 0, 1, "watcher")})), RoomDataCheck::Ok);
    EXPECT_EQ(session.GetSeatCount(), 2);
    EXPECT_EQ(session.Room().roomNo, 7);
    EXPECT_EQ(session.Room().param6, 6);
    EXPECT_STREQ(session.Room().roomName, "room");
    EXPECT_EQ(session.GetChairOf(700), 0);
    EXPECT_EQ(session.GetPlayerDisplayName(1001), "me[nick]");
    EXPECT_EQ(session.GetSeatDisplayName(0), "甲");
}

// Each refused record leaves the session as the accepted one made it.
TEST_F(HallSessionTest, RefusesBadRecordsWhole)
{
    ASSERT_EQ(Send(RoomBytes(2, 1, Seats(), {Player(700, 0, 1, "watcher")})), RoomDataCheck::Ok);
    std::vector<PlayerFields> chairs = Seats();
    chairs[1].chair = 2;
    std::vector<PlayerFields> looking = Seats();
    looking[1].looker = 1;
    // Here the chairs match their seat positions, so what remains wrong is the own user: 1001 sits
    // on chair 2 while the command line says 1.
    std::vector<PlayerFields> moved = {Player(500, 0), Player(1002, 1), Player(1001, 2)};
    std::vector<PlayerFields> nine(9, PlayerFields{});
    for (int i = 0; i < 9; ++i)
        nine[i] = Player(2000 + i, i);
    // The own user is placed on the right chair so that the number of seats, nine, is what gets
    // the record refused.
    nine[1].userId = 1001;
    std::vector<uint8_t> unpadded = RoomBytes(2, 0, Seats(), {}, false);
    unpadded.push_back(0);
    // The count announces one looker-on, but no such record follows.
    std::vector<uint8_t> shortRecord = RoomBytes(2, 1, Seats(), {});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        RoomDataCheck expected;
    };
    const Case cases[] = {
        {"chair of seat 1", RoomBytes(2, 0, chairs, {}), RoomDataCheck::ChairMismatch},
        {"own record looks on", RoomBytes(2, 0, looking, {}), RoomDataCheck::LookerMismatch},
        {"own chair moved", RoomBytes(3, 0, moved, {}), RoomDataCheck::OwnChairMismatch},
        {"own user missing", RoomBytes(2, 0, {Player(500, 0), Player(502, 1)}, {}),
         RoomDataCheck::NotFound},
        {"nine seats", RoomBytes(9, 0, nine, {}), RoomDataCheck::BadRecord},
        {"65 lookers-on", RoomBytes(2, 65, Seats(), {}), RoomDataCheck::BadRecord},
        {"negative seats", RoomBytes(-1, 0, Seats(), {}), RoomDataCheck::BadRecord},
        {"negative lookers-on", RoomBytes(2, -3, Seats(), {}), RoomDataCheck::BadRecord},
        {"short of its lookers-on", shortRecord, RoomDataCheck::BadRecord},
        {"not whole blocks", unpadded, RoomDataCheck::BadRecord},
        {"head only", std::vector<uint8_t>(608, 0), RoomDataCheck::BadRecord},
    };
    // The cases share one session, so the accepted record must survive the whole series; a partly
    // applied record would show up in the checks after it.
    for (const auto& c : cases)
    {
        EXPECT_EQ(Send(c.bytes), c.expected) << c.what;
        EXPECT_EQ(session.GetSeatCount(), 2) << c.what;
        EXPECT_EQ(session.Table().lookerCount, 1) << c.what;
        EXPECT_EQ(session.GetChairOf(1001), 1) << c.what;
        EXPECT_EQ(session.GetPlayerName(700), "watcher") << c.what;
        EXPECT_EQ(session.Seat(1).looker, 0) << c.what;
    }
}

// A room record overwrites as many looker records as it brings. The second one puts 702 in place
// of 700 at index 0 and leaves 701 at index 1.
TEST_F(HallSessionTest, SecondRecordWithFewerLookersKeepsTheEarlierOnes)
{
    ASSERT_EQ(Send(RoomBytes(2, 2, Seats(), {Player(700, 0, 1, "a"), Player(701, 1, 1, "b")})),
              RoomDataCheck::Ok);
    ASSERT_EQ(Send(RoomBytes(2, 1, Seats(), {Player(702, 0, 1, "c")})), RoomDataCheck::Ok);
    EXPECT_EQ(session.Looker(0).userId, 702);
    EXPECT_EQ(session.Looker(1).userId, 701);
}

// User 500 is both in seat 0 and among the lookers-on, with different values. Chair 0, the friend
// mark and the missing known mark come from the seat. Its flags are 0, so the special mark cannot
// come from a bit set there; the looker record carries 0x1000.
TEST_F(HallSessionTest, QueriesSeatsBeforeLookersAndUserZeroMatchesNothing)
{
    std::vector<PlayerFields> seats = Seats();
    seats[0].flags = 0;
    seats[0].isFriend = 1;
    PlayerFields alsoLooking = Player(500, 3, 1, "甲2", "", 0x1000);
    alsoLooking.known = 1;
    ASSERT_EQ(Send(RoomBytes(2, 1, seats, {alsoLooking})), RoomDataCheck::Ok);
    EXPECT_EQ(session.FindPlayer(500), &session.Seat(0));
    EXPECT_EQ(session.GetChairOf(500), 0);
    EXPECT_TRUE(session.IsSpecialUser(500));
    EXPECT_FALSE(session.IsLookerOnUser(500));
    EXPECT_TRUE(session.IsFriend(500));
    EXPECT_FALSE(session.IsKnown(500));
    // Unused records hold user id 0, so a plain search for 0 would find one of them. Such a query
    // gets the same answers as an unknown user.
    EXPECT_EQ(session.FindPlayer(0), nullptr);
    EXPECT_EQ(session.GetChairOf(0), -1);
    EXPECT_EQ(session.GetPortraitId(0), 0);
    EXPECT_EQ(session.GetPlayerName(0), "");
    EXPECT_FALSE(session.IsLookerOnUser(0));
    EXPECT_EQ(session.GetChairOf(4242), -1);
    EXPECT_EQ(session.GetPortraitId(1001), 12);
}

// Arrivals take free records until 64 are used; the next is refused and leaves no trace. The count
// stays 0 because it is the room record's number, not a tally of arrivals.
TEST_F(HallSessionTest, LookerArrivalsFillFreeRecordsUpTo64)
{
    ASSERT_EQ(Send(RoomBytes(2, 0, Seats(), {})), RoomDataCheck::Ok);
    PlayerRecord record{};
    for (int i = 0; i < 64; ++i)
    {
        record.userId = 3000 + i;
        ASSERT_TRUE(session.AddLooker(record));
    }
    record.userId = 4000;
    EXPECT_FALSE(session.AddLooker(record));
    EXPECT_EQ(session.FindPlayer(4000), nullptr);
    EXPECT_EQ(session.Table().lookerCount, 0);
}

// The report is 188 bytes, or 47 words. Words 0, 4 and 8 are the first three arguments, words 1 to
// 3 the user, table and chair, and word 7 the game id; words 9 to 46 must be zero.
TEST_F(HallSessionTest, StatusReportWords)
{
    session.CommandLine().gameId = 3;
    session.CommandLine().looker = 1;
    HallStatusReport report = session.MakeStatusReport(0x1234, 7, 2, true);
    CRecordBytes bytes(188);
    std::memcpy(bytes.Bytes().data(), &report, 188);
    const int32_t expected[] = {0x1234, 1001, 4, 1, 7, 1, 1, 3, 2};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(bytes.IntAt(4 * i), expected[i]) << "word " << i;
    for (int i = 9; i < 47; ++i)
        EXPECT_EQ(bytes.IntAt(4 * i), 0) << "word " << i;
}
} // namespace
