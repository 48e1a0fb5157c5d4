/*
 * Ties option keys and dialog check boxes to fields of GameOptions through tables of member
 * pointers, so a loop can reach a field without naming it. Small helpers decide on sounds, cut
 * paths and centre a box.
 */
#include "table/game_options.h"

#include "resources/resource_ids.h"

#include <cstring>

const GameOptionKey kGameOptionKeys[6] = {
    {"BankerColor", kDefaultBankerColor, &GameOptions::bankerColor},
    {"Silence", 0, &GameOptions::silence},
    {"SilenceForPass", 0, &GameOptions::silenceForPass},
    {"RejectKanPaiAsk", 0, &GameOptions::rejectKanPaiAsk},
    {"SortFlag", 0, &GameOptions::sortFlag},
    {"SelectSame", 0, &GameOptions::selectSame},
};

// The order is a contract: ApplySettingsChecks pairs checked[i] with entry i, so whoever fills
// that array must follow it.
const SettingsCheckBox kSettingsCheckBoxes[4] = {
    {IDC_SETTINGS_SELECT_SAME, &GameOptions::selectSame},
    {IDC_SETTINGS_SILENCE, &GameOptions::silence},
    {IDC_SETTINGS_SILENCE_PASS, &GameOptions::silenceForPass},
    {IDC_SETTINGS_REJECT_ASK, &GameOptions::rejectKanPaiAsk},
};

bool ShouldPlaySound(const GameOptions& options, unsigned soundId)
{
    if (options.silence != 0)
        return false;
    return !(soundId == kPassSound && options.silenceForPass != 0);
}

void ApplySettingsChecks(GameOptions& options, const bool (&checked)[4])
{
    for (size_t i = 0; i < 4; ++i)
        options.*kSettingsCheckBoxes[i].field = checked[i] ? 1 : 0;
}

int CutFileName(const char* path, char* out, size_t capacity)
{
    if (out == nullptr || capacity == 0)
        return -1;
    // Emptied before the remaining checks, so the failures below leave an empty string.
    out[0] = '\0';
    if (path == nullptr)
        return -1;
    const char* slash = std::strrchr(path, '\\');
    if (slash == nullptr)
        return -1;
    const size_t position = static_cast<size_t>(slash - path);
    // Room for the folder, its backslash and the terminator: "C:\a.ini" has its backslash at 2 and
    // needs 4 bytes.
    if (position + 2 > capacity)
        return -1;
    std::memcpy(out, path, position + 1);
    out[position + 1] = '\0';
    return static_cast<int>(position);
}

BoxOrigin CentredBoxOrigin(int viewWidth, int viewHeight, int boxWidth, int boxHeight)
{
    // A box larger than the view gets a negative origin: width 400 in a view of 300 gives x -50.
    return {(viewWidth - boxWidth) / 2, (viewHeight - boxHeight) / 2};
}
