#pragma once
// The texts of the player details dialog, one per field, from a player record.
#include "framework/hall_records.h"

#include <string>
#include <vector>

struct PlayerInfoField
{
    int controlId;
    std::string text;
};

// Every field of the dialog in template order: name, nickname, wealth title, silver, level,
// score, experience, disconnection rate, network speed, wins, losses, draws, win rate, the
// friend and unwelcome marks and the watched player's name. Texts are cut at their fields.
std::vector<PlayerInfoField> FormatPlayerInfo(const PlayerRecord& record);

// part / games as a percentage with two decimals ("50.00%"); games 0 gives whenNoGames.
std::string FormatRate(int part, long long games, const char* whenNoGames);
