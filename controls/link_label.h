#pragma once
// A static text that lights up while the pointer is over it (holding the mouse capture to see
// it leave), shows a hand cursor and a tooltip of its text, and draws on a transparent
// background. Clicks reach the parent as STN_CLICKED.

#include "platform/classlib/common_controls.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/gdi.h"

#include <string>

class CLinkLabel : public CStatic
{
public:
    CLinkLabel();
    ~CLinkLabel() override;

    // hover -1 means the system highlight colour of the moment.
    void SetColors(COLORREF normal, COLORREF visited, COLORREF hover);
    // The cursor over the label (not owned); null keeps the ordinary cursor.
    void SetLinkCursor(HCURSOR cursor) { m_linkCursor = cursor; }
    // The tooltip text; when set before the label is attached it stays the tooltip.
    void SetTipText(const char* text) { m_text = text != nullptr ? text : ""; }

    BOOL PreTranslateMessage(MSG* msg) override;

    bool IsHovered() const { return m_hover != 0; }
    const std::string& GetTipText() const { return m_text; }
    HCURSOR GetLinkCursor() const { return m_linkCursor; }
    const CToolTipCtrl& GetToolTip() const { return m_tooltip; }

protected:
    void PreSubclassWindow() override;

    HBRUSH CtlColor(HDC dc, UINT ctlColorType);
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);

private:
    void CreateLinkFont();
    void LoadHandCursor();
    void RedrawNow();

    COLORREF m_normalColor = 0xEE0000;
    COLORREF m_visitedColor = 0x8B1A55;
    COLORREF m_hoverColor;
    int m_hover = 0;
    int m_visited = 0;
    std::string m_text;
    CFont m_font;
    HCURSOR m_linkCursor = nullptr;
    CToolTipCtrl m_tooltip;

    DECLARE_MESSAGE_MAP(CLinkLabel)
};
