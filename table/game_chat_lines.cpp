/*
 * Builds chat lines as markup from colours, names and numbers. The Make functions hand a
 * printf-style format to the local Format helper, which sizes the string to fit, so long names are
 * not cut.
 */
#include "table/game_chat_lines.h"

#include <cstdio>

namespace
{
// Works in two passes, the first to measure and the second to write. The arguments go to a C
// variadic function, so they must match the format exactly; strings are passed as c_str(). An
// error or an empty result gives an empty string.
template <typename... Args> std::string Format(const char* format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0)
        return std::string();
    // One byte more for the terminator snprintf writes, dropped again by resize: a 5-character
    // text takes 6 bytes, then 5.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, args...);
    text.resize(static_cast<size_t>(length));
    return text;
}
} // namespace

std::string MakeRoundLine(int32_t handNumber, int32_t baseScore)
{
    return Format("【第%d局】基础分<c=255>%d<>分\r\n", static_cast<int>(handNumber),
                  static_cast<int>(baseScore));
}

std::string MakeStartLine(const std::string& name)
{
    return Format("<c=%d>%s 已经开始\r\n", kChatColourStarted, name.c_str());
}

std::string MakeSeeCardsLine(const std::string& player, bool allow, const std::string& looker)
{
    return Format(" <c=%d>%s%s%s看牌 \r\n", kChatColourPermission, player.c_str(),
                  allow ? "允许" : "禁止", looker.c_str());
}

std::string MakeDeclarationLine(const std::string& seatName, int32_t choice)
{
    int colour = 0;
    const char* text = nullptr;
    switch (choice)
    {
    case 1:
        colour = kChatColourBaoDa;
        text = "爆打";
        break;
    case 2:
        colour = kChatColourBaoShou;
        text = "爆收";
        break;
    case 0:
        colour = kChatColourBuBao;
        text = "不爆";
        break;
    default:
        // Returning here keeps the null text away from the %s below.
        return std::string();
    }
    return Format("%s选择了: <c=%d>%s</c>\r\n", seatName.c_str(), colour, text);
}

std::string MakeExitAnswerLine(const std::string& ownName, bool agree, const std::string& requester)
{
    return Format(" <c=%d>%s%s%s的退出请求 \r\n", kChatColourPermission, ownName.c_str(),
                  agree ? "答应" : "拒绝", requester.c_str());
}
