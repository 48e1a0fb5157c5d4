#pragma once
// Resource ids shared by both editions.

#define IDR_SKIN_MENU 131
#define ID_SKIN_PLACEHOLDER 20000

// Bitmaps, icons and sounds generated from resources/catalogue.txt.
#define IDI_PROGRAM 128
#define IDI_DEFAULT_PORTRAIT 151
#define IDI_FACE_BUTTON 152
#define IDB_CLOCK_DIGITS 160
#define IDB_DEFAULT_PORTRAIT 162
#define IDB_SCORE_BACKGROUND 271
#define IDB_OFFLINE_MARK 272
#define IDB_DELEGATED_MARK 274
#define IDB_PASS_MARK 287
#define IDB_OWN_DELEGATED_MARK 290
// Sounds: resources of type "sound", 2000-2036 and 29000-29017.
#define IDSND_FIRST_TABLE 2000
#define IDSND_LAST_TABLE 2036
#define IDSND_FIRST_SIGNAL 29000
#define IDSND_LAST_SIGNAL 29017
// The wait dialog of the communication thread.
#define IDD_GAME_WAIT 142
#define IDC_WAIT_BAR 1008
#define IDC_WAIT_TEXT 1009
// The countdown message dialog.
#define IDD_GAME_MESSAGE 143
#define IDC_MESSAGE_TEXT 1010
#define IDC_MESSAGE_COUNT 1011
#define IDC_MESSAGE_ICON 1012
// The advert pane's form.
#define IDD_ADVERT_VIEW 132
#define IDC_ADVERT_PLACEHOLDER 135
// The ask-to-see-cards popup.
#define IDD_ASK_SEE_CARDS 148
#define IDC_ASK_NAME 1015
#define IDC_ASK_PORTRAIT 1016
#define IDC_ASK_AGREE 1017
#define IDC_ASK_REFUSE 1018
// The player list's context menu.
#define IDM_PLAYER_MENU 130
// Seat layout templates: hidden dialogs whose placeholder buttons are captioned with their
// keys; wide and narrow screens of the six-seat edition, and the four-seat edition's.
#define IDD_SEAT_LAYOUT_WIDE 269
#define IDD_SEAT_LAYOUT_NARROW 275
#define IDD_SEAT_LAYOUT_FOUR 274
// The score dialog: a list (hidden once filled), the background static and one row of
// statics per chair (names, last-hand scores, totals; the four-seat edition uses four).
#define IDD_SCORE_DIALOG 277
#define IDC_SCORE_LIST 1115
#define IDC_SCORE_BACKGROUND 1116
#define IDC_SCORE_NAME_FIRST 1117
#define IDC_SCORE_LAST_FIRST 1123
#define IDC_SCORE_TOTAL_FIRST 1129
// The settings dialog.
#define IDD_SETTINGS 145
#define IDC_SETTINGS_SILENCE 1032
#define IDC_SETTINGS_SELECT_SAME 1033
#define IDC_SETTINGS_REJECT_ASK 1067
#define IDC_SETTINGS_SILENCE_PASS 1069
// The player details dialog.
#define IDD_PLAYER_INFO 146
#define IDC_INFO_PORTRAIT 1033
#define IDC_INFO_CLOSE 1034
#define IDC_INFO_REFRESH 1035
#define IDC_INFO_NAME 1040
#define IDC_INFO_NICKNAME 1042
#define IDC_INFO_WEALTH 1043
#define IDC_INFO_SILVER 1044
#define IDC_INFO_EXPERIENCE 1045
#define IDC_INFO_SPEED 1046
#define IDC_INFO_LEVEL 1047
#define IDC_INFO_DROP_RATE 1048
#define IDC_INFO_SCORE 1049
#define IDC_INFO_WON 1050
#define IDC_INFO_LOST 1051
#define IDC_INFO_DRAWN 1052
#define IDC_INFO_WIN_RATE 1053
#define IDC_INFO_FRIEND 1054
#define IDC_INFO_UNWELCOME 1055
#define IDC_INFO_WATCHING 1056
// The request-to-leave dialog.
#define IDD_REQUEST_EXIT 273
#define IDC_EXIT_REASON 1084
#define IDC_EXIT_REQUEST 1085
// The answer popup to a request to leave.
#define IDD_EXIT_ANSWER 267
#define IDC_ANSWER_PORTRAIT 1077
#define IDC_ANSWER_NAME 1079
#define IDC_ANSWER_AGREE 1080
#define IDC_ANSWER_REFUSE 1083
#define IDC_ANSWER_REASON 1086
// The banker-bid dialog.
#define IDD_BANKER_CALL 234
#define IDC_BANKER_BIDS 1031
#define IDC_BANKER_PASS 1034
#define IDC_BANKER_CHOICE_FIRST 1036
#define IDC_BANKER_CHOICE_SECOND 1037
#define IDC_BANKER_CHOICE_THIRD 1038
#define IDC_BANKER_CHOICE_LAST 1039
#define IDC_BANKER_COUNTDOWN 1043
// The table-settings dialog.
#define IDD_TABLE_SETTINGS 244
#define IDC_TABLE_STAKE 1041
#define IDC_TABLE_TOTAL_TIME 1042
#define IDC_TABLE_MOVE_TIME 1043
#define IDC_TABLE_TAKE_BACK 1045
#define IDC_TABLE_NOT_PLAY 1058
#define IDC_TABLE_SEPARATOR 1066
// The table view's form, its controls and the card-type menu; the two-row view's form.
#define IDD_TABLE_VIEW 140
#define IDD_TABLE_VIEW2 266
#define IDM_CARD_TYPES 270
#define IDC_TABLE_START 1046
#define IDC_TABLE_PLAY 1048
#define IDC_TABLE_PASS 1049
#define IDC_TABLE_ASK_SEE 1056
#define IDC_TABLE_SINGLES 1068
#define IDC_TABLE_PAIRS 1069
#define IDC_TABLE_TRIPLES 1070
#define IDC_TABLE_BOMBS 1071
#define IDC_TABLE_UNUSED 1074
#define IDC_TABLE_SORT_REVERSED 1075
#define IDC_TABLE_SORT_RULES 1076
#define IDC_TABLE_SCORES 1089
#define IDC_TABLE_BAO_DA 1091
#define IDC_TABLE_BAO_SHOU 1092
#define IDC_TABLE_BU_BAO 1093
#define IDC_TABLE_CHOOSE_FIRST 1094
#define IDC_TABLE_CHOOSE_SECOND 1095
#define IDC_TABLE_CHOOSE_THIRD 1096
#define IDC_TABLE_CHOOSE_FOURTH 1097
#define IDC_TABLE_CHOOSE_FIFTH 1098
#define IDC_TABLE_SPLIT 1099
#define IDC_TABLE_DELEGATE_ON 1103
#define IDC_TABLE_DELEGATE_OFF 1104
#define IDC_TABLE_SORT_COUNT 1137
#define IDC_TABLE_LEVEL 1138
#define IDC_TABLE_PAY 1139
#define IDC_TABLE_RETURN 1145
#define IDC_TABLE_HINT 1200
// The main frame's dialog bar (empty) and the panes' forms: player list, chat (its rich-edit
// control), operate pane with its four buttons, and the blank pane.
#define IDD_DIALOG_BAR 141
#define IDD_PLAYER_VIEW 144
#define IDD_CHAT_VIEW 147
#define IDC_CHAT_TEXT 1005
#define IDD_OPERATE_VIEW 257
#define IDC_OPERATE_RULES 1001
#define IDC_OPERATE_SETTINGS 1002
#define IDC_OPERATE_SPARE 1003
#define IDC_OPERATE_CLOSE 1004
#define IDD_BLANK_VIEW 259
