/*
 * Fills three arrays of bitmaps from the card library and paints the sprite's current face through
 * a mask. The getters turn a face index or resource number into an array slot and give null
 * outside the range, which Draw relies on to leave early. Load the images before drawing.
 */
#include "table/card_images.h"

#include "framework/drawing_utilities.h"
#include "platform/classlib/dc.h"
#include "table/card_library.h"

CCardImages::CCardImages() = default;

CCardImages::~CCardImages() = default;

void CCardImages::LoadImages()
{
    LoadImagesFrom(CCardLibrary::HallFolder());
}

void CCardImages::LoadImagesFrom(const std::string& folder)
{
    // Needed only while loading: the library is released on return, and the pictures live on in
    // the arrays.
    const CCardLibrary library(folder);
    for (int face = 0; face < cardpic::kFaceCount; ++face)
        m_faces[face] = library.LoadPicture(cardpic::kUprightFaceBase + face);
    for (int i = 0; i < cardpic::kBackCount; ++i)
        m_backs[i] = library.LoadPicture(cardpic::kFirstBack + i);
    for (int i = 0; i < cardpic::kMaskCount; ++i)
        m_masks[i] = library.LoadMask(cardpic::kFirstMask + i);
    const SIZE size = m_faces[0].GetSize();
    SetCardSize(size.cx, size.cy);
}

HBITMAP CCardImages::GetFace(int face) const
{
    return face >= 0 && face < cardpic::kFaceCount ? m_faces[face].GetHandle() : nullptr;
}

HBITMAP CCardImages::GetBack(int number) const
{
    // Slots count from the first back's number: 28788 gives slot 3, while 28784 gives -1 and so
    // null.
    const int i = number - cardpic::kFirstBack;
    return i >= 0 && i < cardpic::kBackCount ? m_backs[i].GetHandle() : nullptr;
}

HBITMAP CCardImages::GetMask(int number) const
{
    const int i = number - cardpic::kFirstMask;
    return i >= 0 && i < cardpic::kMaskCount ? m_masks[i].GetHandle() : nullptr;
}

void CCardImages::Draw(HDC dc) const
{
    HBITMAP face = GetFace(GetCardFace());
    HBITMAP mask = GetMask(cardpic::kUprightMask);
    // This test also guards the array access below: a face that is not null proves that
    // GetCardFace() is in range.
    if (dc == nullptr || face == nullptr || mask == nullptr)
        return;
    const SIZE size = m_faces[GetCardFace()].GetSize();
    CMemDC source(dc);
    CMemDC maskDc(dc);
    source.SelectObject(face);
    maskDc.SelectObject(mask);
    TransparentBltWithMask(dc, GetX(), GetY(), size.cx, size.cy, source, maskDc, 0, 0, 0);
}
