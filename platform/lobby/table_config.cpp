/*
 * Turns parsed ini sections into a checked TableConfig. LoadTableConfig reads the keys, the server
 * and room values, the proxy section, the chairs and then the lookers, and stops at the first
 * problem with a message naming the section. The helpers build on each other: ReadPlayer uses
 * IntValue, which uses Value for the lookup and ToInt for the number. The caller's object is
 * written only after the last check has passed.
 */
#include "platform/lobby/table_config.h"

#include <cstdlib>

namespace
{
// The fallback covers a missing section or key, not an empty value: a key present with no text
// comes back empty.
std::string Value(const IniSections& ini, const std::string& section, const std::string& key,
                  const std::string& fallback = std::string())
{
    auto s = ini.find(section);
    if (s == ini.end())
        return fallback;
    auto k = s->second.find(key);
    return k != s->second.end() ? k->second : fallback;
}

bool ToInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number, so "12a" is refused. Where long has 64 bits, the range test
    // also refuses values such as 3000000000 that would not fit an int.
    if (*end != '\0' || value < -2147483647L - 1 || value > 2147483647L)
        return false;
    out = static_cast<int>(value);
    return true;
}

// An absent key and an empty one both give the fallback. Text that is not a number is an error,
// and out then keeps its earlier value.
bool IntValue(const IniSections& ini, const std::string& section, const std::string& key,
              int fallback, int& out, std::string& error)
{
    std::string text = Value(ini, section, key);
    if (text.empty())
    {
        out = fallback;
        return true;
    }
    if (ToInt(text, out))
        return true;
    error = "[" + section + "] " + key + " is not a number";
    return false;
}

bool ReadPlayer(const IniSections& ini, const std::string& section, TablePlayer& player,
                std::string& error)
{
    player.name = Value(ini, section, "Name");
    player.nickname = Value(ini, section, "Nickname");
    int bot = 0;
    // The chain stops at the first bad value, so error names that key. The fallback of 0 for
    // UserId makes the key required, because the check below refuses it.
    if (!IntValue(ini, section, "UserId", 0, player.userId, error) ||
        !IntValue(ini, section, "Bot", 0, bot, error) ||
        !IntValue(ini, section, "Chair", -1, player.chair, error) ||
        !IntValue(ini, section, "Portrait", 0, player.portrait, error) ||
        !IntValue(ini, section, "Silver", 0, player.silver, error) ||
        !IntValue(ini, section, "Score", 0, player.score, error))
        return false;
    player.bot = bot != 0;
    if (player.userId <= 0)
    {
        error = "[" + section + "] UserId must be a positive number";
        return false;
    }
    return true;
}
} // namespace

bool LoadTableConfig(const IniSections& ini, int chairCount, TableConfig& out, std::string& error)
{
    // Filled locally and copied to out at the end, so a failed load leaves the caller's config as
    // it was.
    TableConfig config;
    if (!ParseInstallKey(Value(ini, "KEYS", "WireKey").c_str(), config.wireKey) ||
        !ParseInstallKey(Value(ini, "KEYS", "LobbyKey").c_str(), config.lobbyKey))
    {
        error = "[KEYS] WireKey and LobbyKey must be 32 hexadecimal digits each";
        return false;
    }
    config.host = Value(ini, "SERVER", "Host", "127.0.0.1");
    config.roomName = Value(ini, "ROOM", "RoomName");
    config.title = Value(ini, "ROOM", "Title");
    config.advertHost = Value(ini, "ROOM", "AdvertHost");
    config.noticeHost = Value(ini, "ROOM", "NoticeHost");
    if (!IntValue(ini, "SERVER", "Port", 0, config.port, error) ||
        !IntValue(ini, "ROOM", "RoomId", 0, config.roomId, error) ||
        !IntValue(ini, "ROOM", "TableNo", 0, config.tableNo, error) ||
        !IntValue(ini, "ROOM", "GameId", 0, config.gameId, error) ||
        !IntValue(ini, "ROOM", "Options", 0, config.options, error))
        return false;
    // 0 is accepted here; the lobby replaces it with its default port.
    if (config.port < 0 || config.port > 65535)
    {
        error = "[SERVER] Port must be 0 to 65535";
        return false;
    }
    auto proxy = ini.find("PROXY");
    if (proxy != ini.end())
        config.proxy = proxy->second;
    for (int chair = 0; chair < chairCount; ++chair)
    {
        std::string section = "CHAIR" + std::to_string(chair);
        if (ini.find(section) == ini.end())
        {
            error = "[" + section + "] is missing";
            return false;
        }
        TablePlayer player;
        if (!ReadPlayer(ini, section, player, error))
            return false;
        // The section's number decides the chair and replaces any Chair value written there, which
        // keeps chairs[i].chair equal to i.
        player.chair = chair;
        config.chairs.push_back(player);
    }
    // Numbering must have no gaps: with LOOKER0 and LOOKER2 present, only LOOKER0 is read.
    for (int i = 0; ini.find("LOOKER" + std::to_string(i)) != ini.end(); ++i)
    {
        TablePlayer looker;
        if (!ReadPlayer(ini, "LOOKER" + std::to_string(i), looker, error))
            return false;
        // A missing Chair arrives as -1 and fails here, so lookers must name one; a table of 6
        // accepts 0 to 5.
        if (looker.chair < 0 || looker.chair >= chairCount)
        {
            error = "[LOOKER" + std::to_string(i) + "] Chair must name a chair of the table";
            return false;
        }
        config.lookers.push_back(looker);
    }
    out = config;
    return true;
}
