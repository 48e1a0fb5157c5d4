#pragma once
// The table settings ("对局设置"): stake, time limits and taking back a move, and the button
// that leaves the table ("不玩").
#include "platform/classlib/dialog.h"

class CTableSettingsDlg : public CDialog
{
public:
    static constexpr COLORREF kStakeTextColour = 0x0060FF;
    // The skin colour of the separator line.
    static constexpr int kSeparatorColourIndex = 2;

    explicit CTableSettingsDlg(CWnd* parent = nullptr);

protected:
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorType);
    void OnNotPlay();
    BOOL OnEraseBkgnd(HDC dc);

    DECLARE_MESSAGE_MAP(CTableSettingsDlg)
};
