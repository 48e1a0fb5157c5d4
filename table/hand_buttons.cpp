/*
 * Turns button ids and card clicks into selection and sorting calls on the own seat of the board.
 * PressGroup and PressSort first check the id, then play the button sound, change the hand and ask
 * for a redraw; ClickOwnCard changes the selection only. The toggle flags in m_on are shared by
 * PressGroup, IsToggleOn and ClearToggles, and a card click leaves them as they are.
 */
#include "table/hand_buttons.h"

CHandButtons::CHandButtons(CCardBoard& board, CCardBoardHost& host, const CTableState& state)
    : m_board(board), m_host(host), m_state(state)
{
}

int CHandButtons::ToggleIndex(int id)
{
    // The four ids are consecutive, so 1070 (triples) gives index 2, and PressGroup selects groups
    // of 2 + 1 = 3 cards.
    return id >= kSingles && id <= kBombs ? id - kSingles : -1;
}

bool CHandButtons::IsToggleOn(int id) const
{
    const int index = ToggleIndex(id);
    return index >= 0 && m_on[index];
}

bool CHandButtons::PressGroup(int id)
{
    const int index = ToggleIndex(id);
    if (index < 0)
        return false;
    m_host.PlaySound(kButtonSound, CCardBoard::kSoundFlags);
    const int own = CSeatMap::kOwnSeat;
    m_board.SetSelectedAll(own, 0);
    if (m_on[index])
        m_on[index] = false;
    else
    {
        if (id == kBombs)
            m_board.SelectBombs(own);
        else
            m_board.SelectGroupsOfSize(own, index + 1);
        // Clearing all flags before setting one keeps at most one toggle on.
        for (bool& on : m_on)
            on = false;
        m_on[index] = true;
    }
    m_board.RedrawSeat(own);
    return true;
}

int CHandButtons::PressSort(int id)
{
    int mode = 0;
    int replacement = 0;
    switch (id)
    {
    case kSortByRules:
        replacement = kSortReversed;
        break;
    case kSortReversed:
        mode = 1;
        replacement = kSortByRules;
        break;
    case kSortByGroups:
        mode = 2;
        break;
    default:
        return -1;
    }
    m_host.PlaySound(kButtonSound, CCardBoard::kSoundFlags);
    m_board.SortOwnHandByMode(mode);
    m_host.SetSortFlag(mode);
    m_board.RedrawSeat(CSeatMap::kOwnSeat);
    return replacement;
}

void CHandButtons::ClickOwnCard(int slot)
{
    const int own = CSeatMap::kOwnSeat;
    if (slot < 0 || slot >= CCardBoard::kListLength)
        return;
    if (m_board.IsSelected(own, slot))
        m_board.SetSelected(own, slot, 0);
    else if (m_state.IsWaitingJingong() || m_state.IsWaitingHuangong())
    {
        // In these two waits a click replaces the whole selection, so clicks leave one card
        // selected.
        m_board.SetSelectedAll(own, 0);
        m_board.SetSelected(own, slot, 1);
    }
    else if (m_host.IsSelectSame())
        m_board.SelectSameRank(own, slot);
    else
        m_board.SetSelected(own, slot, 1);
}

void CHandButtons::ClearToggles()
{
    for (bool& on : m_on)
        on = false;
}
