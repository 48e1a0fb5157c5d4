#pragma once
// The server notice: its addresses, the temporary file's name, the timer's period and the
// check of the downloaded body. Portable.

#include <cstddef>
#include <cstdint>
#include <string>

// The longest path a download record holds, terminator excluded.
constexpr size_t kNoticeMaxPath = 259;
constexpr size_t kNoticeMaxHost = 63;
// Bytes read from the connection at a time.
constexpr size_t kNoticeChunkBytes = 1023;

std::string NoticePath(int gameId);
std::string NoticeUrl(const std::string& host, const std::string& path);
// "%s%d_%d.txt" of the temporary folder, the room number and the game id; empty when it
// would not fit the record's field.
std::string NoticeTempFile(const std::string& tempDir, int roomNo, int gameId);
// The notice timer's period in milliseconds; 0 (no timer) for a period of 0 or less.
uint32_t NoticePeriodMs(int32_t seconds);

// Follows a body chunk by chunk: it must begin with "<notify>" (letters in either case) and
// is complete only when it does and has ended.
class CNoticeCheck
{
public:
    // Takes the next chunk; false once the body cannot be a notice.
    bool Feed(const char* data, size_t length);
    // The body ended: whether it is a complete notice.
    bool Finish() const;

private:
    std::string m_head;
    bool m_bRejected = false;
};
