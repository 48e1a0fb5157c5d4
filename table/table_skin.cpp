/*
 * Reads the button pane's spacing from the skin, with built-in defaults.
 */
#include "table/table_skin.h"

int CTableSkin::GetButtonTopOffset() const
{
    return ReadInt("DLGBAR", "BTNTopOffset", 0);
}

int CTableSkin::GetButtonInterval() const
{
    return ReadInt("DLGBAR", "BTNInterval", 4);
}
