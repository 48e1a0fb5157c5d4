#pragma once
// Resource ids of the controls' Wine tests.

#define IDD_TEST_BAR 300
#define IDC_TEST_BAR_EDIT 301
