#pragma once
// The operate pane: four command buttons (rules, settings, a spare one, close) on the skin's
// background with its corner picture; the main frame handles their commands.
#include "framework/game_view.h"
#include "platform/classlib/controls.h"
#include "resources/resource_ids.h"

#include <array>

constexpr COLORREF kCornerKeyColour = 0xFF00FF;

class COperateView : public CGameFormView
{
    DECLARE_DYNCREATE(COperateView)

public:
    COperateView();
    ~COperateView() override;

    // The skin's background, corner and button size.
    void LoadSkin();
    void LayoutButtons(int cx, int cy);
    void DrawCorner(HDC dc);

    CButton& GetButton(int index) { return m_buttons[static_cast<size_t>(index)]; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    int GetButtonHeight() const { return m_nButtonHeight; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnTableEntered(WPARAM, LPARAM) { return 0; }
    void OnOperateCommand(UINT id);

    HBITMAP m_background = nullptr; // the skin's
    HBITMAP m_corner = nullptr;     // the skin's
    int m_nButtonWidth = 0;
    int m_nButtonHeight = 0;
    std::array<CButton, 4> m_buttons;

    DECLARE_MESSAGE_MAP(COperateView)
};
