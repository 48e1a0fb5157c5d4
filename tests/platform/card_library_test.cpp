// The card-resource library: every catalogued picture at its size, faces and backs that can
// be told apart, masks that are black and white, and a picture of every card of both packs
// and the backs drawn through their masks on the table cloth, as the card board draws them
// (build/screenshots/cards.png).
#include "platform/cardres/card_resources.h"
#include "tests/platform/asset_catalogue.h"
#include "tests/platform/bitmap_probe.h"
#include "tests/platform/test_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::vector<CatalogueItem> kPictures =
    ItemsOf(ReadCatalogue(ASSET_CATALOGUE, "vomb"), "cardres", "bitmap");

class Module
{
public:
    explicit Module(const std::string& path) : m_module(::LoadLibraryA(path.c_str())) {}
    ~Module()
    {
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};

TEST(CardLibrary, HoldsEveryPictureAtItsSize)
{
    std::vector<CBitmap> bitmaps;
    {
        Module library(InstallPath("lobby/qocardres.dll"));
        ASSERT_NE(library.get(), nullptr);
        for (const CatalogueItem& item : kPictures)
        {
            CBitmap bitmap;
            ASSERT_TRUE(bitmap.LoadBitmap(std::stoi(item.key), library.get())) << item.key;
            bitmaps.push_back(std::move(bitmap));
        }
    }
    // Released at once, as the card board does; the bitmaps stay good.
    std::vector<CatalogueItem> items = kPictures;
    for (size_t i = 0; i < items.size(); ++i)
    {
        SIZE size = BitmapSize(bitmaps[i]);
        EXPECT_EQ(size.cx, items[i].width) << items[i].key;
        EXPECT_EQ(size.cy, items[i].height) << items[i].key;
    }
}

// Pictures of one kind that look the same would be two cards a player cannot tell apart.
void ExpectAllDifferent(HMODULE library, int first, int count, const char* what)
{
    std::vector<std::vector<std::uint32_t>> pictures;
    for (int n = first; n < first + count; ++n)
    {
        CBitmap bitmap;
        bitmap.LoadBitmap(n, library);
        pictures.push_back(BitmapPixels(bitmap));
    }
    for (int a = 0; a < count; ++a)
    {
        for (int b = a + 1; b < count; ++b)
            EXPECT_NE(pictures[a], pictures[b]) << what << " " << first + a << " and " << first + b;
    }
}

TEST(CardLibrary, NoTwoFacesOrBacksAlike)
{
    Module library(InstallPath("lobby/qocardres.dll"));
    ASSERT_NE(library.get(), nullptr);
    ExpectAllDifferent(library.get(), 28600, 54, "upright faces");
    ExpectAllDifferent(library.get(), 28660, 54, "sideways faces");
    ExpectAllDifferent(library.get(), 28720, 54, "small faces");
    // The sprite's eight backs, the upright ones among themselves and the small ones.
    std::vector<std::vector<std::uint32_t>> backs;
    for (int n : {28785, 28786, 28787, 28788, 28791, 28790, 28792})
    {
        CBitmap bitmap;
        bitmap.LoadBitmap(n, library.get());
        backs.push_back(BitmapPixels(bitmap));
    }
    for (size_t a = 0; a < backs.size(); ++a)
    {
        for (size_t b = a + 1; b < backs.size(); ++b)
            EXPECT_NE(backs[a], backs[b]) << "backs " << a << " and " << b;
    }
}

TEST(CardLibrary, MasksAreBlackWhereTheCardIsAndWhiteAtTheCorners)
{
    Module library(InstallPath("lobby/qocardres.dll"));
    ASSERT_NE(library.get(), nullptr);
    for (int n : {28596, 28597, 28598, 28599})
    {
        CBitmap mask;
        mask.LoadBitmap(n, library.get());
        SIZE size = BitmapSize(mask);
        std::vector<std::uint32_t> pixels = BitmapPixels(mask);
        ASSERT_FALSE(pixels.empty()) << n;
        EXPECT_EQ(pixels[0], 0xFFFFFFu) << n;
        EXPECT_EQ(pixels.back(), 0xFFFFFFu) << n;
        EXPECT_EQ(pixels[static_cast<size_t>(size.cy / 2 * size.cx + size.cx / 2)], 0u) << n;
        for (std::uint32_t p : pixels)
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << n;
    }
}

class CardPictures
{
public:
    CardPictures() : m_bitmaps(28792 - 28596 + 1)
    {
        Module library(InstallPath(std::string("lobby/") + cardres::kLibraryName));
        if (library.get() == nullptr)
            return;
        for (int n = 28596; n <= 28792; ++n)
            m_bitmaps[n - 28596].LoadBitmap(n, library.get());
    }

    HBITMAP operator[](int number) const { return m_bitmaps[number - 28596]; }

private:
    std::vector<CBitmap> m_bitmaps;
};

constexpr int kUpright = cardres::kUprightFaceBase;
constexpr int kSideways = cardres::kSidewaysFaceBase;
constexpr int kSmall = cardres::kSmallFaceBase;
constexpr int kUprightMask = cardres::kUprightMask;
constexpr int kSidewaysMask = cardres::kSidewaysMask;
constexpr int kSmallMask = cardres::kSmallMask;

// The numbers and sizes the drawing code takes from the header are the catalogue's.
TEST(CardLibrary, HeaderAgreesWithTheCatalogue)
{
    struct Expected
    {
        int number;
        int width;
        int height;
    };
    std::vector<Expected> expected;
    for (int face = 0; face < cardres::kFaceCount; ++face)
    {
        expected.push_back({kUpright + face, cardres::kUprightWidth, cardres::kUprightHeight});
        expected.push_back({kSideways + face, cardres::kSidewaysWidth, cardres::kSidewaysHeight});
        expected.push_back({kSmall + face, cardres::kSmallWidth, cardres::kSmallHeight});
    }
    expected.push_back({kUprightMask, cardres::kUprightWidth, cardres::kUprightHeight});
    expected.push_back({kSidewaysMask, cardres::kSidewaysWidth, cardres::kSidewaysHeight});
    expected.push_back({kSmallMask, cardres::kSmallWidth, cardres::kSmallHeight});
    expected.push_back({cardres::kUprightBack, cardres::kUprightWidth, cardres::kUprightHeight});
    expected.push_back({cardres::kSidewaysBack, cardres::kSidewaysWidth, cardres::kSidewaysHeight});
    expected.push_back({cardres::kSmallBack, cardres::kSmallWidth, cardres::kSmallHeight});
    expected.push_back({cardres::kDeckBack, cardres::kSmallWidth, cardres::kSmallHeight});
    for (const Expected& e : expected)
    {
        bool found = false;
        for (const CatalogueItem& item : kPictures)
        {
            if (item.key == std::to_string(e.number))
            {
                found = true;
                EXPECT_EQ(item.width, e.width) << e.number;
                EXPECT_EQ(item.height, e.height) << e.number;
            }
        }
        EXPECT_TRUE(found) << e.number;
    }
    int backs = 0;
    for (const CatalogueItem& item : kPictures)
    {
        int n = std::stoi(item.key);
        backs += n >= cardres::kFirstBack && n < cardres::kFirstBack + cardres::kBackCount;
    }
    EXPECT_EQ(backs, cardres::kBackCount);
}

TEST(CardLibrary, AllCardsAndBacksOnTheTable)
{
    CardPictures cards;
    ASSERT_NE(cards[kUpright], nullptr);
    const int width = 14 * 75 + 10;
    const int height = 1570;
    Canvas canvas(width, height);
    canvas.Tile(LoadFile(InstallPath("vomb/skins/skin1/tablecloth.bmp")),
                RECT{0, 0, width, height});

    // Both packs upright: a row per suit, the pack's jokers in the last column.
    int y = 10;
    for (int pack = 0; pack < 2; ++pack)
    {
        for (int suit = 0; suit < 4; ++suit)
        {
            for (int rank = 0; rank < 13; ++rank)
                canvas.DrawMasked(10 + rank * 75, y, cards[kUpright + suit * 13 + rank],
                                  cards[kUprightMask]);
            if (suit < 2)
                canvas.DrawMasked(10 + 13 * 75, y, cards[kUpright + 52 + suit],
                                  cards[kUprightMask]);
            y += 100;
        }
    }

    // A hand as the own seat holds it (15 pixels apart, two cards raised) and played cards.
    y += 10;
    const int hand[] = {0,  13, 26, 39, 1,  14, 27, 40, 7,  20, 33, 46, 8, 21,
                        34, 47, 9,  10, 11, 24, 37, 50, 12, 25, 38, 52, 53};
    for (int i = 0; i < 27; ++i)
        canvas.DrawMasked(10 + i * 15, y + (i == 5 || i == 6 ? 0 : 14), cards[kUpright + hand[i]],
                          cards[kUprightMask]);
    for (int i = 0; i < 5; ++i)
        canvas.DrawMasked(520 + i * 14, y + 14, cards[kUpright + 3 + i * 13 % 52],
                          cards[kUprightMask]);
    for (int i = 0; i < 5; ++i)
        canvas.DrawMasked(width - 10 - 71 - i * 14, y + 14, cards[kUpright + 30 + i],
                          cards[kUprightMask]);
    // The deck spread: two columns of 54 backs in pairs, 2 pixels lower each pair, drawn from
    // the last card to the first.
    for (int k = 107; k >= 0; --k)
        canvas.DrawMasked(700 + (k / 54) * 58, y + 2 * ((k % 54) / 2), cards[28792],
                          cards[kSmallMask]);
    y += 130;

    // Sideways faces, then a left seat's hand 12 pixels apart.
    for (int face = 0; face < 54; ++face)
        canvas.DrawMasked(10 + (face % 13) * 72, y + (face / 13) * 54, cards[kSideways + face],
                          cards[kSidewaysMask]);
    for (int i = 0; i < 16; ++i)
        canvas.DrawMasked(width - 10 - 68, y + i * 12, cards[kSideways + (i * 7) % 54],
                          cards[kSidewaysMask]);
    y += 5 * 54 + 10;

    // Small upright faces, then a top seat's hand 12 pixels apart, drawn from the right.
    for (int face = 0; face < 54; ++face)
        canvas.DrawMasked(10 + (face % 18) * 54, y + (face / 18) * 72, cards[kSmall + face],
                          cards[kSmallMask]);
    y += 3 * 72 + 10;
    for (int i = 0; i < 18; ++i)
        canvas.DrawMasked(10 + (17 - i) * 12, y, cards[kSmall + (i * 5) % 54], cards[kSmallMask]);

    // The backs: upright, sideways and small.
    int x = 300;
    for (int n : {28785, 28786, 28787, 28788, 28791})
    {
        canvas.DrawMasked(x, y, cards[n], cards[kUprightMask]);
        x += 75;
    }
    for (int n : {28789, 28714, 28715})
    {
        canvas.DrawMasked(x, y, cards[n], cards[kSidewaysMask]);
        x += 72;
    }
    for (int n : {28790, 28792})
    {
        canvas.DrawMasked(x, y, cards[n], cards[kSmallMask]);
        x += 54;
    }
    EXPECT_TRUE(canvas.Save("cards.png"));
}

} // namespace
