// The card board's pictures, loaded when the board is made.
#include "table/card_board_pictures.h"

#include "platform/classlib/dc.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"
#include "table/card_board.h"
#include "table/card_library.h"

#include <memory>
#include <utility>

namespace
{
// The three tables are indexed by the same kind number, in the order sideways, small, upright, so
// they must stay in step with each other and have an entry for each of the
// CCardBoardPictures::kKinds kinds.
constexpr int kFaceBases[] = {cardpic::kSidewaysFaceBase, cardpic::kSmallFaceBase,
                              cardpic::kUprightFaceBase};
constexpr int kBacks[] = {cardpic::kSidewaysBack, cardpic::kSmallBack, cardpic::kUprightBack};
constexpr int kMasks[] = {cardpic::kSidewaysMask, cardpic::kSmallMask, cardpic::kUprightMask};
} // namespace

void CCardBoard::LoadPictures()
{
    LoadPictures(CCardLibrary::HallFolder());
}

// Fills a new set held by a local pointer and moves it into m_pictures as the last step, so the
// board keeps its former set while the new one is being loaded.
void CCardBoard::LoadPictures(const std::string& cardFolder)
{
    auto pictures = std::make_shared<CCardBoardPictures>();
    const CCardLibrary library(cardFolder);
    for (int kind = 0; kind < CCardBoardPictures::kKinds; ++kind)
    {
        // The faces of one kind have consecutive resource numbers, so face 5 is loaded from the
        // kind's base + 5.
        for (int face = 0; face < cardpic::kFaceCount; ++face)
            pictures->m_faces[kind][face] = library.LoadPicture(kFaceBases[kind] + face);
        pictures->m_backs[kind] = library.LoadPicture(kBacks[kind]);
        pictures->m_masks[kind] = library.LoadMask(kMasks[kind]);
    }
    pictures->m_deckBack = library.LoadPicture(cardpic::kDeckBack);
    {
        // A black card-sized bitmap blended over dimmed cards.
        CClientDC screen(nullptr);
        // The bitmap is made compatible with the screen and not with the memory DC, since a new
        // memory DC holds a monochrome bitmap. If creation fails, the fill is skipped and loading
        // goes on.
        if (pictures->m_dim.CreateCompatibleBitmap(screen, board::kFullWidth, board::kFullHeight))
        {
            CMemDC dim(screen);
            dim.SelectObject(pictures->m_dim);
            dim.FillSolidRect(RECT{0, 0, board::kFullWidth, board::kFullHeight}, RGB(0, 0, 0));
        }
    }
    pictures->m_passMark.LoadBitmap(IDB_PASS_MARK);
    pictures->m_offlineMark.LoadBitmap(IDB_OFFLINE_MARK);
    pictures->m_bystander = CBitmap::Borrow(skinppGetBitmapRes("pangguan"));
    m_pictures = std::move(pictures);
}
