#pragma once
// Resource ids shared by both editions.

#define IDR_SKIN_MENU 131
#define ID_SKIN_PLACEHOLDER 20000
