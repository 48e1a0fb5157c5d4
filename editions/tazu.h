#pragma once
// Four seats, two teams of two.

namespace edition
{
constexpr int kChairs = 4;
constexpr const char* kGameCode = "Tazu";
constexpr int kDefaultPort = 22260;
constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;

constexpr int kTeamSize = 2;
// Entries of every fixed card list (a hand, a play, a classification's working copy).
constexpr int kCardListLength = 30;
// Bytes of a comparison key, terminator included.
constexpr int kKeyLength = 120;
// Screen seat of the player's own chair.
constexpr int kOwnScreenSeat = 3;
constexpr int kCardsPerChair = 27;
// Cards kept per chair for the tribute paid or returned (and, separately, received).
constexpr int kTributeCardsPerChair = 2;
// Finishing place whose chair starts the next hand after a level advance.
constexpr int kNextFirstChairPlace = 3;
} // namespace edition
