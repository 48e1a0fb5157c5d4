#pragma once
// Six seats, two teams of three.

namespace edition
{
constexpr int kChairs = 6;
constexpr const char* kGameCode = "vomb";
constexpr int kDefaultPort = 21260;
constexpr int kMajorVersion = 6;
constexpr int kMinorVersion = 0;

constexpr int kTeamSize = 3;
// Entries of every fixed card list (a hand, a play, a classification's working copy).
constexpr int kCardListLength = 20;
// Bytes of a comparison key, terminator included.
constexpr int kKeyLength = 80;
// Screen seat of the player's own chair.
constexpr int kOwnScreenSeat = 5;
constexpr int kCardsPerChair = 18;
// Cards kept per chair for the tribute paid or returned.
constexpr int kTributeCardsPerChair = 20;
// Finishing place whose chair starts the next hand after a level advance.
constexpr int kNextFirstChairPlace = 4;
} // namespace edition
