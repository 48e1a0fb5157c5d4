#pragma once
// Four seats, two teams of two.

namespace edition
{
constexpr int kChairs = 4;
constexpr const char* kGameCode = "Tazu";
constexpr int kDefaultPort = 22260;
constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;
} // namespace edition
