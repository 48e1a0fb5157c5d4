/*
 * Turns the ini text of a table's configuration into a checked ServerConfig. The whole file is
 * read and parsed into sections first, then each value is looked up by section and key and
 * range-checked. The first missing or bad required value stops the load with a reason.
 */
#include "platform/server/server_config.h"

#include <climits>
#include <fstream>
#include <sstream>

namespace
{
// Accepts a decimal number only when it fills the whole text: "80x" stops after 2 of 3 characters
// and is refused. stol throws on text without digits and on overflow, and both end as false. The
// result is written only on success.
bool ParseInt(const std::string& text, long low, long high, int32_t& out)
{
    if (text.empty())
        return false;
    size_t used = 0;
    long value = 0;
    try
    {
        value = std::stol(text, &used, 10);
    }
    catch (...)
    {
        return false;
    }
    if (used != text.size() || value < low || value > high)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// The pointer leads into the given sections, so it is good only while they live. Null means the
// key is absent, which differs from a key with an empty value.
const std::string* Find(const IniSections& ini, const std::string& section, const std::string& key)
{
    const auto s = ini.find(section);
    if (s == ini.end())
        return nullptr;
    const auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}
} // namespace

bool ParseHexKey(const std::string& hex, std::array<uint8_t, 16>& key)
{
    return ParseHexBytes(hex, key.data(), key.size());
}

bool LoadServerConfig(const std::string& path, ServerConfig& out, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const IniSections ini = ParseIni(text.str());
    ServerConfig config;
    const std::string* key = Find(ini, "KEYS", "WireKey");
    if (key == nullptr || !ParseHexKey(*key, config.wireKey))
    {
        error = "KEYS WireKey must be 32 hexadecimal digits";
        return false;
    }
    int32_t port = 0;
    if (const std::string* value = Find(ini, "SERVER", "Port"))
    {
        if (!ParseInt(*value, 0, 65535, port))
        {
            error = "SERVER Port must be 0 to 65535";
            return false;
        }
        // Port 0 in the file means the default port, the same as leaving the line out.
        config.port = port == 0 ? edition::kDefaultPort : port;
    }
    const std::string* room = Find(ini, "ROOM", "RoomId");
    const std::string* table = Find(ini, "ROOM", "TableNo");
    if (room == nullptr || !ParseInt(*room, 0, INT32_MAX, config.roomId) || table == nullptr ||
        !ParseInt(*table, 0, INT32_MAX, config.tableNo))
    {
        error = "ROOM RoomId and TableNo must be numbers";
        return false;
    }
    if (const std::string* name = Find(ini, "ROOM", "RoomName"))
        config.roomName = *name;
    for (int c = 0; c < edition::kChairs; ++c)
    {
        const std::string section = "CHAIR" + std::to_string(c);
        ChairConfig& chair = config.chairs[static_cast<size_t>(c)];
        const std::string* user = Find(ini, section, "UserId");
        const std::string* bot = Find(ini, section, "Bot");
        // A chair without a Bot line is a bot.
        int32_t botFlag = 1;
        if (user == nullptr || !ParseInt(*user, 1, INT32_MAX, chair.userId) ||
            (bot != nullptr && !ParseInt(*bot, 0, 1, botFlag)))
        {
            error = section + " needs a UserId above 0 and a Bot of 1 or 0";
            return false;
        }
        chair.bot = botFlag == 1;
        if (const std::string* name = Find(ini, section, "Name"))
            chair.name = *name;
        if (const std::string* nick = Find(ini, section, "Nickname"))
            chair.nickname = *nick;
    }
    // Copied only here, so a failed load leaves the caller's configuration as it was.
    out = config;
    return true;
}
