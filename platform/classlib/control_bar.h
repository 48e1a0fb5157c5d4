#pragma once
// Bars that a frame lays out along one of its edges, above or below its pane; their controls'
// states come from the frame's command route in each idle pass.

#include "platform/classlib/wnd.h"

class CFrameWnd;

enum class CBarAlign
{
    Top,
    Bottom
};

class CControlBar : public CWnd
{
public:
    CBarAlign GetAlign() const { return m_align; }
    void SetAlign(CBarAlign align) { m_align = align; }

    // Height the frame gives the bar (its width is the frame's); the window's height at
    // creation unless set.
    virtual int GetFixedHeight() const;
    void SetFixedHeight(int height) { m_fixedHeight = height; }

    // The frame the bar belongs to (its parent), or null.
    CFrameWnd* GetParentFrame() const;

protected:
    // The idle pass: the controls' states through the frame's route.
    virtual void OnUpdateCmdUI(CFrameWnd& target, bool disableIfNoHandler);
    // Commands of the bar's controls that the bar does not handle go to the frame's route.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);

    CBarAlign m_align = CBarAlign::Top;
    int m_fixedHeight = -1;
    DECLARE_MESSAGE_MAP(CControlBar)
};
