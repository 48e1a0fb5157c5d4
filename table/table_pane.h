#pragma once
// The table pane as the main frame and the other panes see it: made for the frame's left
// column, its skin reloaded, its table colour and whether the own hand still holds cards.
#include <windows.h>

class CGameTableView;

// A new table pane, owned by its window once created.
CGameTableView* CreateTablePane();
void ReloadTablePaneSkin(CGameTableView* pane);
// The skin's "CommColors" "TableColor", 0x4000 without one.
COLORREF GetTableColour();
bool OwnHandHoldsCards(const CGameTableView* pane);
