/*
 * Builds table files as text, writes each to a temporary path and loads it with LoadServerConfig.
 * One complete file proves how values are read; the refused files each differ from it in one part,
 * so a refusal points to that part.
 */
#include "platform/server/server_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The caller's text goes to chair 1, while the other chairs get valid bot entries with ids 200 +
// chair.
std::string TableFile(const std::string& keys, const std::string& server, const std::string& chair)
{
    std::string text = "[KEYS]\n" + keys + "\n[SERVER]\n" + server +
                       "\n[ROOM]\nRoomId = 12\nRoomName=Hall A\nTableNo=4\n";
    for (int c = 0; c < edition::kChairs; ++c)
        text += "[CHAIR" + std::to_string(c) + "]\n" +
                (c == 1 ? chair : "UserId=" + std::to_string(200 + c) + "\nBot=1") + "\n";
    return text;
}

bool Load(const std::string& text, ServerConfig& config, std::string& error)
{
    const std::string path = ::testing::TempDir() + "server_config_test.ini";
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // loaded.
    std::ofstream(path, std::ios::binary) << text;
    const bool loaded = LoadServerConfig(path, config, error);
    std::remove(path.c_str());
    return loaded;
}

// Byte i of the wire key has the value i, which the reading test relies on. The capital B shows
// that both cases of hex digits are accepted.
const std::string kKey =
    "WireKey=000102030405060708090a0B0c0d0e0f\nLobbyKey=ffffffffffffffffffffffffffffffff";
const std::string kChair = "UserId=777\nName=Ann\nNickname=A\nBot=0";
} // namespace

TEST(ServerConfig, ReadsTheSharedTableFile)
{
    ServerConfig config;
    std::string error;
    ASSERT_TRUE(Load(TableFile(kKey, "Port=0", kChair), config, error)) << error;
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(config.wireKey[i], i);
    // Port=0 in the file selects the edition's default port.
    EXPECT_EQ(config.port, edition::kDefaultPort);
    EXPECT_EQ(config.roomId, 12);
    EXPECT_EQ(config.roomName, "Hall A");
    EXPECT_EQ(config.tableNo, 4);
    EXPECT_EQ(config.chairs[1].userId, 777);
    EXPECT_EQ(config.chairs[1].name, "Ann");
    EXPECT_FALSE(config.chairs[1].bot);
    EXPECT_TRUE(config.chairs[0].bot);
    ASSERT_TRUE(Load(TableFile(kKey, "Port=23000", kChair), config, error));
    EXPECT_EQ(config.port, 23000);
}

TEST(ServerConfig, RefusesMissingOrBadValues)
{
    // In order: no keys, a short key, digits that are not hex, a port above 65535, trailing text
    // after a number, a Bot value other than 0 or 1, no user id, and a negative user id.
    const std::vector<std::string> files = {
        TableFile("", "Port=0", kChair),
        TableFile("WireKey=0001", "Port=0", kChair),
        TableFile("WireKey=zz0102030405060708090a0b0c0d0e0f", "Port=0", kChair),
        TableFile(kKey, "Port=70000", kChair),
        TableFile(kKey, "Port=80x", kChair),
        TableFile(kKey, "Port=0", "UserId=777\nBot=2"),
        TableFile(kKey, "Port=0", "Name=nobody"),
        TableFile(kKey, "Port=0", "UserId=-3"),
    };
    for (const std::string& text : files)
    {
        ServerConfig config;
        std::string error;
        EXPECT_FALSE(Load(text, config, error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("0001"), std::string::npos); // no key material in messages
    }
    ServerConfig config;
    std::string error;
    EXPECT_FALSE(LoadServerConfig("/nonexistent/table.ini", config, error));
}
