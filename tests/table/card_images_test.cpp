// The flying card's pictures from the card-resource library of the installation tree: every
// face, back and mask at its size, the face drawn through its mask at its own size whatever
// the frame, nothing without the library, and pictures of the sprite's cards and of a flight
// (build/screenshots/card_images.png, card_flight.png).
#include "framework/drawing_utilities.h"
#include "table/card_images.h"
#include "table/card_library.h"
#include "tests/table/card_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Fill colour of each canvas here, so a pixel that still equals Rgb(kCloth) counts as not drawn
// on.
constexpr COLORREF kCloth = RGB(24, 100, 52);

// Joins the compile-time ASSET_INSTALL_DIR with the lobby folder and turns each forward slash into
// a backslash. The trailing separator stays, in the same form as the missing folder's path used
// further down.
std::string LobbyFolder()
{
    std::string path = std::string(ASSET_INSTALL_DIR) + "/lobby/";
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

SIZE SizeOf(HBITMAP bitmap)
{
    // The bitmap must outlive this query: callers such as DrawMasked go on using the same handle
    // after asking for its size.
    return CBitmap::Borrow(bitmap).GetSize();
}

class CardImagesTest : public ::testing::Test
{
protected:
    // Runs before each TEST_F on a fresh fixture, so a face, position or frame size set in one
    // test never reaches the next.
    void SetUp() override { m_images.LoadImagesFrom(LobbyFolder()); }
    CCardImages m_images;
};

TEST_F(CardImagesTest, EveryPictureIsThereAtItsSize)
{
    EXPECT_EQ(m_images.GetCardWidth(), 71);
    EXPECT_EQ(m_images.GetCardHeight(), 96);
    // Right after loading, the frame has the size of one card; the later tests widen it for a row
    // of cards.
    EXPECT_EQ(m_images.GetFrameWidth(), 71);
    EXPECT_EQ(m_images.GetFrameHeight(), 96);
    for (int face = 0; face < cardpic::kFaceCount; ++face)
    {
        const SIZE size = SizeOf(m_images.GetFace(face));
        EXPECT_EQ(size.cx, 71) << face;
        EXPECT_EQ(size.cy, 96) << face;
    }
    for (int n = cardpic::kFirstBack; n < cardpic::kFirstBack + cardpic::kBackCount; ++n)
        EXPECT_NE(m_images.GetBack(n), nullptr) << n;
    // These two backs are narrower than a face, which is why the backs need masks of more than one
    // size.
    EXPECT_EQ(SizeOf(m_images.GetBack(cardpic::kSidewaysBack)).cx, 68);
    EXPECT_EQ(SizeOf(m_images.GetBack(cardpic::kDeckBack)).cx, 50);
    // Monochrome, as the masked drawing needs them.
    for (int n = cardpic::kFirstMask; n < cardpic::kFirstMask + cardpic::kMaskCount; ++n)
    {
        BITMAP info = {};
        // GetObject returns 0 on failure and would leave info zeroed, so the test stops here
        // instead of judging an empty record.
        ASSERT_NE(::GetObjectA(m_images.GetMask(n), sizeof(info), &info), 0) << n;
        EXPECT_EQ(info.bmBitsPixel, 1) << n;
    }
    // One step outside the ranges: below and above the faces, below the first back and past the
    // last mask. Each lookup has to answer null.
    EXPECT_EQ(m_images.GetFace(-1), nullptr);
    EXPECT_EQ(m_images.GetFace(cardpic::kFaceCount), nullptr);
    EXPECT_EQ(m_images.GetBack(cardpic::kFirstBack - 1), nullptr);
    EXPECT_EQ(m_images.GetMask(cardpic::kFirstMask + cardpic::kMaskCount), nullptr);
}

TEST_F(CardImagesTest, TheFaceIsDrawnThroughItsMaskAtItsOwnSize)
{
    // The face and its mask on their own, for the expected pixels.
    CardCanvas face(71, 96, kCloth);
    CardCanvas mask(71, 96, kCloth);
    {
        CMemDC source(face.dc());
        // One memory DC serves both pictures in turn, because selecting the mask replaces the face
        // as its bitmap.
        source.SelectObject(m_images.GetFace(13));
        ::BitBlt(face.dc(), 0, 0, 71, 96, source, 0, 0, SRCCOPY);
        // When a one-bit bitmap is copied to a colour DC, GDI paints 0 bits in the target's text
        // colour, black by default, and 1 bits in its background colour. The comparison below
        // therefore reads a 0 pixel as part of the card.
        source.SelectObject(m_images.GetMask(cardpic::kUprightMask));
        ::BitBlt(mask.dc(), 0, 0, 71, 96, source, 0, 0, SRCCOPY);
    }
    CardCanvas drawn(200, 160, kCloth);
    CardCanvas wideFrame(200, 160, kCloth);
    m_images.SetCardFace(13);
    m_images.SetPosition(20, 30);
    m_images.Draw(drawn.dc());
    // A frame for six cards 14 pixels apart: 71 + 5 x 14 = 141 wide. The frame only describes the
    // area to repaint, so the card must come out the same as with the one-card frame.
    m_images.SetFrameWidth(71 + 5 * 14);
    m_images.SetFrameHeight(130);
    m_images.Draw(wideFrame.dc());
    EXPECT_EQ(drawn.Pixels(), wideFrame.Pixels());

    int shown = 0;
    for (int y = 0; y < drawn.height(); ++y)
    {
        for (int x = 0; x < drawn.width(); ++x)
        {
            // The card covers x from 20 to 90 and y from 30 to 125; the far edges 91 and 126 are
            // already outside.
            const bool inside = x >= 20 && x < 20 + 71 && y >= 30 && y < 30 + 96;
            std::uint32_t expected = Rgb(kCloth);
            // Subtracting the draw position turns canvas coordinates into card coordinates. Where
            // the mask is not 0, the cloth must show through even inside the card.
            if (inside && mask.At(x - 20, y - 30) == 0)
                expected = face.At(x - 20, y - 30);
            ASSERT_EQ(drawn.At(x, y), expected) << x << "," << y;
            shown += inside && expected != Rgb(kCloth);
        }
    }
    // Guards against an empty success: with a mask that hid everything, each pixel would match the
    // cloth and the loop would still pass. More than 3408 of the 6816 card pixels must differ from
    // the cloth.
    EXPECT_GT(shown, 71 * 96 / 2);
}

TEST(CardImages, WithoutTheLibraryNothingIsDrawn)
{
    // Uses its own image store instead of the fixture, whose SetUp would already have loaded the
    // library.
    CCardImages images;
    images.LoadImagesFrom("Z:\\no\\such\\folder\\");
    EXPECT_EQ(images.GetFace(0), nullptr);
    EXPECT_EQ(images.GetMask(cardpic::kUprightMask), nullptr);
    EXPECT_EQ(images.GetCardWidth(), 0);
    CardCanvas canvas(100, 100, kCloth);
    // A copy taken before drawing, so the comparison covers the whole canvas and not just the
    // card's area.
    const std::vector<std::uint32_t> before = canvas.Pixels();
    images.SetPosition(5, 5);
    images.Draw(canvas.dc());
    EXPECT_EQ(canvas.Pixels(), before);
    EXPECT_FALSE(CCardLibrary("Z:\\no\\such\\folder\\").IsLoaded());
}

TEST(CardImages, NoApplicationMeansNoLobbyFolder)
{
    EXPECT_EQ(CCardLibrary::HallFolder(), "");
}

// Draws a picture through a mask the way the table does.
void DrawMasked(HDC dc, int x, int y, HBITMAP picture, HBITMAP mask)
{
    // Picture and mask are selected at the same time, so each needs its own memory DC. The copied
    // area comes from the picture alone, so the mask must have the same size; MaskFor picks it.
    const SIZE size = SizeOf(picture);
    CMemDC source(dc);
    CMemDC maskDc(dc);
    source.SelectObject(picture);
    maskDc.SelectObject(mask);
    TransparentBltWithMask(dc, x, y, size.cx, size.cy, source, maskDc, 0, 0, 0);
}

int MaskFor(HBITMAP picture)
{
    // Only the width decides. A width that matches neither constant falls through to the upright
    // mask.
    const SIZE size = SizeOf(picture);
    return size.cx == cardpic::kSidewaysWidth ? cardpic::kSidewaysMask
           : size.cx == cardpic::kSmallWidth  ? cardpic::kSmallMask
                                              : cardpic::kUprightMask;
}

TEST_F(CardImagesTest, PicturesOfTheSpritesCards)
{
    constexpr int kColumns = 14;
    // Cells are 76 x 102, a 71 x 96 card plus a gap, with a margin of 6. Rows 0 to 3 are for
    // faces, row 4 for backs and row 5 for masks, so more than 56 faces would run into the backs.
    CardCanvas canvas(kColumns * 76 + 6, 6 * 102 + 6, kCloth);
    for (int face = 0; face < cardpic::kFaceCount; ++face)
    {
        m_images.SetCardFace(face);
        // Face 15, for example, lands in column 1 of row 1, at (82, 108).
        m_images.SetPosition(6 + (face % kColumns) * 76, 6 + (face / kColumns) * 102);
        m_images.Draw(canvas.dc());
    }
    // The backs through the masks of their sizes, then the masks themselves.
    int x = 6;
    for (int n = cardpic::kFirstBack; n < cardpic::kFirstBack + cardpic::kBackCount; ++n)
    {
        HBITMAP back = m_images.GetBack(n);
        DrawMasked(canvas.dc(), x, 6 + 4 * 102, back, m_images.GetMask(MaskFor(back)));
        // The backs differ in width, so the next one starts after the real width of this one
        // instead of on the grid.
        x += SizeOf(back).cx + 6;
    }
    x = 6;
    for (int n = cardpic::kFirstMask; n < cardpic::kFirstMask + cardpic::kMaskCount; ++n)
    {
        HBITMAP mask = m_images.GetMask(n);
        CMemDC source(canvas.dc());
        // The text and background colours set next decide how a one-bit source looks on the colour
        // canvas: 0 bits black, 1 bits white.
        source.SelectObject(mask);
        ::SetTextColor(canvas.dc(), RGB(0, 0, 0));
        ::SetBkColor(canvas.dc(), RGB(255, 255, 255));
        ::BitBlt(canvas.dc(), x, 6 + 5 * 102, SizeOf(mask).cx, SizeOf(mask).cy, source, 0, 0,
                 SRCCOPY);
        x += SizeOf(mask).cx + 6;
    }
    ASSERT_TRUE(canvas.Save("card_images.png"));
}

// A row of five cards flying from the bottom left to the top right, drawn every fifth step
// as the table view draws it, with the frame repainted at the last step.
TEST_F(CardImagesTest, PictureOfACardFlight)
{
    constexpr int kCards = 5;
    CardCanvas canvas(720, 440, kCloth);
    const int faces[kCards] = {11, 24, 37, 50, 53};
    // Frame of the whole row: four steps of 14 and one full card, 127 pixels.
    m_images.SetFrameWidth(71 + (kCards - 1) * 14);
    m_images.SetFrameHeight(96);
    InitFlight(m_images.GetFlight(0), {20, 320}, {560, 24}, 35, "", "", false, 0);
    m_images.SetCurrentFlight(0);
    TableRect repaint;
    // StepFlight is given no flight and works on the one chosen by SetCurrentFlight. This
    // reference must name the same record, or the loop would read a position that does not move.
    FlightRecord& flight = m_images.GetFlight(0);
    for (; flight.step < flight.steps; ++flight.step)
    {
        ASSERT_TRUE(m_images.StepFlight(repaint));
        // Of the 35 steps, 0, 5, 10 and so on up to 30 are drawn, and also 34, so that the arrival
        // is in the picture. StepFlight still runs for the skipped ones.
        if (flight.step % 5 != 0 && flight.step != flight.steps - 1)
            continue;
        for (int card = 0; card < kCards; ++card)
        {
            m_images.SetPosition(flight.position.x + card * 14, flight.position.y);
            m_images.SetCardFace(faces[card]);
            m_images.Draw(canvas.dc());
        }
    }
    // Whole-pixel steps of 15 and 8 would leave step 34 at (530, 48), so the last step has to set
    // the target itself.
    EXPECT_EQ(flight.position.x, 560);
    EXPECT_EQ(flight.position.y, 24);
    CBrush yellow;
    yellow.CreateSolidBrush(RGB(255, 230, 0));
    // Still holds the rectangle from the last StepFlight call, which covers the row both before
    // and after that step.
    const RECT frame = {repaint.left, repaint.top, repaint.right, repaint.bottom};
    ::FrameRect(canvas.dc(), &frame, yellow);
    // From step 33 at (20 + 33 x 15, 320 - 33 x 8) to the end, with the row's frame.
    EXPECT_EQ(repaint.left, 515);
    EXPECT_EQ(repaint.top, 24);
    // The right edge comes from the end position plus the 127-pixel frame. The bottom comes from
    // the earlier position, since the row flies upwards.
    EXPECT_EQ(repaint.right, 560 + 127);
    EXPECT_EQ(repaint.bottom, 56 + 96);
    ASSERT_TRUE(canvas.Save("card_flight.png"));
}
} // namespace
