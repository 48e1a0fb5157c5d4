/*
 * Builds the chat pane's marked-up lines, cuts typed text to its byte limit and spaces out sends.
 * The line builders share Format, and CChatSendGuard keeps only the time of the last send.
 */
#include "framework/chat_lines.h"

#include "framework/dbcs_text.h"

#include <cstdio>

namespace
{
// Measures first, then prints into a string of the exact size. An empty or failed result gives an
// empty string; strings must be passed as c_str().
template <typename... Args> std::string Format(const char* format, Args... args)
{
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0)
        return std::string();
    // The extra byte is for the terminator snprintf writes, and is cut off again below.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<size_t>(n));
    return out;
}
} // namespace

std::string ChatColourTag(bool specialUser)
{
    return specialUser ? std::string("<c=255,e=b,s=300>") : Format("<c=%d>", kOwnLineColour);
}

std::string OwnChatLine(const std::string& colourTag, const std::string& text)
{
    return Format(" 我说: %s%s<>\r\n", colourTag.c_str(), text.c_str());
}

std::string FaceText(int face)
{
    return Format("<><z=%d>", face);
}

std::string OwnFaceLine(int face)
{
    return Format(" 我说：%s\n", FaceText(face).c_str());
}

std::string OtherChatLine(const std::string& sender, const std::string& colourTag,
                          const std::string& text)
{
    return Format(" %s说: %s%s\n", sender.c_str(), colourTag.c_str(), text.c_str());
}

std::string CallLine(const std::string& caller, const std::string& called)
{
    return Format(" %s呼叫 <c=%d>%s\n", caller.c_str(), kCallColour, called.c_str());
}

std::string LookerEnterLine(const std::string& name)
{
    return Format(" <c=%d>%s进入旁观 \n", kLookerColour, name.c_str());
}

std::string LookerLeaveLine(const std::string& name)
{
    return Format(" <c=%d>%s退出旁观 \n", kLookerColour, name.c_str());
}

std::string WelcomeLine(const std::string& roomName, const std::string& position, int tableNo)
{
    // Table numbers count from 0 but are shown from 1.
    return Format(" 欢迎来到<s=180,c=%d,e=b>%s\n<> 您的位置： %s 第%d桌\r\n", kWelcomeColour,
                  roomName.c_str(), position.c_str(), tableNo + 1);
}

std::string CutChatLine(const std::string& text)
{
    // With a limit of 61, 31 two-byte characters (62 bytes) are cut to 60, not through the last
    // one.
    return text.substr(0, CutLength(text.data(), text.size(), kMaxChatLineBytes));
}

bool CChatSendGuard::MaySend(uint32_t now) const
{
    // Unsigned subtraction survives the tick count wrapping: from 0xFFFFFF00 to 0x700 is 2048 ms,
    // so sending is allowed.
    return !m_bSent || now - m_lastSend >= kSendIntervalMs;
}

void CChatSendGuard::Sent(uint32_t now)
{
    m_bSent = true;
    m_lastSend = now;
}
