#pragma once
// Six seats, two teams of three.

namespace edition
{
constexpr int kChairs = 6;
constexpr const char* kGameCode = "vomb";
constexpr int kDefaultPort = 21260;
constexpr int kMajorVersion = 6;
constexpr int kMinorVersion = 0;
} // namespace edition
