#pragma once
// The banker bid ("叫庄"): the bid history by rounds, the choices, the countdown of the own
// turn and the pass button, which sends the bid request.
#include "controls/skin_button.h"
#include "platform/classlib/common_controls.h"
#include "platform/classlib/dialog.h"
#include "table/banker_bid_round.h"

class CTableState;
class CTableConnection;

class CBankerCallDlg : public CDialog
{
public:
    static constexpr UINT_PTR kTurnTimer = 1;
    static constexpr UINT kTurnPeriod = 1000;
    static constexpr int kDefaultBidSeconds = 15;
    static constexpr COLORREF kTurnColour = 0x007F00;
    static constexpr DWORD kSoundFlags = 5;

    // The game state gives the bid time; the pass goes out through the connection.
    CBankerCallDlg(CWnd* parent, const CTableState& state, CTableConnection& connection);

    // Records one bid and moves the turn to the next chair that has not passed.
    void OnBid(const BankerBid& bid);
    void StartMyTurn();
    void StopMyTurn();

    int GetCountdown() const { return m_nCountdown; }
    int GetChosen() const { return m_round.GetChosen(); }
    bool IsMyTurn() const { return m_nTimer != 0; }
    const CBankerBidRound& GetRound() const { return m_round; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    void OnTimer(UINT_PTR id);
    void OnPass();
    void OnDestroy();

private:
    void EnableButtons(bool enable);
    static void EnableButton(CSkinButton& button, bool enable);
    void ShowCountdown();
    void ShowRows();

    const CTableState& m_state;
    CTableConnection& m_connection;
    CBankerBidRound m_round;
    int m_nCountdown = 0;
    CSkinButton m_ok;
    CSkinButton m_pass;
    CListCtrl m_bids;
    UINT_PTR m_nTimer = 0;

    DECLARE_MESSAGE_MAP(CBankerCallDlg)
};
