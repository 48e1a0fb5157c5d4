#pragma once
// The game's six "GAMESET" options, the keys they are stored under, the sound gate they make
// and the settings dialog's check boxes over them.
#include <cstddef>
#include <cstdint>

constexpr const char* kGameSetSection = "GAMESET";
// Fill colour of a marked seat panel (0x004080).
constexpr int32_t kDefaultBankerColor = 16512;
// The knock of a pass, muted on its own by SilenceForPass.
constexpr unsigned kPassSound = 2012;

// One block of six ints, in this order (the settings dialog copies it whole).
struct GameOptions
{
    int32_t silence = 0;         // non-zero mutes every game sound
    int32_t silenceForPass = 0;  // non-zero mutes the pass sound
    int32_t bankerColor = 0;     // fill colour of a marked seat panel
    int32_t rejectKanPaiAsk = 0; // non-zero ignores lookers-on's requests to see the cards
    int32_t sortFlag = 0;        // sort mode of the own hand: 0, 1 or 2
    int32_t selectSame = 0;      // non-zero: a click selects every card of the same value
};
static_assert(sizeof(GameOptions) == 6 * sizeof(int32_t), "six ints, one block");

// One key of the section, its default and its field.
struct GameOptionKey
{
    const char* key;
    int32_t defaultValue;
    int32_t GameOptions::*field;
};

// The keys in the order they are read and written.
extern const GameOptionKey kGameOptionKeys[6];

// Whether a game sound plays under the options.
bool ShouldPlaySound(const GameOptions& options, unsigned soundId);

// One check box of the settings dialog and the option it switches.
struct SettingsCheckBox
{
    int controlId;
    int32_t GameOptions::*field;
};
extern const SettingsCheckBox kSettingsCheckBoxes[4];

// The dialog's check states (1 checked, 0 not) written back into the options; the others
// keep their values.
void ApplySettingsChecks(GameOptions& options, const bool (&checked)[4]);

// Copies path into out (capacity bytes) and cuts it after its last backslash, which it
// keeps; returns the position of that backslash. Without a backslash, or when the folder does
// not fit, out is empty and the result is -1.
int CutFileName(const char* path, char* out, size_t capacity);

// Where the centred message box goes: the table view's size less the box's, halved.
struct BoxOrigin
{
    int x;
    int y;
};
BoxOrigin CentredBoxOrigin(int viewWidth, int viewHeight, int boxWidth, int boxHeight);
