#pragma once
// The base of the card table pane: the background picture and its stretched copy, three
// cursors by state, and the one-second turn clock whose timer tells that a game runs.

#include "framework/game_view.h"
#include "platform/classlib/user_objects.h"

constexpr UINT_PTR kTurnClockTimerId = 1000;
constexpr UINT kTurnClockPeriodMs = 1000;

enum TableCursor
{
    kCursorArrow = 0,
    kCursorHand = 1,
    kCursorSizeAll = 2,
};

class CGameTableView : public CGameFormView
{
    DECLARE_DYNAMIC(CGameTableView)

public:
    explicit CGameTableView(UINT templateId);
    ~CGameTableView() override;

    virtual UINT_PTR StartTurnClock();
    virtual void StopTurnClock();
    // Clears the table for a new game; the game's view fills it in.
    virtual void ResetTable() {}
    // Draws the table's background into an off-screen context; the game's view fills it in.
    virtual void DrawBackground(CDC*, const RECT*) {}

    BOOL IsTurnClockRunning() const { return m_nTurnClockTimer != 0; }
    UINT_PTR GetTurnClockTimer() const { return m_nTurnClockTimer; }
    // Tiles the picture over rect, or fills it with the background colour without one.
    void PaintBackground(CDC* dc, const RECT* rect);
    // The picture stretched to the remembered size; FALSE without a picture.
    BOOL BuildBackground();
    // Takes ownership of a background picture.
    void SetBackgroundPicture(HBITMAP picture);
    HBITMAP GetStretchedBackground() const { return m_stretched.GetHandle(); }
    void SetBackgroundColour(COLORREF colour) { m_backgroundColour = colour; }
    void SetCursorState(int state) { m_nCursorState = state; }

protected:
    void OnInitialUpdate() override;
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnSize(UINT type, int cx, int cy);
    // Whether the size changed (the form view's answer).
    BOOL OnSizeMessage(int cx, int cy);

    int m_nCursorState = kCursorArrow;
    COLORREF m_backgroundColour = 0;
    CBitmap m_background;
    CBitmap m_stretched;
    CCursor m_handCursor;
    CCursor m_arrowCursor;
    CCursor m_sizeAllCursor;
    UINT_PTR m_nTurnClockTimer = 0;

    DECLARE_MESSAGE_MAP(CGameTableView)
};
