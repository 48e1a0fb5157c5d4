#pragma once
// The framework's requests to the game server: codes, result codes and their texts, request
// bodies, time-outs and the version comparison. Portable; the client sends what is built here.

#include <cstddef>
#include <cstdint>
#include <string>

// Request codes of the framework.
constexpr int32_t REQ_EnterGame = 200110;
constexpr int32_t REQ_CheckVersion = 201001;
constexpr int32_t REQ_LeaveTable = 201120;
constexpr int32_t REQ_QueryGameRunning = 201130;
constexpr int32_t REQ_GetTableStatus = 201140;
constexpr int32_t REQ_StartGame = 201160;
constexpr int32_t REQ_TableValue = 201180;
constexpr int32_t REQ_CallPlayer = 201200;
constexpr int32_t REQ_Chat = 201210;

// Result codes: word 1 of a reply's header, or set by the client itself.
constexpr int32_t RC_OK = 10;
constexpr int32_t RC_OBJECT_NOT_FOUND = 1000;
constexpr int32_t RC_OBJECT_EXISTS = 1001;
constexpr int32_t RC_REQUEST_FAILED = 1010;
constexpr int32_t RC_TIMEOUT = 1030;
constexpr int32_t RC_DISCONNECTED = 1031;
// Set by the client when a request could not be sent.
constexpr int32_t RC_SEND_FAILED = 1032;
constexpr int32_t RC_UNSUPPORTED = 10000;
constexpr int32_t RC_ENTER_GAME_OK = 200500;
constexpr int32_t RC_AUTH_FAILED = 210008;
constexpr int32_t RC_GAME_NOT_READY = 210010;
constexpr int32_t RC_NO_LOOKER_SEAT = 210020;
constexpr int32_t RC_GAME_RUNNING = 210030;
constexpr int32_t RC_ENTER_FAILED = 210060;
constexpr int32_t RC_ENTER_FAILED_2 = 210070;
constexpr int32_t RC_PLAY_REJECTED = 221100;

extern const char kTextDisconnected[];   // "与服务器连接已经断开。"
extern const char kTextTimedOut[];       // "请求处理超时。"
extern const char kTextSendFailed[];     // "请求发送失败。"
extern const char kTextServerBusy[];     // "服务器繁忙，请稍候再试。"
extern const char kTextObjectNotFound[]; // "对象不存在。"

// Seconds a request of that code waits for its reply (the framework's table).
int GetDefaultRequestTimeout(int32_t code);
// The framework's text for a result code, or null when it names none.
const char* FindResultText(int32_t result);

// Size of every record's machine id field, terminator included.
constexpr size_t kMachineIdField = 32;
// Longest chat text a chat line carries, without its terminator.
constexpr size_t kMaxChatChars = 61;

// The 16 bytes at the start of most request bodies.
struct RequestHeader
{
    int32_t userId;
    int32_t roomId;
    int32_t tableNo;
    int32_t chairNo;
};
static_assert(sizeof(RequestHeader) == 16, "request header is 16 bytes");

struct EnterGameInfo
{
    int32_t userId;
    int32_t userFlags;
    int32_t gameId;
    int32_t roomId;
    int32_t tableNo;
    int32_t chairNo;
    char machineId[kMachineIdField];
    int32_t looker;
    int32_t score;
    int32_t silver;
    int32_t secondAmount;
    int32_t enterValue;
    int32_t roomOptions;
    int32_t roomParam2;
    int32_t roomParam1;
    int32_t roomParam3;
    int32_t roomParam4;
    int32_t roomParam5;
    int32_t roomParam6;
    uint8_t reserved[104];
};
static_assert(sizeof(EnterGameInfo) == 208, "enter-game body is 208 bytes");
static_assert(offsetof(EnterGameInfo, machineId) == 24 && offsetof(EnterGameInfo, looker) == 56,
              "enter-game body layout");
static_assert(offsetof(EnterGameInfo, roomOptions) == 76 &&
                  offsetof(EnterGameInfo, roomParam6) == 100,
              "enter-game body layout");

struct LeaveTableInfo
{
    RequestHeader leaving;
    int32_t notSelf;
    int32_t tableNo;
    int32_t ownChair;
    int32_t ownUserId;
    char machineId[kMachineIdField];
    uint8_t reserved[32];
};
static_assert(sizeof(LeaveTableInfo) == 96, "leave-table body is 96 bytes");
static_assert(offsetof(LeaveTableInfo, machineId) == 32, "leave-table body layout");

// The body of the game-running and table-status queries and of the start request.
struct TableQueryInfo
{
    RequestHeader header;
    uint8_t reserved[16];
};
static_assert(sizeof(TableQueryInfo) == 32, "table query body is 32 bytes");

struct TableValueInfo
{
    RequestHeader header;
    int32_t value;
    uint8_t reserved[16];
};
static_assert(sizeof(TableValueInfo) == 36, "table value body is 36 bytes");

struct CallPlayerInfo
{
    RequestHeader header;
    int32_t calledUserId;
    int32_t calledChair;
    uint8_t reserved[16];
};
static_assert(sizeof(CallPlayerInfo) == 40, "call body is 40 bytes");

struct ChatLineInfo
{
    RequestHeader header;
    char machineId[kMachineIdField];
    char text[kMaxChatChars + 1];
    uint8_t reserved[18];
};
static_assert(sizeof(ChatLineInfo) == 128, "chat body is 128 bytes");
static_assert(offsetof(ChatLineInfo, text) == 48, "chat body layout");

// Reply data of the version check; at least this many bytes are read.
struct VersionInfo
{
    int32_t major;
    int32_t minor;
};
constexpr size_t kVersionReplySize = 28;

// Copies a machine id text into a record's field, cut and always terminated.
void CopyMachineId(char (&field)[kMachineIdField], const char* machineId);
// Copies at most kMaxChatChars bytes of a code page 936 text, never splitting a double-byte
// character, and terminates it.
void CopyChatText(char (&field)[kMaxChatChars + 1], const char* text);

enum class VersionCheck
{
    Equal,
    ClientTooOld,      // the server's major is higher
    ServerUpdating,    // the server's major or minor is lower
    ClientNeedsUpdate, // majors equal, the server's minor is higher
};
struct VersionVerdict
{
    VersionCheck outcome;
    const char* text;  // null when equal
    int requiredMajor; // the server's major when the client is too old, else 0
    int requiredMinor; // the server's minor when the client needs an update, else 0
};
VersionVerdict CompareVersion(int serverMajor, int serverMinor, int ownMajor, int ownMinor);
