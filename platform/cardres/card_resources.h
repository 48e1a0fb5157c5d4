#pragma once
// Numbers of the bitmaps in the card-resource library qocardres.dll. A card face is the card's
// face number (suit x 13 + rank index, 52 small joker, 53 big joker) added to a base.

namespace cardres
{
constexpr const char* kLibraryName = "qocardres.dll";

constexpr int kFaceCount = 54;
constexpr int kUprightFaceBase = 28600;  // 71 x 96
constexpr int kSidewaysFaceBase = 28660; // 68 x 50
constexpr int kSmallFaceBase = 28720;    // 50 x 68
constexpr int kExtraSideways[] = {28714, 28715};

constexpr int kFourthMask = 28596;
constexpr int kUprightMask = 28597; // white: the table shows; black: the picture
constexpr int kSidewaysMask = 28598;
constexpr int kSmallMask = 28599;

constexpr int kFirstBack = 28785; // the sprite's eight backs run 28785 ... 28792
constexpr int kBackCount = 8;
constexpr int kUprightBack = 28788;
constexpr int kSidewaysBack = 28789;
constexpr int kSmallBack = 28790;
constexpr int kDeckBack = 28792;

constexpr int kUprightWidth = 71, kUprightHeight = 96;
constexpr int kSidewaysWidth = 68, kSidewaysHeight = 50;
constexpr int kSmallWidth = 50, kSmallHeight = 68;
} // namespace cardres
