// The table view's operations of the game's flows: the notifications, the turn clock and the
// automatic moves, playing and passing, the end of a hand, the declaration and the tribute.
// The hand buttons act on the card board; the other flows are entry points that do nothing
// yet.
#include "table/table_view.h"

void CTableView::OnNtfStartGame(const uint8_t*, size_t) {}
void CTableView::OnNtfStartGameInfo(const uint8_t*, size_t) {}
void CTableView::OnNtfGameResult(const uint8_t*, size_t) {}
void CTableView::OnNtfSeatScores(const uint8_t*, size_t) {}
void CTableView::OnAskSeeCards(const uint8_t*, size_t) {}
void CTableView::OnNtfSeeCardsRevoked(const uint8_t*, size_t) {}
void CTableView::OnNtfCardsPlayed(const uint8_t*, size_t) {}
void CTableView::OnNtfShowHand(const uint8_t*, size_t) {}
void CTableView::OnNtfWatchedHand(const uint8_t*, size_t) {}
void CTableView::OnNtfPass(const uint8_t*, size_t) {}
void CTableView::OnNtfDealOk(const uint8_t*, size_t) {}
void CTableView::OnNtfJingong(const uint8_t*, size_t) {}
void CTableView::OnNtfHuangong(const uint8_t*, size_t) {}
void CTableView::OnNtfTuoguan(const uint8_t*, size_t) {}
void CTableView::OnNtfBaoStart(const uint8_t*, size_t) {}
void CTableView::OnNtfBao(const uint8_t*, size_t) {}
void CTableView::OnNtfBaoEnd(const uint8_t*, size_t) {}
void CTableView::OnNtfXuangongStart(const uint8_t*, size_t) {}
void CTableView::OnNtfXuanHuangongStart(const uint8_t*, size_t) {}
void CTableView::OnNtfXuangong(const uint8_t*, size_t) {}
void CTableView::OnNtfHuangongStart(const uint8_t*, size_t) {}
void CTableView::OnNtfFengongStart(const uint8_t*, size_t) {}
void CTableView::OnNtfFengong(const uint8_t*, size_t) {}
void CTableView::OnNtfFengongCard(const uint8_t*, size_t) {}
void CTableView::OnNtfQueryOnline() {}
void CTableView::OnNtfSeatEffect(const uint8_t*, size_t) {}
void CTableView::ShowScorePopup(const int32_t*) {}
void CTableView::ShowGameResult() {}
void CTableView::ResetAfterHand() {}
void CTableView::AutoReady() {}
void CTableView::Resync() {}
void CTableView::OnTurnTimeout() {}
void CTableView::AutoMove() {}
void CTableView::ForceDelegation() {}
void CTableView::StartChooserClock(int, int) {}
// Stores two settings of a seat, kept in parallel arrays under the same index. It repaints nothing
// itself.
void CTableView::SetSeatSpacing(int seat, int spacing, bool compact)
{
    // The seat indexes both arrays directly, so a value that CSeatMap does not accept is dropped
    // here and neither array changes.
    if (!CSeatMap::IsSeat(seat))
        return;
    m_seatSpacing[seat] = spacing;
    m_seatCompact[seat] = compact ? 1 : 0;
}
void CTableView::PlayCards() {}
void CTableView::Pass() {}
int CTableView::IsSelectionPlayable()
{
    return 0;
}
int CTableView::CanPass()
{
    return 0;
}
void CTableView::ClearSelectionAndButtons() {}
void CTableView::FlyCard(int, int, int) {}
// Shows or hides the declaration buttons together, passing each one's control id to
// ShowCommandButton. The id is read from the live window, so the buttons must be attached to their
// controls first; GetDlgCtrlID gives 0 for an invalid window handle.
void CTableView::ShowBaoButtons(bool show)
{
    for (CButton& button : m_declareButtons)
        ShowCommandButton(::GetDlgCtrlID(button.GetSafeHwnd()), show);
}
void CTableView::ShowXuangongButtons(bool) {}
void CTableView::PlaceXuangongButtons() {}
void CTableView::HideTakenXuangongButtons() {}
void CTableView::HideTakenXuanHuangongButtons() {}
void CTableView::EnableHuangongButton() {}
void CTableView::EnableFengongButton() {}
int CTableView::CanHuangong()
{
    return 0;
}
int CTableView::CanFengong()
{
    return 0;
}
// The play command never opens the card-type menu.
void CTableView::ShowCardTypeMenu() {}
void CTableView::OnCardTypeItem(UINT) {}

void CTableView::OnTimer(UINT_PTR) {}
void CTableView::OnMouseMove(UINT, POINT) {}
void CTableView::OnLButtonDown(UINT, POINT) {}
void CTableView::OnRButtonDown(UINT, POINT) {}

void CTableView::OnStart() {}
void CTableView::OnPlay() {}
void CTableView::OnPassButton() {}
void CTableView::OnHint() {}
void CTableView::OnAskSeeCardsButton() {}
void CTableView::OnAutoPay() {}
void CTableView::OnHuangong() {}
void CTableView::OnTuoguanOn() {}
void CTableView::OnTuoguanOff() {}
void CTableView::OnScoresButton() {}
void CTableView::OnBaoDa() {}
void CTableView::OnBaoShou() {}
void CTableView::OnBuBao() {}
void CTableView::OnXuangongButton(UINT) {}
void CTableView::OnFengong() {}

// The four select handlers differ only in the group they pass on; m_handButtons does the work, and
// unlike the sort handlers they hide or show no button here.
void CTableView::OnSelectSingles()
{
    m_handButtons.PressGroup(CHandButtons::kSingles);
}
void CTableView::OnSelectPairs()
{
    m_handButtons.PressGroup(CHandButtons::kPairs);
}
void CTableView::OnSelectTriples()
{
    m_handButtons.PressGroup(CHandButtons::kTriples);
}
void CTableView::OnSelectBombs()
{
    m_handButtons.PressGroup(CHandButtons::kBombs);
}

// The three sort handlers go through PressSortButton, because a sort press may also change which
// button is visible.
void CTableView::OnSortReversed()
{
    PressSortButton(CHandButtons::kSortReversed);
}
void CTableView::OnSortRule()
{
    PressSortButton(CHandButtons::kSortByRules);
}
// This button passes the constant for sorting by groups, so the count button and that order belong
// together.
void CTableView::OnSortByCount()
{
    PressSortButton(CHandButtons::kSortByGroups);
}

// Presses a sort button and swaps it for the one PressSort names. The same id serves PressSort and
// FindControl, so the CHandButtons constants passed in must also be control ids of this view, and
// so must a positive result of PressSort.
void CTableView::PressSortButton(int id)
{
    const int shown = m_handButtons.PressSort(id);
    // Zero or a negative result names no button to show, so the pressed one keeps its visibility.
    if (shown <= 0)
        return;
    // Hiding comes before showing: if PressSort returned the id just pressed, the button ends up
    // visible, while the reverse order would leave it hidden. A control that is not found is
    // skipped and the other step still runs.
    if (CWnd* pressed = FindControl(id))
        pressed->ShowWindow(SW_HIDE);
    if (CWnd* other = FindControl(shown))
        other->ShowWindow(SW_SHOW);
}
