#pragma once
// The flying card: its own copies of the upright faces, the backs and the masks of the
// card-resource library, drawn at the sprite's position.
#include "platform/classlib/gdi.h"
#include "table/card_flight.h"
#include "table/card_pictures.h"

#include <windows.h>

#include <string>

class CCardImages : public CCardSprite
{
public:
    CCardImages();
    virtual ~CCardImages();
    CCardImages(const CCardImages&) = delete;
    CCardImages& operator=(const CCardImages&) = delete;

    // From the lobby's folder of the running application.
    void LoadImages();
    // From the library in folder (ending with a backslash). The card and frame size come from
    // face 0; a missing library or picture leaves its bitmap empty.
    void LoadImagesFrom(const std::string& folder);

    // The current face through the upright mask at the position, at the picture's own size
    // whatever the frame; nothing for a face without picture.
    void Draw(HDC dc) const;

    // Empty for numbers outside the sprite's pictures.
    HBITMAP GetFace(int face) const;
    HBITMAP GetBack(int number) const;
    HBITMAP GetMask(int number) const;

private:
    CBitmap m_faces[cardpic::kFaceCount];
    CBitmap m_backs[cardpic::kBackCount];
    CBitmap m_masks[cardpic::kMaskCount];
};
