#pragma once
// The small modeless window that says what the client waits for, with an animated bar in the
// skin's colours. It lives on the communication thread.

#include "controls/wait_bar.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/gdi.h"

#include <string>

constexpr UINT kWaitBarPeriodMs = 200;
constexpr COLORREF kWaitBarDefaultForeground = 1721902;
constexpr COLORREF kWaitBarDefaultBackground = 4363379;

class CGameWaitDlg : public CDialog
{
public:
    CGameWaitDlg();

    // Shows the text in front; with seconds not 0 the dialog hides itself after that time.
    void ShowText(const char* text, int seconds);
    // Hides the dialog; a pending auto-hide is cancelled.
    void HideText();

    const std::string& GetSkinFile() const { return m_skinFile; }
    bool HasBackground() const { return m_background.GetHandle() != nullptr; }
    UINT_PTR GetAutoHideTimer() const { return m_nAutoHideTimer; }
    CWaitBar& GetWaitBar() { return m_waitBar; }
    COLORREF GetBarForeground() const { return m_barForeground; }
    COLORREF GetBarBackground() const { return m_barBackground; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Neither Enter nor Escape closes it.
    void OnOK() override {}
    void OnCancel() override {}

private:
    static constexpr UINT_PTR kAutoHideTimerId = 100;

    void LoadSkin();
    void PaintBackground(HDC dc);
    void StopAutoHide();
    LRESULT OnSkin(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowWindowMessage(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);
    void OnDestroy();

    UINT_PTR m_nAutoHideTimer = 0;
    CBitmap m_background;
    CWaitBar m_waitBar;
    std::string m_skinFile;
    COLORREF m_barForeground = kWaitBarDefaultForeground;
    COLORREF m_barBackground = kWaitBarDefaultBackground;

    DECLARE_MESSAGE_MAP(CGameWaitDlg)
};
