#pragma once
// The face picker's files and grid. Portable.

#include <string>

constexpr int kMaxFaces = 256;
constexpr int kFaceCellPixels = 24;
constexpr int kFacesPerRow = 10;
// The largest face number a button's command id can carry.
constexpr int kMaxFaceCommand = 0xFFFF;

// The face number a file name begins with (decimal digits), 0 when it begins with none, is 0,
// or is too large for a button's command id.
int ParseFaceNumber(const std::string& fileName);
// Whether a face button's command sends its face.
bool IsSendableFace(int face);

struct FaceCell
{
    int x;
    int y;
};
FaceCell FaceCellOf(int index);
void FacePickerSize(int faceCount, int& width, int& height);
