#pragma once
// Resource ids of the control tests' templates.

#define IDD_TEST_POPUP 601
#define IDD_TEST_MISSING 699
#define IDC_POPUP_TEXT 1015
#define IDM_TEST_MENU 130
#define IDD_TEST_BAR 300
#define IDC_TEST_BAR_EDIT 301
#define IDI_TEST_ICON 701
