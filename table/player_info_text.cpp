/*
 * Turns a player record into pairs of control id and text without touching a window.
 * FormatPlayerInfo builds the list from the small helpers, and the dialog writes each text to the
 * control its id names, so what it shows depends on the ids and not on the order.
 */
#include "table/player_info_text.h"

#include "framework/text_utilities.h"
#include "resources/resource_ids.h"

#include <cstdio>
#include <cstring>

namespace
{
std::string FieldText(const char* field, size_t size)
{
    // strnlen stops at the field's size, so a name that fills its array without a terminator is
    // still read within bounds.
    return std::string(field, strnlen(field, size));
}

// The format must take exactly one int. The longest value, -2147483648, has 11 characters, which
// leaves room for a short suffix.
std::string Number(int value, const char* format = "%d")
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const char* Mark(int32_t flag)
{
    return flag != 0 ? "是" : "";
}
} // namespace

std::string FormatRate(int part, long long games, const char* whenNoGames)
{
    if (games == 0)
        return whenNoGames;
    char text[64];
    // 1 of 3 gives 33.33%. The part is not capped, so 3 of 2 gives 150.00%.
    std::snprintf(text, sizeof text, "%.2f%%",
                  static_cast<double>(part) / static_cast<double>(games) * 100.0);
    return text;
}

std::vector<PlayerInfoField> FormatPlayerInfo(const PlayerRecord& record)
{
    // Counts from the lobby are summed wide, so that no sum of three ints overflows.
    const long long games = static_cast<long long>(record.won) + record.lost + record.drawn;
    // With 6 won, 3 lost and 1 drawn, games is 10: the win rate is 60.00%, and 1 disconnection
    // gives a drop rate of 10.00%.
    return {
        {IDC_INFO_NAME, FieldText(record.name, sizeof record.name)},
        {IDC_INFO_NICKNAME, FieldText(record.nickname, sizeof record.nickname)},
        {IDC_INFO_WEALTH, GetWealthTitle(record.silver)},
        {IDC_INFO_SILVER, Number(record.silver, "%d两")},
        {IDC_INFO_LEVEL, FieldText(record.levelTitle, sizeof record.levelTitle)},
        {IDC_INFO_SCORE, Number(record.score)},
        {IDC_INFO_EXPERIENCE, Number(record.experience)},
        {IDC_INFO_DROP_RATE, FormatRate(record.disconnections, games, "0.00%")},
        {IDC_INFO_SPEED, Number(record.networkSpeed)},
        {IDC_INFO_WON, Number(record.won)},
        {IDC_INFO_LOST, Number(record.lost)},
        {IDC_INFO_DRAWN, Number(record.drawn)},
        {IDC_INFO_WIN_RATE, FormatRate(record.won, games, "100%")},
        {IDC_INFO_FRIEND, Mark(record.isFriend)},
        {IDC_INFO_UNWELCOME, Mark(record.unwelcome)},
        {IDC_INFO_WATCHING, FieldText(record.watchedName, sizeof record.watchedName)},
    };
}
