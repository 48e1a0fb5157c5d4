#pragma once
// The game state's information panel in the table's top left corner: the base score, the
// banker and the level played.
#include "platform/classlib/dc.h"
#include "table/table_state.h"

// Yellow lines over what the context already holds, in the given font (the seat painter's);
// nothing while the panel is hidden. The context's state is restored afterwards.
void DrawInfoPanel(const CTableState& state, CDC& dc, HFONT font);
