#pragma once
// The modal dialog of a seated player who wants to leave a running game: leave by force
// (result 1) or ask the others for consent and keep playing (result 2).
#include "platform/classlib/dialog.h"

class CTableState;
class CTableConnection;

class CRequestExitDlg : public CDialog
{
public:
    static constexpr INT_PTR kForcedExit = IDOK;
    static constexpr INT_PTR kKeepPlaying = IDCANCEL;

    // The game state holds the exit-request counts and the flag that forbids the forced exit;
    // the request goes out through the connection.
    CRequestExitDlg(CWnd* parent, CTableState& state, CTableConnection& connection);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnRequest();

private:
    void PlaceButton(int id, bool visible, int x, int width);

    CTableState& m_state;
    CTableConnection& m_connection;

    DECLARE_MESSAGE_MAP(CRequestExitDlg)
};
