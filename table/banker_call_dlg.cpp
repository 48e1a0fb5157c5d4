/*
 * Shows the banker bid and runs the own turn's countdown. OnBid passes a bid to the round model,
 * refreshes the list and starts or stops the own turn depending on the next chair. The pass button
 * and an expired countdown both end in OnPass, which sends the request and then feeds the pass
 * back into OnBid. A nonzero m_nTimer marks the own turn.
 */
#include "table/banker_call_dlg.h"

#include "framework/game_app.h"
#include "resources/resource_ids.h"
#include "table/table_connection.h"
#include "table/table_state.h"

#include <string>

BEGIN_MESSAGE_MAP(CBankerCallDlg, CDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_BANKER_PASS, OnPass)
END_MESSAGE_MAP()

namespace
{
// The choices cleared before one is checked.
constexpr int kClearedChoicesLast = IDC_BANKER_CHOICE_FIRST + 5;
constexpr int kColumnWidth = 52;
} // namespace

CBankerCallDlg::CBankerCallDlg(CWnd* parent, const CTableState& state, CTableConnection& connection)
    : CDialog(IDD_BANKER_CALL, parent), m_state(state), m_connection(connection)
{
}

void CBankerCallDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDOK, m_ok);
    DDX_Control(dx, IDC_BANKER_PASS, m_pass);
    DDX_Control(dx, IDC_BANKER_BIDS, m_bids);
}

BOOL CBankerCallDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CGameApp* app = CGameApp::GetGameApp();
    // Columns are numbered by chair, matching the model's rows; without an app object the headings
    // are empty but the columns still exist.
    for (int chair = 0; chair < CBankerBidRound::kChairs; ++chair)
    {
        const std::string name = app != nullptr ? app->GetSeatName(chair) : std::string();
        m_bids.InsertColumn(chair, name.c_str(), LVCFMT_CENTER, kColumnWidth, chair);
    }
    ShowRows();
    StopMyTurn();
    return TRUE;
}

void CBankerCallDlg::OnBid(const BankerBid& bid)
{
    const BidOutcome outcome = m_round.OnBid(bid);
    if (!outcome.accepted)
        return;
    // A pass has choice -1 and leaves the radio buttons alone; bid 2 has choice 3 and checks the
    // fourth button.
    if (outcome.choice >= 0)
        ::CheckRadioButton(m_hWnd, IDC_BANKER_CHOICE_FIRST, kClearedChoicesLast,
                           IDC_BANKER_CHOICE_FIRST + outcome.choice);
    ShowRows();
    CGameApp* app = CGameApp::GetGameApp();
    if (app != nullptr)
        app->PlaySound(outcome.sound, kSoundFlags);
    if (outcome.nextChair < 0)
        return;
    m_bids.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(m_bids.GetItemCount() - 1), FALSE);
    if (app != nullptr && outcome.nextChair == app->GetChairNo())
        StartMyTurn();
    else
        StopMyTurn();
}

void CBankerCallDlg::ShowRows()
{
    const auto& rows = m_round.GetRows();
    // Rows are added and never removed, as the model's history only grows; every cell is then
    // rewritten, which also replaces the turn mark of the chair that has just bid.
    while (m_bids.GetItemCount() < static_cast<int>(rows.size()))
        m_bids.InsertItem(m_bids.GetItemCount(), "");
    for (size_t row = 0; row < rows.size(); ++row)
        for (int chair = 0; chair < CBankerBidRound::kChairs; ++chair)
            m_bids.SetItemText(static_cast<int>(row), chair,
                               rows[row][static_cast<size_t>(chair)].c_str());
}

void CBankerCallDlg::StartMyTurn()
{
    m_nTimer = SetTimer(kTurnTimer, kTurnPeriod);
    // A time the server did not give (or gave below 1) is the default.
    const int seconds = m_state.GetRecord().bidTime;
    m_nCountdown = seconds > 0 ? seconds : kDefaultBidSeconds;
    ShowCountdown();
    EnableButtons(true);
}

void CBankerCallDlg::StopMyTurn()
{
    if (m_nTimer != 0)
    {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    EnableButtons(false);
}

void CBankerCallDlg::EnableButtons(bool enable)
{
    EnableButton(m_ok, enable);
    EnableButton(m_pass, enable);
}

void CBankerCallDlg::EnableButton(CSkinButton& button, bool enable)
{
    if (enable)
    {
        button.SetColor(CSkinButton::kBackNormal, kTurnColour, FALSE);
        button.SetColor(CSkinButton::kBackHover, kTurnColour, FALSE);
        button.SetColor(CSkinButton::kBackFocused, kTurnColour, FALSE);
    }
    else
    {
        button.SetDefaultColors(FALSE);
    }
    button.EnableWindow(enable ? TRUE : FALSE);
}

void CBankerCallDlg::ShowCountdown()
{
    ::SetDlgItemTextA(m_hWnd, IDC_BANKER_COUNTDOWN, std::to_string(m_nCountdown).c_str());
}

void CBankerCallDlg::OnTimer(UINT_PTR id)
{
    // m_nTimer is 0 once the turn has stopped, so a tick still queued then can't count down or
    // pass.
    if (id != kTurnTimer || m_nTimer == 0)
    {
        Default();
        return;
    }
    --m_nCountdown;
    ShowCountdown();
    // With the default of 15, the fifteenth tick reaches 0 and passes for the player.
    if (m_nCountdown == 0)
        OnPass();
}

void CBankerCallDlg::OnPass()
{
    CGameApp* app = CGameApp::GetGameApp();
    if (app == nullptr || app->IsLooker())
        return;
    // Stopped before sending, so no later tick can pass a second time; if the send returns 0, the
    // pass isn't recorded and the buttons stay disabled.
    StopMyTurn();
    if (m_connection.SendAuctionBanker(1, 0) == 0)
        return;
    OnBid(BankerBid{app->GetUserId(), app->GetChairNo(), 1, 0});
}

void CBankerCallDlg::OnDestroy()
{
    // The dialog can close during the own turn, with the timer still running.
    if (m_nTimer != 0)
    {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    Default();
}
