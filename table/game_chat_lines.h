#pragma once
// The chat lines of the game's own events, as chat markup: the start of a hand, a player who
// started, a see-cards permission, a declaration and the answer to a request to leave.
#include <cstdint>
#include <string>

// The colours of the lines.
constexpr int kChatColourStarted = 8421504;    // 0x808080
constexpr int kChatColourPermission = 2906200; // 0x2C5858
constexpr int kChatColourBaoDa = 255;
constexpr int kChatColourBaoShou = 15834349; // 0xF19CED
constexpr int kChatColourBuBao = 4835365;    // 0x49C825

std::string MakeRoundLine(int32_t handNumber, int32_t baseScore);
std::string MakeStartLine(const std::string& name);
// allow: the record's flag; player: the name of the record's user, looker: of its looker-on.
std::string MakeSeeCardsLine(const std::string& player, bool allow, const std::string& looker);
// choice 1 "爆打", 2 "爆收", 0 "不爆"; any other choice gives an empty line.
std::string MakeDeclarationLine(const std::string& seatName, int32_t choice);
std::string MakeExitAnswerLine(const std::string& ownName, bool agree,
                               const std::string& requester);
