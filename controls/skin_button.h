#pragma once
// An owner-drawn push button with its own colours, one or two icons, hover tracking and a
// tooltip, in a flat look (no border, colours change under the pointer) or a 3-D look.

#include "platform/classlib/common_controls.h"
#include "platform/classlib/controls.h"

#include <array>

class CSkinButton : public CButton
{
public:
    // Colour indices.
    enum : BYTE
    {
        kBackHover = 0,   // background while hovered or pressed
        kTextHover = 1,   // caption while hovered or pressed
        kBackNormal = 2,  // background otherwise
        kTextNormal = 3,  // caption otherwise
        kBackFocused = 4, // background while focused
        kTextFocused = 5, // kept with the others, not drawn
        kColorCount = 6
    };
    // The second icon argument that asks for a grey copy of the first.
    static HICON GreyCopyOfFirst() { return reinterpret_cast<HICON>(static_cast<INT_PTR>(-2)); }

    CSkinButton();
    ~CSkinButton() override;

    // Takes ownership of both icons; 1 when an icon cannot be read (the images are cleared).
    int SetIcon(HICON first, HICON second);
    // Loads both icons from the resources; secondId 0 means none, (UINT)-2 a grey copy.
    int SetIconById(UINT firstId, UINT secondId);
    int SetFlat(BOOL flat, BOOL repaint);
    // 0: pressed offset (1, 1); 1: (0, 2); other styles return 6.
    int SetPressedStyle(BYTE style, BOOL repaint);
    // Index above 5 returns 3.
    int SetColor(BYTE index, COLORREF colour, BOOL repaint);
    // Adds the same amount to the three channels; 3 for a bad index, 5 for an offset outside
    // -255 ... 255.
    int ShiftColor(BYTE index, short offset, BOOL repaint);
    int SetDefaultColors(BOOL repaint);
    void SetTooltipText(const char* text, BOOL activate);
    int GetCheck() const { return m_checkState; }

    COLORREF GetColor(BYTE index) const { return index < kColorCount ? m_colors[index] : 0; }
    HICON GetIcon(int which) const { return m_icons[static_cast<size_t>(which & 1)].icon; }
    bool IsHovered() const { return m_hover != 0; }
    bool IsDefault() const { return m_default != 0; }
    const CToolTipCtrl& GetToolTip() const { return m_tooltip; }

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(DRAWITEMSTRUCT* item);

protected:
    virtual void OnDrawBackground(HDC dc, RECT* rect);
    virtual int OnDrawBorder(HDC dc, RECT* rect);
    virtual void DrawIcon(HDC dc, BOOL hasCaption, RECT* itemRect, RECT* captionRect, BOOL pressed,
                          BOOL disabled);
    virtual void DrawCaption(HDC dc, const char* caption, RECT* captionRect, BOOL pressed,
                             BOOL disabled);

    void PreSubclassWindow() override;

    LRESULT OnSetStyle(WPARAM style, LPARAM redraw);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    LRESULT OnSetCheck(WPARAM check, LPARAM);
    LRESULT OnGetCheck(WPARAM, LPARAM);
    HBRUSH CtlColor(HDC dc, UINT ctlColorType);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    LRESULT OnActivate(WPARAM state, LPARAM);
    LRESULT OnCancelMode(WPARAM, LPARAM);
    LRESULT OnEnable(WPARAM enabled, LPARAM);
    BOOL OnClicked();

private:
    struct IconRecord
    {
        HICON icon = nullptr;
        int cx = 0;
        int cy = 0;
    };

    void CancelHover();
    void Repaint(BOOL repaint);
    void CreateTooltipIfNeeded();
    void ClearIcons(HICON keepFirst, HICON keepSecond);
    static bool ReadIconSize(HICON icon, IconRecord& record);
    static HICON MakeGreyIcon(HICON icon);
    void DrawBorder3D(HDC dc, const RECT& r, bool pressed);

    int m_marginX = 3;
    int m_marginY = 3;
    int m_pressedX = 1;
    int m_pressedY = 1;
    int m_flat = 1;
    int m_hover = 0;
    int m_pressed = 0;
    int m_focused = 0;
    int m_disabled = 0;
    int m_default = 0;
    int m_checkBox = 0;
    std::array<COLORREF, kColorCount> m_colors = {};
    CToolTipCtrl m_tooltip;
    int m_checkState = 0;
    std::array<IconRecord, 2> m_icons;
    int m_focusLostToDisabling = 0;

    DECLARE_MESSAGE_MAP(CSkinButton)
};
