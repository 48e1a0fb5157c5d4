#pragma once
// The settings dialog: four of the game's options as check boxes.
#include "platform/classlib/dialog.h"
#include "table/game_options.h"

class CSettingsDlg : public CDialog
{
public:
    explicit CSettingsDlg(CWnd* parent);

    // The dialog's own copy of the six options; OK writes the four check boxes into it.
    GameOptions m_options;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The main frame's settings command: runs the dialog over parent on a copy of options and, on
// OK, takes the copy back and repaints the whole table view (when there is one). True on OK.
bool RunSettingsDialog(CWnd* parent, GameOptions& options, CWnd* tableView);
