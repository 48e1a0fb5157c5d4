#pragma once
// What the table view's hand buttons and a click on an own card do to the card board: the
// four group toggles (singles, pairs, triples, bombs), the three sort buttons and the click's
// selection rule. The view's handlers call these.
#include "table/card_board.h"

class CHandButtons
{
public:
    static constexpr int kSingles = 1068;
    static constexpr int kPairs = 1069;
    static constexpr int kTriples = 1070;
    static constexpr int kBombs = 1071;
    static constexpr int kSortReversed = 1075;
    static constexpr int kSortByRules = 1076;
    static constexpr int kSortByGroups = 1137;
    static constexpr int kButtonSound = 29010;

    CHandButtons(CCardBoard& board, CCardBoardHost& host, const CTableState& state);

    // A group toggle: the hand deselected and, when the toggle was off, its group selected
    // and the other toggles turned off. False for another id.
    bool PressGroup(int id);
    bool IsToggleOn(int id) const;
    // Every group toggle off.
    void ClearToggles();
    // A sort button: the own hand sorted and the mode stored. Returns the button shown in its
    // place (1075 and 1076 replace each other), 0 when it stays, -1 for another id.
    int PressSort(int id);
    // A click on an own card's slot.
    void ClickOwnCard(int slot);

private:
    static constexpr int kToggles = 4;
    static int ToggleIndex(int id);

    CCardBoard& m_board;
    CCardBoardHost& m_host;
    const CTableState& m_state;
    bool m_on[kToggles] = {};
};
