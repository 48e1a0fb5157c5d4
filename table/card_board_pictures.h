#pragma once
// The card board's pictures: the card faces, backs and masks of the card-resource library, the
// deck's back, the dimming bitmap, the program's pass and disconnected marks and the skin's
// bystander mark (the skin library's own bitmap, borrowed).
#include "platform/classlib/gdi.h"
#include "table/card_pictures.h"

class CCardBoardPictures
{
public:
    static constexpr int kKinds = 3;
    CBitmap m_faces[kKinds][cardpic::kFaceCount];
    CBitmap m_backs[kKinds];
    CBitmap m_masks[kKinds];
    CBitmap m_deckBack;
    CBitmap m_dim;
    CBitmap m_passMark;
    CBitmap m_offlineMark;
    CBitmap m_bystander;
};
