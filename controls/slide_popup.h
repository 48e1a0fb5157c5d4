#pragma once
// A modeless notification window that slides up out of the bottom right of the work area,
// stays for its display time, slides down again and deletes itself. Its background is a
// top-to-bottom gradient. Create it with new; it is never deleted by its user.

#include "controls/gradient.h"
#include "controls/slide_motion.h"
#include "platform/classlib/dialog.h"

// The number of popups shown and not yet destroyed, process-wide.
extern int g_openPopupCount;

class CSlidePopup : public CDialog
{
public:
    // owner receives the popup's answers (PostToOwner).
    explicit CSlidePopup(HWND owner = nullptr);
    ~CSlidePopup() override;

    void SetSize(int cx, int cy);
    void SetDisplaySeconds(int seconds);
    void SetTopColor(COLORREF colour) { m_topColor = colour; }
    void SetBottomColor(COLORREF colour) { m_bottomColor = colour; }
    // Creates the window from the template and starts the slide; foreground (when it is a
    // window) gets the foreground back. On failure the popup deletes itself and returns FALSE.
    BOOL Show(UINT templateId, HWND foreground, CWnd* mainWindow);
    // Starts sliding down at once.
    void StartHide();

    CGradient m_gradient;

protected:
    virtual void OnTwoThirdsHidden() {}
    virtual void OnHalfShown() {}
    virtual void OnFullyShown() {}
    virtual void OnHalfHidden() {}

    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    // Posts an answer to the owner, while the owner is a window.
    BOOL PostToOwner(UINT message, WPARAM wParam, LPARAM lParam) const;
    HWND GetOwner() const { return m_owner; }

    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorType);
    void OnTimer(UINT_PTR id);

private:
    static constexpr UINT_PTR kSlideTimer = 10;
    static constexpr UINT_PTR kDisplayTimer = 100;
    static constexpr UINT kSlidePeriod = 20;

    void PaintBackground(HDC dc);
    void MoveToMotion();

    static CSlideOnceFlags s_onceFlags;

    COLORREF m_bottomColor = 0xFFFFFF;
    COLORREF m_topColor = 0xFFFFFF;
    CSlideMotion m_motion;
    RECT m_workArea = {};
    int m_left = 0;
    int m_width = 200;
    int m_height = 120;
    int m_displayTime = 3000;
    HWND m_owner;
    bool m_counted = false;

    DECLARE_MESSAGE_MAP(CSlidePopup)
};
