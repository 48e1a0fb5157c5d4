/*
 * Holds the fixed knowledge of the protocol's client side: waiting times, texts for result codes,
 * filling of text fields and the comparison of versions. The functions keep no state. Returned
 * texts are constants that the caller must not free.
 */
#include "framework/game_protocol.h"

#include <cstring>

const char kTextDisconnected[] = "与服务器连接已经断开。";
const char kTextTimedOut[] = "请求处理超时。";
const char kTextSendFailed[] = "请求发送失败。";
const char kTextServerBusy[] = "服务器繁忙，请稍候再试。";
const char kTextObjectNotFound[] = "对象不存在。";

namespace
{
struct ResultText
{
    int32_t result;
    const char* text;
};

// Searched from the top by FindResultText. Two codes for a failed entry share one text.
const ResultText kResultTexts[] = {
    {RC_OBJECT_NOT_FOUND, kTextObjectNotFound},
    {RC_OBJECT_EXISTS, "对象已存在。"},
    {RC_REQUEST_FAILED, "请求处理失败。"},
    {RC_UNSUPPORTED, "不支持的请求。"},
    {RC_AUTH_FAILED, "用户认证失败。"},
    {RC_GAME_NOT_READY, "游戏还没有准备好,请稍候再旁观。"},
    {RC_NO_LOOKER_SEAT, "没有空余的旁观位置。"},
    {RC_ENTER_FAILED, "进入游戏失败，请重新开始。"},
    {RC_ENTER_FAILED_2, "进入游戏失败，请重新开始。"},
};

const char kTextTooOld[] = "您的游戏程序太旧了,必须下载新的程序才能玩游戏。";
const char kTextUpdating[] = "服务正在更新中，请稍候再试。";
const char kTextNeedsUpdate[] = "您的游戏程序需要更新。";

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}
} // namespace

int GetDefaultRequestTimeout(int32_t code)
{
    switch (code)
    {
    case REQ_EnterGame:
        return 30;
    case REQ_CheckVersion:
        return 15;
    case REQ_QueryGameRunning:
        return 5;
    default:
        return 10;
    }
}

// Gives null for a code without an entry, so the caller needs a text of its own for that case.
const char* FindResultText(int32_t result)
{
    for (const auto& entry : kResultTexts)
        if (entry.result == result)
            return entry.text;
    return nullptr;
}

void CopyMachineId(char (&field)[kMachineIdField], const char* machineId)
{
    std::memset(field, 0, sizeof(field));
    // At most one byte less than the field is copied, so the last byte stays zero from the memset
    // and a longer id is cut.
    if (machineId != nullptr)
        std::strncpy(field, machineId, sizeof(field) - 1);
}

void CopyChatText(char (&field)[kMaxChatChars + 1], const char* text)
{
    std::memset(field, 0, sizeof(field));
    if (text == nullptr)
        return;
    size_t used = 0;
    while (text[used] != '\0')
    {
        // A lead byte right before the terminator counts as one byte; otherwise the scan would
        // step over the end of the text.
        size_t width =
            IsLeadByte(static_cast<unsigned char>(text[used])) && text[used + 1] != '\0' ? 2 : 1;
        // Stops before a character that does not fit whole. With one byte of room left, a two-byte
        // character is dropped, not halved.
        if (used + width > kMaxChatChars)
            break;
        used += width;
    }
    std::memcpy(field, text, used);
}

// The minor numbers count only when the major ones are equal. Server 3.1 against own 2.9 is too
// old and reports 3; server 2.5 against own 2.4 needs an update and reports 5. A client newer than
// the server is told that the service is being updated.
VersionVerdict CompareVersion(int serverMajor, int serverMinor, int ownMajor, int ownMinor)
{
    if (serverMajor > ownMajor)
        return {VersionCheck::ClientTooOld, kTextTooOld, serverMajor, 0};
    if (serverMajor < ownMajor)
        return {VersionCheck::ServerUpdating, kTextUpdating, 0, 0};
    if (serverMinor > ownMinor)
        return {VersionCheck::ClientNeedsUpdate, kTextNeedsUpdate, 0, serverMinor};
    if (serverMinor < ownMinor)
        return {VersionCheck::ServerUpdating, kTextUpdating, 0, 0};
    return {VersionCheck::Equal, nullptr, 0, 0};
}
