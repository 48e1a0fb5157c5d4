/*
 * Connects a bar to the command route of its parent frame: idle passes pull the controls' states
 * from it, and commands the bar leaves unhandled are pushed to it. Without a parent frame, both do
 * nothing.
 */
#include "platform/classlib/control_bar.h"

#include "platform/classlib/cmd_ui.h"
#include "platform/classlib/frame_wnd.h"

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_CLASSLIB_IDLE_UPDATE, OnIdleUpdate)
END_MESSAGE_MAP()

int CControlBar::GetFixedHeight() const
{
    // Negative means no height was set; the window's current height is then measured on each call.
    if (m_fixedHeight >= 0)
        return m_fixedHeight;
    RECT rect = GetWindowRect();
    return rect.bottom - rect.top;
}

CFrameWnd* CControlBar::GetParentFrame() const
{
    return dynamic_cast<CFrameWnd*>(GetParent());
}

void CControlBar::OnUpdateCmdUI(CFrameWnd& target, bool disableIfNoHandler)
{
    UpdateDialogControls(m_hWnd, target, disableIfNoHandler);
}

LRESULT CControlBar::OnIdleUpdate(WPARAM wParam, LPARAM)
{
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && IsWindowVisible())
        OnUpdateCmdUI(*frame, wParam != 0);
    return 0;
}

bool CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return true;
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return false;
    CMsgCall call{WM_COMMAND, wParam, lParam, 0};
    // Without a control handle the high word only tells a menu (0) from an accelerator (1), so
    // both become code 0.
    const UINT code = lParam != 0 ? HIWORD(wParam) : 0;
    return frame->OnCmdMsg(LOWORD(wParam), code, call);
}
