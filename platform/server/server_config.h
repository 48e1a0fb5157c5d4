#pragma once
// The table configuration the server shares with the stand-in lobby: an ini file with the
// wire key, the port, the room and one section per chair.
#include "core/ini_text.h"
#include "editions/edition.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

struct ChairConfig
{
    int32_t userId = 0;
    std::string name;
    std::string nickname;
    bool bot = true;
};

struct ServerConfig
{
    std::array<uint8_t, 16> wireKey{};
    int port = edition::kDefaultPort;
    int32_t roomId = 0;
    std::string roomName;
    int32_t tableNo = 0;
    std::array<ChairConfig, edition::kChairs> chairs;
};

// False with a reason when the file cannot be read or a required value is missing or bad.
bool LoadServerConfig(const std::string& path, ServerConfig& out, std::string& error);
bool ParseHexKey(const std::string& hex, std::array<uint8_t, 16>& key);
