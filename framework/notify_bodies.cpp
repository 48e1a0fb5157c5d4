/*
 * Copies server notification bodies into typed values, comparing each length with the size needed
 * before reading. ReadInt32 has no check of its own and relies on its callers for that.
 */
#include "framework/notify_bodies.h"

#include "core/wire_format.h"

#include <algorithm>
#include <cstring>

int32_t ReadInt32(const uint8_t* at)
{
    return static_cast<int32_t>(ReadLe32(at));
}

bool ReadScoreUpdate(const uint8_t* body, size_t length, std::vector<ScoreEntry>& entries)
{
    entries.clear();
    if (body == nullptr || length < kScoreUpdateHead)
        return false;
    const int32_t count = ReadInt32(body);
    // Whole entries that fit behind the head: a body of 150 bytes has room for (150 - 20) / 52 =
    // 2, so a count of 5 reads two.
    const size_t room = (length - kScoreUpdateHead) / kScoreEntrySize;
    // The sign is tested before the cast, since a negative count would turn into a huge size_t.
    const size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), room);
    entries.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const uint8_t* entry = body + kScoreUpdateHead + i * kScoreEntrySize;
        ScoreEntry& out = entries[i];
        out.userId = ReadInt32(entry);
        out.score = ReadInt32(entry + 8);
        out.silver = ReadInt32(entry + 12);
        out.secondAmount = ReadInt32(entry + 16);
        // The title is the last 32 bytes of the entry; its final byte gives way to the terminator.
        std::memcpy(out.levelTitle, entry + 20, kScoreTitleField - 1);
        out.levelTitle[kScoreTitleField - 1] = '\0';
    }
    return true;
}

bool ReadLeadingInt(const uint8_t* body, size_t length, int32_t& value)
{
    if (body == nullptr || length < 4)
        return false;
    value = ReadInt32(body);
    return true;
}

bool ReadChatLine(const uint8_t* body, size_t length, ChatLineInfo& line)
{
    if (body == nullptr || length < sizeof(ChatLineInfo))
        return false;
    std::memcpy(&line, body, sizeof line);
    // Text may fill its field completely, so the last byte is overwritten to keep later string
    // reads inside it.
    line.machineId[sizeof line.machineId - 1] = '\0';
    line.text[sizeof line.text - 1] = '\0';
    return true;
}

bool ReadCallPlayer(const uint8_t* body, size_t length, CallPlayerInfo& call)
{
    if (body == nullptr || length < sizeof(CallPlayerInfo))
        return false;
    std::memcpy(&call, body, sizeof call);
    return true;
}
