#pragma once
// The records the stand-in lobby sends the client, built from the table file. Portable.

#include "framework/hall_records.h"
#include "platform/lobby/table_config.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Turns a text of the table file (UTF-8) into the client's code page.
using TextConverter = std::function<std::string(const std::string&)>;

PlayerRecord MakePlayerRecord(const TablePlayer& player, bool looker, const TextConverter& convert);
// The room record: the room, the table's counts, a seat record per chair, then the lookers-on.
std::vector<uint8_t> MakeRoomRecord(const TableConfig& config, const TextConverter& convert);
PlayerLeftInfo MakePlayerLeft(uint32_t hallWindow, const TableConfig& config, int chair);

// The client's command line: twelve '|'-separated fields.
std::string MakeClientCommandLine(const TableConfig& config, uint32_t hallWindow, int userId,
                                  int chair, bool looker, int port, const TextConverter& convert);
