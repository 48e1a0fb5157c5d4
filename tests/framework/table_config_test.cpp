/*
 * Runs ini text through ParseIni and LoadTableConfig, then checks the room record, command line
 * and leave notice made from the resulting configuration. The text comes from one builder, to
 * which each test adds its own keys and sections. The room record is read back by byte offset and
 * not through the structures that produced it, so a shifted field shows up as a wrong number.
 */
#include "framework/hall_records.h"
#include "platform/lobby/lobby_records.h"
#include "platform/lobby/table_config.h"
#include "tests/framework/record_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
// Given to the record and command line makers as their text function; it changes nothing, so the
// expected strings are those of the ini text.
std::string Identity(const std::string& text)
{
    return text;
}

// The text opens with a UTF-8 byte order mark and a comment, so every test that uses it needs the
// parser to get past both. Chair 0 has Bot=0 and the others Bot=1. The extra text comes last and
// can add a section or repeat an earlier one.
std::string Table(const std::string& keys, int chairs, const std::string& extra = "")
{
    std::string text = "\xEF\xBB\xBF; comment\n[KEYS]\n" + keys +
                       "\n[SERVER]\nPort = 23000\n[ROOM]\nRoomId=41\nRoomName=room\nTableNo=2\n"
                       "GameId=3\nTitle=a|b\n";
    for (int i = 0; i < chairs; ++i)
        text += "[CHAIR" + std::to_string(i) + "]\nUserId=" + std::to_string(1001 + i) +
                "\nName=p" + std::to_string(i) + "\nBot=" + (i ? "1" : "0") + "\n";
    return text + extra;
}

const char kKeys[] = "WireKey=000102030405060708090a0b0c0d0e0f\n"
                     "LobbyKey=f0e0d0c0b0a090807060504030201000";

TEST(TableConfig, ReadsTheSharedLayout)
{
    TableConfig config;
    std::string error;
    ASSERT_TRUE(LoadTableConfig(ParseIni(Table(kKeys, 6, "[LOOKER0]\nUserId=2001\nChair=3\n")), 6,
                                config, error))
        << error;
    // The 32 hex digits fill 16 bytes in reading order: the last pair, 0f, lands at index 15.
    EXPECT_EQ(config.wireKey[15], 0x0f);
    EXPECT_EQ(config.lobbyKey[0], 0xf0);
    EXPECT_EQ(config.port, 23000);
    // The ini text sets no host, so this is the default.
    EXPECT_EQ(config.host, "127.0.0.1");
    EXPECT_EQ(config.tableNo, 2);
    ASSERT_EQ(config.chairs.size(), 6u);
    EXPECT_FALSE(config.chairs[0].bot);
    EXPECT_TRUE(config.chairs[5].bot);
    EXPECT_EQ(config.chairs[5].chair, 5);
    ASSERT_EQ(config.lookers.size(), 1u);
    EXPECT_EQ(config.lookers[0].chair, 3);
}

TEST(TableConfig, RefusesWithAReasonThatNamesNoKey)
{
    struct Case
    {
        std::string text;
        int chairs;
    };
    // In order: a key of 2 bytes instead of 16, a missing key, three chairs where four are asked
    // for, a looker-on at chair 4 when the last is 3, a port above 65535, and a user id that is no
    // number.
    const Case cases[] = {
        {Table("WireKey=0011\nLobbyKey=f0e0d0c0b0a090807060504030201000", 4), 4},
        {Table("LobbyKey=f0e0d0c0b0a090807060504030201000", 4), 4},
        {Table(kKeys, 3), 4},
        {Table(kKeys, 4, "[LOOKER0]\nUserId=2001\nChair=4\n"), 4},
        {Table(kKeys, 4, "[SERVER]\nPort=70000\n"), 4},
        {Table(kKeys, 4, "[CHAIR3]\nUserId=x\n"), 4},
    };
    for (const auto& c : cases)
    {
        TableConfig config;
        std::string error;
        EXPECT_FALSE(LoadTableConfig(ParseIni(c.text), c.chairs, config, error)) << c.text;
        EXPECT_FALSE(error.empty());
        // These digits are part of the WireKey text, so a message that quoted it would be caught.
        EXPECT_EQ(error.find("0102030405"), std::string::npos);
    }
}

TEST(TableConfig, TheSampleFileReads)
{
    std::ifstream in(TEST_FIXTURE_DIR "/../platform/lobby/table.ini.example", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TableConfig config;
    std::string error;
    EXPECT_TRUE(LoadTableConfig(ParseIni(text.str()), 6, config, error)) << error;
    // The same file must also load with fewer chairs than it was just read with, so spare chair
    // sections are no error.
    EXPECT_TRUE(LoadTableConfig(ParseIni(text.str()), 4, config, error)) << error;
}

TEST(LobbyRecords, RoomRecordAtTheLayoutsOffsets)
{
    TableConfig config;
    std::string error;
    ASSERT_TRUE(LoadTableConfig(ParseIni(Table(kKeys, 4, "[LOOKER0]\nUserId=2001\nChair=3\n")), 4,
                                config, error));
    std::vector<uint8_t> bytes = MakeRoomRecord(config, Identity);
    // 444 bytes of room and 176 of table make 620; four seats and one looker-on of 320 bytes each
    // bring the record to 2220.
    ASSERT_EQ(bytes.size(), 620u + 320u * 5);
    CRecordBytes r(bytes.size());
    r.Bytes() = bytes;
    EXPECT_EQ(r.IntAt(12), 41);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[20])), "room");
    EXPECT_EQ(r.IntAt(444 + 8), 4);
    EXPECT_EQ(r.IntAt(444 + 12), 1);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(r.IntAt(620 + 320 * i), 1001 + i);
        EXPECT_EQ(r.IntAt(620 + 320 * i + 144), i);
        EXPECT_EQ(r.IntAt(620 + 320 * i + 148), 0);
    }
    // Lookers-on follow the seats, so the first starts at 620 + 1280 = 1900. It has the chair it
    // watches at 144 and a 1 at 148, where the seats have 0.
    EXPECT_EQ(r.IntAt(620 + 320 * 4), 2001);
    EXPECT_EQ(r.IntAt(620 + 320 * 4 + 144), 3);
    EXPECT_EQ(r.IntAt(620 + 320 * 4 + 148), 1);
    // The payload check gets whole 16-byte blocks: 2220 becomes 2224.
    bytes.resize((bytes.size() + 15) / 16 * 16);
    EXPECT_EQ(CheckHallPayload(COPYDATA_ROOM_INFO, bytes.data(), bytes.size()),
              HallRecordCheck::Ok);

    // The bar separates the fields, so the title "a|b" has to lose its own and arrives as "ab".
    EXPECT_EQ(MakeClientCommandLine(config, 65570, 1001, 0, false, 23000, Identity),
              "3|127.0.0.1|41|65570|0|1001|2|0|0|0|ab|23000");
    PlayerLeftInfo left = MakePlayerLeft(65570, config, 1);
    EXPECT_EQ(left.userId, 1002);
    EXPECT_EQ(left.tableNo, 2);
}
} // namespace
