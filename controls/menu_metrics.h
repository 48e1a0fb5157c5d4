#pragma once
// What the owner-drawn menu measures and draws its texts with.

#include "platform/classlib/gdi.h"

#include <windows.h>

// The main window of the calling thread, whose context texts are measured in; null for none.
HWND MenuMeasureWindow();

// The system's menu font, in the given weight (0: as the system has it).
CFont MenuFont(LONG weight);
