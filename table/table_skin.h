#pragma once
// The game's skin configuration: the framework's with the button pane's two values of the
// current skin.ini, and the block of the game's options.
#include "framework/game_skin_config.h"
#include "table/game_options.h"

class CTableSkin : public CGameSkinConfig
{
public:
    CTableSkin() = default;
    ~CTableSkin() override = default;

    // "DLGBAR" "BTNTopOffset" of the current skin.ini, read at every call; default 0.
    int GetButtonTopOffset() const;
    // "DLGBAR" "BTNInterval" of the current skin.ini, read at every call; default 4.
    int GetButtonInterval() const;

    GameOptions& GetOptions() { return m_options; }
    const GameOptions& GetOptions() const { return m_options; }

private:
    GameOptions m_options;
};
