#pragma once
// The card pictures of the card-resource library by number, the sizes they are drawn at, and
// the skin's hand-type pictures in px.zip.
#include <string>

namespace cardpic
{
constexpr const char* kLibraryFormat = "%sqocardres.dll"; // with the lobby's folder

constexpr int kFaceCount = 54;
constexpr int kUprightFaceBase = 28600;  // + face
constexpr int kSidewaysFaceBase = 28660; // + face
constexpr int kSmallFaceBase = 28720;    // + face
constexpr int kExtraSideways[] = {28714, 28715};

// White: the table stays visible; black: the picture is drawn.
constexpr int kFourthMask = 28596;
constexpr int kUprightMask = 28597;
constexpr int kSidewaysMask = 28598;
constexpr int kSmallMask = 28599;
constexpr int kFirstMask = kFourthMask;
constexpr int kMaskCount = 4;

constexpr int kFirstBack = 28785; // 28785 ... 28792
constexpr int kBackCount = 8;
constexpr int kUprightBack = 28788;
constexpr int kSidewaysBack = 28789;
constexpr int kSmallBack = 28790;
constexpr int kDeckBack = 28792;

constexpr int kUprightWidth = 71, kUprightHeight = 96;
constexpr int kSidewaysWidth = 68, kSidewaysHeight = 50;
constexpr int kSmallWidth = 50, kSmallHeight = 68;

// The program's own marks, drawn with white as the transparent colour, and the skin's
// bystander mark, drawn 60 x 25 with black as the transparent colour.
constexpr int kPassMark = 287;         // 35 x 25
constexpr int kDisconnectedMark = 272; // 44 x 26
constexpr const char* kBystanderMark = "pangguan";
constexpr int kBystanderWidth = 60, kBystanderHeight = 25;

constexpr const char* kPictureArchive = "px.zip";
constexpr int kSkinPictureCount = 5;
// In the order they are read.
constexpr const char* kSkinPictureNames[kSkinPictureCount] = {
    "px_l2.bmp", "px_l3.bmp", "px_3d2.bmp", "px_sz.bmp", "px_z.bmp"};
} // namespace cardpic

// px.zip in the folder of the skin file: the path up to and including its last backslash, or
// nothing when it has none.
std::string PictureArchivePath(const std::string& skinIniPath);
