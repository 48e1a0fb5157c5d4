/*
 * Builds the notice's addresses, temporary file name and timer period, and judges the downloaded
 * body. CNoticeCheck must be fed the chunks in order; it collects at most the tag's eight
 * characters in m_head, and Finish then tells a full tag from a body that ended early.
 */
#include "framework/notice_text.h"

#include <cstdio>

namespace
{
const char kNoticeTag[] = "<notify>";
constexpr size_t kNoticeTagLength = sizeof kNoticeTag - 1;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

std::string NoticePath(int gameId)
{
    char path[64];
    std::snprintf(path, sizeof path, "/notify/game/%d.txt", gameId);
    return path;
}

std::string NoticeUrl(const std::string& host, const std::string& path)
{
    return "http://" + host + "/" + path;
}

std::string NoticeTempFile(const std::string& tempDir, int roomNo, int gameId)
{
    char name[64];
    std::snprintf(name, sizeof name, "%d_%d.txt", roomNo, gameId);
    std::string path = tempDir + name;
    if (path.size() > kNoticeMaxPath)
        return std::string();
    return path;
}

uint32_t NoticePeriodMs(int32_t seconds)
{
    if (seconds <= 0)
        return 0;
    // The cap is 2147483 seconds, so the product is at most 2147483000 and fits a signed 32-bit
    // integer too.
    constexpr int32_t kLongest = 0x7FFFFFFF / 1000;
    return static_cast<uint32_t>(seconds > kLongest ? kLongest : seconds) * 1000u;
}

bool CNoticeCheck::Feed(const char* data, size_t length)
{
    if (m_bRejected)
        return false;
    for (size_t i = 0; i < length && m_head.size() < kNoticeTagLength; ++i)
    {
        // The length of m_head is also the position in the tag, so "<NOT" followed by "ify>" still
        // matches.
        if (Lower(data[i]) != kNoticeTag[m_head.size()])
        {
            m_bRejected = true;
            return false;
        }
        m_head.push_back(data[i]);
    }
    return true;
}

bool CNoticeCheck::Finish() const
{
    return !m_bRejected && m_head.size() == kNoticeTagLength;
}
