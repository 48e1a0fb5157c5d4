#pragma once
// A readable line for every message in and out: its name and its decoded fields. Keys never
// appear; bodies are shown as the records they carry.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class MessageDirection
{
    In,       // a request from a client
    Reply,    // the server's reply to it
    Notified, // a notification from the server
};

const char* MessageName(MessageDirection direction, int32_t code);
// A card id in short notation: rank then suit letter, the pack after a dot when it is the
// second ("Td", "As.2"), the jokers by name.
std::string CardText(int32_t id);
std::string DescribeMessage(MessageDirection direction, int32_t code,
                            const std::vector<uint8_t>& body);

class CMessageLog
{
public:
    CMessageLog() = default;
    ~CMessageLog();
    CMessageLog(const CMessageLog&) = delete;
    CMessageLog& operator=(const CMessageLog&) = delete;

    // "-" writes to standard output; an empty path keeps the log off.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    void Write(uint32_t connection, MessageDirection direction, int32_t code,
               const std::vector<uint8_t>& body);
    void WriteText(const std::string& line);

private:
    double Elapsed() const;

    std::FILE* m_file = nullptr;
    bool m_owned = false;
    std::chrono::steady_clock::time_point m_opened = std::chrono::steady_clock::now();
};
