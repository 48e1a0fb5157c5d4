#pragma once
// Form templates of the frame tests.

#define IDD_TEST_CHAT 700
#define IDD_TEST_PANE 701
