// The card board drawn by GDI under Wine with the generated card pictures: a laid-out table
// for each edition saved under build/screenshots/, and what its pixels must show.
#include "card_board_support.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "platform/skinlib/pelskin.h"
#include "table/card_board_painter.h"
#include "tests/support/png_writer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// As a pixel of the surface, 0x00RRGGBB, this is 0x106010: 16 is 0x10 and 96 is 0x60. The two
// constants must change together, or every felt pixel would count as drawn.
constexpr COLORREF kFelt = RGB(16, 96, 16);
constexpr uint32_t kFeltPixel = 0x106010;

// Handed to the painter as its background. One flat colour lets Drawn tell the felt from what lies
// on it.
void FillFelt(CDC& dc, const RECT& rect)
{
    dc.FillSolidRect(rect, kFelt);
}

// The whole view composed into a 32-bit surface.
class CSurface
{
public:
    // The bitmap's memory is reached through m_pixels, so what is drawn into the selected bitmap
    // can be read without copying it out.
    CSurface()
    {
        m_bitmap.CreateDibSection(kViewWidth, kViewHeight, reinterpret_cast<void**>(&m_pixels));
        m_dc.SelectObject(m_bitmap);
    }
    CDC& dc() { return m_dc; }
    // GDI may hold drawing calls back, so they are flushed before the memory is read. The point
    // must lie inside the view, as nothing checks it.
    uint32_t At(int x, int y) const
    {
        ::GdiFlush();
        // The top byte is no part of the colour and is masked off before comparing.
        return m_pixels[y * kViewWidth + x] & 0xFFFFFF;
    }
    // Pixels of rect that are not the felt.
    int Drawn(const TableRect& rect) const
    {
        int n = 0;
        // Right and bottom are outside the rectangle, so a 20 x 10 strip counts at most 200.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += At(x, y) != kFeltPixel;
        return n;
    }
    // The sum of the three channels over rect.
    long long Brightness(const TableRect& rect) const
    {
        long long sum = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
            {
                const uint32_t p = At(x, y);
                sum += (p >> 16) + ((p >> 8) & 0xFF) + (p & 0xFF);
            }
        return sum;
    }
    // The memory already has the pixel layout WritePng takes, so it is handed over as it is.
    bool Save(const std::string& name) const
    {
        ::GdiFlush();
        return WritePng(ScreenshotPath(TEST_FIXTURE_DIR, name), kViewWidth, kViewHeight, m_pixels);
    }

private:
    CBitmap m_bitmap;
    uint32_t* m_pixels = nullptr;
    // Declared after the bitmap and so destroyed before it, while the bitmap is still selected.
    CMemDC m_dc;
};

// The skin is loaded once for all tests of the suite; the card pictures are loaded anew for each
// test's board.
class CardBoardDrawing : public CBoardTest
{
protected:
    // The skin gives the bystander mark.
    static void SetUpTestSuite() { ASSERT_TRUE(skinppLoadSkin(SKIN_INI, 1)); }
    static void TearDownTestSuite() { skinppRemoveSkin(); }

    // The cards from the installed lobby's library.
    CardBoardDrawing() : m_painter(m_board, &FillFelt, nullptr)
    {
        m_board.LoadPictures(std::string(ASSET_INSTALL_DIR) + "/lobby/");
    }

    // Every seat's hand, played cards at some seats, a pass, a disconnected chair and a
    // bystander; two own cards raised.
    void LayOutTable()
    {
        const int perSeat = kSix ? 18 : 27;
        for (int seat = 0; seat < kSeats; ++seat)
        {
            // The own seat gets real cards below instead of blanks.
            if (seat == kOwn)
                continue;
            m_board.PlaceBlankHand(seat, perSeat);
            m_state.GetRecord().chairRecords[m_board.SeatToChair(seat)].heldCount =
                static_cast<uint8_t>(perSeat);
            m_host.SetSeatCompact(seat, false);
        }
        // 18 cards, or 19 + 8 = 27, to match perSeat.
        OwnHand(kSix ? "3D 5C 5H 7S 8D 9D TC JH QS QD KC AH AS 2D 2C SJ BJ BJ'"
                     : "3D 4D 5C 5H 7S 8D 9D TC JH QS QD KC AH AS 2D 2C SJ BJ BJ' "
                       "6H 6S 9C 9H TD JC KD KH");
        m_board.SortHand(kOwn);
        // Read after sorting, because the raised cards are chosen by their place in the row: the
        // fourth and the fifth.
        const int first = m_board.FirstPresentSlot(kOwn);
        m_board.SetSelected(kOwn, first + 3, 1);
        m_board.SetSelected(kOwn, first + 4, 1);

        const std::vector<CardId> pair = notation::List("9S 9H'", kList);
        const std::vector<CardId> run = notation::List("4S 4H 4C", kList);
        m_board.PlacePlayed(1, 2, pair.data());
        m_board.PlacePlayed(kSix ? 2 : 2, 3, run.data());
        m_board.SetDimmed(kSix ? 2 : 2, m_board.GetPlayedRow(2)->slots[0].present ? 0 : 8, 1);
        m_board.SetPassMark(0, 1);
        m_board.SetPassMark(kOwn, 1);
        const int offlineSeat = kSix ? 4 : 1;
        m_board.SetPassMark(offlineSeat, 1);
        // The disconnection comes in as a notice, with the chair number at byte 16 of its 20
        // bytes.
        CBytes body(20);
        body.Int(16, m_board.SeatToChair(offlineSeat));
        m_board.OnNtfPlayerOffline(body.Bytes().data(), body.Bytes().size());
        m_state.SetDeclaration(m_board.SeatToChair(kSix ? 3 : 0), kDeclaredAside);
        // Given a real card, so that the check for an undrawn flip card has something to catch.
        m_board.SetFlipCard(notation::Cards("7H")[0]);
    }

    // The flip card is always in the plan, so its absence from the picture is the painter's own
    // doing. The deck is optional because it shows only between hands.
    void ComposeAll(CSurface& surface, bool deck)
    {
        PaintPlan plan;
        for (int seat = 0; seat < kSeats; ++seat)
            plan.push_back({BoardPaint::Played, seat});
        if (deck)
            plan.push_back({BoardPaint::Deck});
        plan.push_back({BoardPaint::FlipCard});
        for (int seat = 0; seat < kSeats; ++seat)
            plan.push_back({BoardPaint::Hand, seat});
        m_painter.Compose(surface.dc(), {0, 0, kViewWidth, kViewHeight}, plan);
    }

    // Slot positions are relative to the hand's area. A raised card has y 0, an unselected one
    // lies 14 lower.
    TableRect OwnCardRect(int slot) const
    {
        TableRect area;
        m_board.GetHandArea(kOwn, area);
        const CardSlot& card = m_board.GetHandRow(kOwn)->slots[slot];
        return TableRect::At(area.left + card.x, area.top + card.y, 71, 96);
    }

    CCardBoardPainter m_painter;
};

// A board just made, with no picture given.
class CardBoardMade : public CBoardTest
{
};

TEST_F(CardBoardMade, HasTheProgramsMarks)
{
    // Neither card pictures nor a skin are loaded in this fixture, and the mark must still be
    // drawn.
    const CCardBoardPainter painter(m_board, &FillFelt, nullptr);
    CBytes body(20);
    body.Int(16, m_board.SeatToChair(1));
    m_board.OnNtfPlayerOffline(body.Bytes().data(), body.Bytes().size());
    const TableRect mark = m_board.GetOfflineMarkRect(1);
    CSurface shown;
    // Only the mark's rectangle gets the felt. The rest of the surface is untouched and would
    // count as drawn, so the check stays inside it.
    painter.Compose(shown.dc(), mark, {{BoardPaint::OfflineMark, 1}});
    EXPECT_GT(shown.Drawn(mark), 0);
}

TEST_F(CardBoardDrawing, LaidOutTable)
{
    LayOutTable();
    CSurface surface;
    ComposeAll(surface, false);
    EXPECT_TRUE(surface.Save(kSix ? "card_board_table_vomb.png" : "card_board_table_tazu.png"));

    // The raised card covers the strip above the row; the next unselected card's does not.
    const int first = m_board.FirstPresentSlot(kOwn);
    const TableRect raised = OwnCardRect(first + 4);
    EXPECT_GT(surface.Drawn(TableRect::At(raised.left + 40, raised.top, 20, 10)), 150);
    // Two cards further on, so that the strip measured above it lies clear of the raised card,
    // which is 71 wide.
    const TableRect low = OwnCardRect(first + 6);
    EXPECT_EQ(low.top, raised.top + 14);
    EXPECT_EQ(surface.Drawn(TableRect::At(low.left + 45, raised.top, 20, 10)), 0);
    EXPECT_GT(surface.Drawn(TableRect::At(low.left + 40, low.top, 20, 10)), 150);

    // Every hand shows its cards.
    for (int seat = 0; seat < kSeats; ++seat)
    {
        TableRect box;
        ASSERT_EQ(m_board.GetHandBox(seat, box), 1) << seat;
        TableRect area;
        m_board.GetHandArea(seat, area);
        // A quarter of the 40 x 40 = 1600 pixels is enough, since felt-free backs and faces differ
        // by seat.
        EXPECT_GT(surface.Drawn(TableRect::At(area.left + 2, area.top + 2, 40, 40)), 400) << seat;
    }
    // A pass mark shows only where no card lies, and only where the board draws it.
    EXPECT_EQ(surface.Drawn(m_board.GetPassMarkRect(0)) > 0, kSix);
    // The flip card is never drawn.
    EXPECT_EQ(surface.Drawn(m_board.GetFlipRect()), 0);
}

TEST_F(CardBoardDrawing, DimmedCardsAreDarker)
{
    const std::vector<CardId> one = notation::List("KH", kList);
    m_board.PlacePlayed(0, 1, one.data());
    TableRect box;
    m_board.GetPlayedBox(0, box);
    // Each picture gets a fresh surface, so the brightness sums compare the same box without
    // remains of an earlier one.
    CSurface plain;
    m_painter.Compose(plain.dc(), box, {{BoardPaint::Played, 0}});
    m_board.SetDimmed(0, 0, 0x100); // only the low byte counts
    CSurface same;
    m_painter.Compose(same.dc(), box, {{BoardPaint::Played, 0}});
    EXPECT_EQ(same.Brightness(box), plain.Brightness(box));
    m_board.SetDimmed(0, 0, 1);
    CSurface dimmed;
    m_painter.Compose(dimmed.dc(), box, {{BoardPaint::Played, 0}});
    // At least a tenth darker, so a stray pixel of difference does not pass as dimming.
    EXPECT_LT(dimmed.Brightness(box), plain.Brightness(box) * 9 / 10);
}

TEST_F(CardBoardDrawing, FaceDownCardsShowBacksAndLookersOnSeeNoMarks)
{
    OwnHand("KH QH");
    const int first = m_board.FirstPresentSlot(kOwn);
    CSurface up;
    ComposeAll(up, false);
    // Only the facing changes between the two pictures; cards and places stay the same.
    m_board.SetFaceDown(kOwn, 1);
    CSurface down;
    ComposeAll(down, false);
    const TableRect card = OwnCardRect(first + 1);
    EXPECT_NE(up.Brightness(card), down.Brightness(card));

    // Disconnected marks: never on the own seat, never for a looker-on.
    CBytes body(20);
    body.Int(16, m_board.SeatToChair(1));
    m_board.OnNtfPlayerOffline(body.Bytes().data(), body.Bytes().size());
    const TableRect mark = m_board.GetOfflineMarkRect(1);
    CSurface shown;
    m_painter.Compose(shown.dc(), mark, {{BoardPaint::OfflineMark, 1}});
    EXPECT_GT(shown.Drawn(mark), 0);
    // Set after the notice was taken in, so the mark has to be held back at painting and not on
    // arrival.
    m_context.m_bLooker = true;
    CSurface looker;
    m_painter.Compose(looker.dc(), mark, {{BoardPaint::OfflineMark, 1}});
    EXPECT_EQ(looker.Drawn(mark), 0);
}

TEST_F(CardBoardDrawing, DeckBetweenHands)
{
    m_board.LayoutDeck();
    m_board.ShowDeck();
    CSurface surface;
    ComposeAll(surface, true);
    EXPECT_TRUE(surface.Save(kSix ? "card_board_deck_vomb.png" : "card_board_deck_tazu.png"));
    const TableRect deck = m_board.GetDeckRect();
    // More than 2000 of 50 * 68 = 3400 pixels, here and 58 further right, so both columns are
    // shown.
    EXPECT_GT(surface.Drawn(TableRect::At(deck.left, deck.top, 50, 68)), 2000);
    EXPECT_GT(surface.Drawn(TableRect::At(deck.left + 58, deck.top, 50, 68)), 2000);
    // Once dealt the spread is gone.
    m_board.ClearDeck();
    // The plan still asks for the deck, but with its cards cleared only felt may remain.
    CSurface empty;
    ComposeAll(empty, true);
    EXPECT_EQ(empty.Drawn(deck), 0);
}
} // namespace
