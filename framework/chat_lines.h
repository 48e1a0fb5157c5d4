#pragma once
// The chat pane's lines as chat markup, the cut of a typed line and the send guard. Portable.

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kOwnLineColour = 8421440;
constexpr int kCallColour = 32768;
constexpr int kLookerColour = 2906200;
constexpr int kWelcomeColour = 10715996;
constexpr uint32_t kSendIntervalMs = 2000;
// Longest typed line sent, in bytes.
constexpr size_t kMaxChatLineBytes = 61;

// The colour tag of a player's line: red, bold and large for a special user.
std::string ChatColourTag(bool specialUser);
std::string OwnChatLine(const std::string& colourTag, const std::string& text);
std::string FaceText(int face);
std::string OwnFaceLine(int face);
std::string OtherChatLine(const std::string& sender, const std::string& colourTag,
                          const std::string& text);
std::string CallLine(const std::string& caller, const std::string& called);
std::string LookerEnterLine(const std::string& name);
std::string LookerLeaveLine(const std::string& name);
std::string WelcomeLine(const std::string& roomName, const std::string& position, int tableNo);

// The typed text cut to the line's bytes, keeping two-byte characters whole.
std::string CutChatLine(const std::string& text);

// One send every 2000 ms from the first; the clock is the caller's tick count.
class CChatSendGuard
{
public:
    // Whether a send may go out now.
    bool MaySend(uint32_t now) const;
    // Records a send that went out.
    void Sent(uint32_t now);

private:
    bool m_bSent = false;
    uint32_t m_lastSend = 0;
};
