#pragma once
// The stand-ins' table file (ini format, UTF-8): keys, server, room, proxy, chairs and
// lookers-on. Portable.

#include "core/ini_text.h"
#include "framework/install_keys.h"

#include <string>
#include <vector>

struct TablePlayer
{
    int userId = 0;
    std::string name;
    std::string nickname;
    bool bot = false;
    int chair = -1; // a looker-on's watched chair
    int portrait = 0;
    int silver = 0;
    int score = 0;
};

struct TableConfig
{
    InstallKey wireKey = {};
    InstallKey lobbyKey = {};
    std::string host = "127.0.0.1";
    int port = 0;
    int roomId = 0;
    std::string roomName;
    int tableNo = 0;
    int gameId = 0;
    std::string title;
    int options = 0;
    std::string advertHost;
    std::string noticeHost;
    std::map<std::string, std::string> proxy; // the [PROXY] section as written
    std::vector<TablePlayer> chairs;          // CHAIR0 ... in order, as many as given
    std::vector<TablePlayer> lookers;         // LOOKER0 ...
};

// Reads and checks the file's sections for a table of chairCount chairs; false with a reason
// (never a key) in error.
bool LoadTableConfig(const IniSections& ini, int chairCount, TableConfig& out, std::string& error);
