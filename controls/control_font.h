#pragma once
// The text font of the skinned controls: 12 pixels of the default Chinese face.

#include <windows.h>

LOGFONTA ControlTextFont();
