#pragma once
// The small modeless popup over the table's top right that lists every chair's name, last
// hand's score and total; it slides in, fades out and paints its statics on a pattern.
#include "platform/classlib/common_controls.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/gdi.h"
#include "table/score_rows.h"

#include <string>

constexpr COLORREF kScoreTextColour = 0x111B10;
constexpr DWORD kScoreAnimationMs = 500;
constexpr int kScoreColumnWidth = 58;

class CScoreDlg : public CDialog
{
public:
    // The dialog of the main window (parent); hidden until first shown.
    explicit CScoreDlg(CWnd* parent);

    // Makes the window, still hidden.
    bool Create();
    // Lists the chairs' names and scores and writes them into the statics.
    void Fill(const ScoreValues& values);
    // Slides the window in from the top and repaints it.
    void Show();
    // Fades the window out; it is not destroyed.
    void Hide();
    // Moves the window so that its right edge and top meet those of the scores button.
    void PlaceAtButton(const RECT& buttonOnScreen);

    // 1 from construction until first shown, and again once hidden; the table view reads and
    // writes it.
    int m_bHidden = 1;

protected:
    // The name of the player in a chair (the application's seat record).
    virtual std::string GetSeatName(int chair) const;

    void DoDataExchange(CDataExchange& dx) override;
    void OnListClick(NMHDR* header, LRESULT* result);
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);

    CListCtrl m_list;
    CBitmap m_pattern;
    CBrush m_brush;
    CFont m_font;

    DECLARE_MESSAGE_MAP(CScoreDlg)
};
