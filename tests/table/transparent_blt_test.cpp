// The transparent stretch-blit on memory surfaces: a straight copy where the sizes agree, a
// stretch where they differ, the key colour's pixels leaving the target as it was, and the
// target's colours kept.
#include "table/transparent_blt.h"
#include "tests/table/card_canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The colours are all different, so Letters can tell every pixel apart.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kGrey = RGB(90, 90, 90);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 180, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Rows of a source picture, one letter a pixel: K key, R, G, B, W.
std::unique_ptr<CardCanvas> Picture(const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be at least one row and all rows need the same
    // length.
    auto canvas = std::make_unique<CardCanvas>(static_cast<int>(rows[0].size()),
                                               static_cast<int>(rows.size()), kGrey);
    for (size_t y = 0; y < rows.size(); ++y)
    {
        for (size_t x = 0; x < rows[y].size(); ++x)
        {
            const char c = rows[y][x];
            // Any letter other than K, R, G and B gives white.
            const COLORREF colour = c == 'K'   ? kKey
                                    : c == 'R' ? kRed
                                    : c == 'G' ? kGreen
                                    : c == 'B' ? kBlue
                                               : kWhite;
            canvas->Set(static_cast<int>(x), static_cast<int>(y), colour);
        }
    }
    return canvas;
}

// The target's pixels as letters, '.' for the grey it started with.
std::vector<std::string> Letters(const CardCanvas& canvas)
{
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.height(); ++y)
    {
        std::string row;
        for (int x = 0; x < canvas.width(); ++x)
        {
            const std::uint32_t p = canvas.At(x, y);
            // Only exact colours get a letter. A pixel blended from two of them reads as '?' and
            // fails the comparison.
            row += p == Rgb(kGrey)    ? '.'
                   : p == Rgb(kRed)   ? 'R'
                   : p == Rgb(kGreen) ? 'G'
                   : p == Rgb(kBlue)  ? 'B'
                   : p == Rgb(kWhite) ? 'W'
                   : p == Rgb(kKey)   ? 'K'
                                      : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(StretchTransparentBlt, TheSameSizeCopiesStraightAndTheKeyLeavesTheTarget)
{
    const auto source = Picture({"KRGK", "BKWR"});
    // The target is larger than the 4 by 2 block drawn at 2, 1, so the grey border shows that
    // nothing is written outside it. The odd text and background colours are set because masked
    // blits commonly change them.
    CardCanvas target(7, 4, kGrey);
    ::SetTextColor(target.dc(), RGB(1, 2, 3));
    ::SetBkColor(target.dc(), RGB(4, 5, 6));
    EXPECT_TRUE(StretchTransparentBlt(target.dc(), 2, 1, 4, 2, source->dc(), 0, 0, 4, 2, kKey));
    // Source row KRGK lands on columns 2 to 5 with both K pixels left grey, hence "...RG..".
    const std::vector<std::string> expected = {".......", "...RG..", "..B.WR.", "......."};
    EXPECT_EQ(Letters(target), expected);
    EXPECT_EQ(::GetTextColor(target.dc()), RGB(1, 2, 3));
    EXPECT_EQ(::GetBkColor(target.dc()), RGB(4, 5, 6));
}

TEST(StretchTransparentBlt, APartOfTheSourceFromItsOffset)
{
    const auto source = Picture({"KRGK", "BKWR"});
    CardCanvas target(3, 2, kGrey);
    StretchTransparentBlt(target.dc(), 0, 0, 3, 1, source->dc(), 1, 1, 3, 1, kKey);
    // Three pixels from column 1 of the second source row are K, W and R. The key leaves a grey
    // pixel and the target's second row stays as it was.
    const std::vector<std::string> expected = {".WR", "..."};
    EXPECT_EQ(Letters(target), expected);
}

TEST(StretchTransparentBlt, DifferentSizesStretchWithoutBlendingTheKey)
{
    const auto source = Picture({"KR", "BK"});
    CardCanvas grown(4, 4, kGrey);
    StretchTransparentBlt(grown.dc(), 0, 0, 4, 4, source->dc(), 0, 0, 2, 2, kKey);
    // Each source pixel becomes a block of two by two, and the blocks of the key stay grey.
    const std::vector<std::string> twice = {"..RR", "..RR", "BB..", "BB.."};
    EXPECT_EQ(Letters(grown), twice);

    // Every block of two by two holds a single colour, so the half-size result is the same
    // whichever pixel of a block is taken.
    const auto big = Picture({"KKRR", "KKRR", "BBWW", "BBWW"});
    CardCanvas shrunk(2, 2, kGrey);
    StretchTransparentBlt(shrunk.dc(), 0, 0, 2, 2, big->dc(), 0, 0, 4, 4, kKey);
    const std::vector<std::string> half = {".R", "BW"};
    EXPECT_EQ(Letters(shrunk), half);
}

TEST(StretchTransparentBlt, WhiteAsTheKeyAndABitmapAsTheSource)
{
    CBitmap bitmap;
    std::uint32_t* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDibSection(2, 1, reinterpret_cast<void**>(&bits)));
    // The pixels are written straight into the bitmap, so they go through Rgb: a COLORREF keeps
    // red in its low byte, a 32-bit DIB pixel keeps blue there.
    bits[0] = Rgb(kWhite);
    bits[1] = Rgb(kGreen);
    CardCanvas target(4, 2, kGrey);
    // The picture doubles both ways. Its white half is the key and leaves two grey columns, its
    // green half fills the other two.
    EXPECT_TRUE(StretchTransparentBltBitmap(target.dc(), 0, 0, 4, 2, bitmap, 0, 0, 2, 1, kWhite));
    const std::vector<std::string> expected = {"..GG", "..GG"};
    EXPECT_EQ(Letters(target), expected);
}

TEST(StretchTransparentBlt, NothingToDrawIsStillTrue)
{
    const auto source = Picture({"RG"});
    CardCanvas target(2, 1, kGrey);
    EXPECT_TRUE(StretchTransparentBlt(target.dc(), 0, 0, 0, 1, source->dc(), 0, 0, 2, 1, kKey));
    // A null bitmap counts as nothing to draw, just like the zero width above. The target is
    // compared after both calls, so neither may have touched it.
    EXPECT_TRUE(StretchTransparentBltBitmap(target.dc(), 0, 0, 2, 1, nullptr, 0, 0, 2, 1, kKey));
    EXPECT_EQ(Letters(target), std::vector<std::string>{".."});
}
} // namespace
