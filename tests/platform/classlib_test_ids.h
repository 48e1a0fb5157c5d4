#pragma once
// Resource ids of the class layer's test templates.

#define IDD_TEST_MODAL 101
#define IDD_TEST_MODELESS 102
#define IDC_TEST_BUTTON 1001
#define IDC_TEST_STATIC 1002
#define IDC_TEST_EDIT 1003
#define IDC_TEST_MISSING 1099
#define ID_TEST_FINISH 40001
