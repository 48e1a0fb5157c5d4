/*
 * Reads face numbers from file names and computes the picker's grid positions and size.
 */
#include "framework/face_files.h"

int ParseFaceNumber(const std::string& fileName)
{
    int value = 0;
    for (char c : fileName)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Checked at each digit, so value cannot overflow on long names.
        if (value > kMaxFaceCommand)
            return 0;
    }
    return value;
}

bool IsSendableFace(int face)
{
    return face >= 1 && face <= kMaxFaces;
}

FaceCell FaceCellOf(int index)
{
    return {(index % kFacesPerRow) * kFaceCellPixels, (index / kFacesPerRow) * kFaceCellPixels};
}

void FacePickerSize(int faceCount, int& width, int& height)
{
    width = kFacesPerRow * kFaceCellPixels;
    // Rounds up: 11 faces give (11 + 9) / 10 = 2 rows.
    const int rows = faceCount <= 0 ? 0 : (faceCount + kFacesPerRow - 1) / kFacesPerRow;
    height = rows * kFaceCellPixels;
}
