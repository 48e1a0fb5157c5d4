// The seat painter's drawing by GDI under Wine: panels, names, marks, the clock's digits, the
// status picture and the effects, with the program's bitmaps and a real skin; a picture of
// the painted seats goes to build/screenshots/.
#include "seat_panels_support.h"

#include "platform/classlib/wnd.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"
#include "table/seat_painter.h"
#include "tests/support/png_writer.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kOwn = kSix ? 5 : 3;
// Width and height must equal what CTestPainterContext::GetViewSize reports, because the status
// picture is centred in that size and the tests compare the result with these constants.
constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr COLORREF kCloth = RGB(18, 104, 58);
constexpr COLORREF kTable = RGB(30, 60, 120);
constexpr COLORREF kBanker = RGB(150, 40, 40);

// A COLORREF holds red in its lowest byte, while a 32-bit DIB pixel holds blue there, so the two
// cannot be compared directly. kCloth, RGB(18, 104, 58), becomes 0x12683A.
uint32_t Pixel(COLORREF colour)
{
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Passes the painter's questions on to the context model and adds what drawing needs: a window,
// the two panel colours and a background. It keeps a reference to the model, which must outlive
// it.
class CTestView : public CSeatPainterView
{
public:
    explicit CTestView(CTestPainterContext& model) : m_model(model) {}

    int GetChairNo() const override { return m_model.GetChairNo(); }
    bool IsSmallScreen() const override { return false; }
    bool GetViewSize(int& width, int& height) const override
    {
        return m_model.GetViewSize(width, height);
    }
    bool IsLooker() const override { return m_model.IsLooker(); }
    std::string GetPlayerName(int chair) const override { return m_model.GetPlayerName(chair); }
    const CTableState& GetTableState() const override { return m_model.GetTableState(); }
    TableRect GetLayoutRect(const char* key) const override { return m_model.GetLayoutRect(key); }
    int CountPresent(int seat) const override { return m_model.CountPresent(seat); }
    TableRect GetHandArea(int seat) const override { return m_model.GetHandArea(seat); }

    HWND GetViewWindow() const override { return m_hWindow; }
    void DrawBackground(CDC& dc, const RECT& rect) override
    {
        // The viewport origin is noted along with the rectangle because it shows how far the
        // painter has shifted the DC, which the rectangle alone does not tell.
        POINT origin{};
        ::GetViewportOrgEx(dc, &origin);
        m_backgrounds.push_back({rect, origin});
        dc.FillSolidRect(rect, kCloth);
    }
    COLORREF GetTableColour() const override { return kTable; }
    COLORREF GetBankerColour() const override { return kBanker; }

    struct Background
    {
        RECT rect;
        POINT origin;
    };
    CTestPainterContext& m_model;
    HWND m_hWindow = nullptr;
    std::vector<Background> m_backgrounds;
};

// A 32-bit canvas of the view's size, cleared to the cloth.
class CCanvas
{
public:
    CCanvas()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and so does
        // not compile in a constructor.
        EXPECT_TRUE(m_bitmap.CreateDibSection(kWidth, kHeight, &m_bits));
        m_dc.SelectObject(m_bitmap);
        m_dc.FillSolidRect(RECT{0, 0, kWidth, kHeight}, kCloth);
    }
    CDC& Dc() { return m_dc; }
    // GDI may hold drawing calls back in a batch, so it is flushed before the memory is read. The
    // mask drops the top byte, which is not part of the colour. The rows are taken as top-down and
    // there is no range check, so x and y must lie inside the canvas.
    uint32_t At(int x, int y)
    {
        ::GdiFlush();
        return static_cast<const uint32_t*>(m_bits)[y * kWidth + x] & 0x00FFFFFF;
    }
    // Pixels of that colour inside rect.
    int Count(const TableRect& rect, uint32_t colour)
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += At(x, y) == colour;
        return count;
    }
    // The bounding box of the pixels inside rect that are not of that colour.
    TableRect ExtentOtherThan(const TableRect& rect, uint32_t colour)
    {
        // Starts inside out, so the first differing pixel sets all four sides; if there is none,
        // the box stays inverted, which the caller has to check for. The + 1 below keeps right and
        // bottom exclusive: a single pixel at (5, 7) gives {5, 7, 6, 8}.
        TableRect box{rect.right, rect.bottom, rect.left, rect.top};
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (At(x, y) != colour)
                    box = TableRect{std::min(box.left, x), std::min(box.top, y),
                                    std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        return box;
    }
    bool Save(const std::string& name)
    {
        ::GdiFlush();
        return WritePng(ScreenshotPath(TEST_FIXTURE_DIR, name), kWidth, kHeight,
                        static_cast<const uint32_t*>(m_bits));
    }

private:
    CBitmap m_bitmap;
    void* m_bits = nullptr;
    // Declared after the bitmap so that it is destroyed first, as GDI does not delete a bitmap
    // that is still selected into a DC.
    CMemDC m_dc;
};

// The skin is loaded once for the suite, while each test gets a new model, view and painter. The
// own chair is 1, which puts chair 1 on seat kOwn, chair 2 on seat 0 and chair 0 on the seat
// before kOwn.
class SeatPainterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(skinppLoadSkin(SKIN_INI, 1)); }
    static void TearDownTestSuite() { skinppRemoveSkin(); }

    void SetUp() override
    {
        m_model.m_table.m_nChair = 1;
        static const char* const kNames[] = {"张三", "李四", "王五", "赵六", "钱七", "孙八"};
        for (int chair = 0; chair < kChairs; ++chair)
            m_model.m_names[chair] = kNames[chair];
        m_painter.LoadSeats();
    }

    // The view refers to the model and the painter to the view, so the members have to be declared
    // in this order.
    CTestPainterContext m_model;
    CTestView m_view{m_model};
    CSeatPainter m_painter{m_view};
};

TEST_F(SeatPainterTest, APanelIsFilledFramedAndNamed)
{
    CCanvas canvas;
    const int seat = kOwn;
    m_model.m_held[seat] = 12;
    m_painter.DrawPanel(canvas.Dc(), seat);
    const TableRect panel = m_painter.GetPanelRect(seat);
    EXPECT_EQ(canvas.At(panel.left, panel.top), 0u);
    EXPECT_EQ(canvas.At(panel.right - 1, panel.bottom - 1), 0u);
    EXPECT_EQ(canvas.At(panel.left + 1, panel.top + 1), Pixel(kTable));
    EXPECT_GT(canvas.Count(panel, Pixel(RGB(255, 255, 255))), 20);
    EXPECT_EQ(canvas.Count(panel, Pixel(CSeatPainter::kReadyColour)), 0);
    EXPECT_EQ(m_painter.GetPanel(seat).nameLine, "李四(12)");
}

TEST_F(SeatPainterTest, AReadyChairIsYellowAndTheFirstChairsTeamHighlighted)
{
    // MarkReady takes a chair and DrawPanel a seat; with own chair 1 both mean the same panel.
    // Readiness changes the lettering and the team changes the fill, so one panel can show both.
    m_painter.MarkReady(1);
    // The first chair is read from the state record, so it must be set before SetFirstChairSide is
    // called.
    m_model.m_state.GetRecord().firstPlayChair = 1;
    std::array<uint8_t, kChairs> teams{};
    for (int chair = 0; chair < kChairs; ++chair)
        teams[chair] = static_cast<uint8_t>(chair % 2);
    m_painter.SetFirstChairSide(teams);
    CCanvas canvas;
    m_painter.DrawPanel(canvas.Dc(), kOwn);
    const TableRect panel = m_painter.GetPanelRect(kOwn);
    EXPECT_EQ(canvas.At(panel.left + 1, panel.top + 1), Pixel(kBanker));
    EXPECT_GT(canvas.Count(panel, Pixel(CSeatPainter::kReadyColour)), 20);
    EXPECT_EQ(canvas.Count(panel, Pixel(RGB(255, 255, 255))), 0);
}

TEST_F(SeatPainterTest, SideSeatsWriteTheirNamesTurned)
{
    for (int seat = 0; seat < kChairs; ++seat)
    {
        LOGFONTA font{};
        ASSERT_TRUE(::GetObjectA(m_painter.GetNameFont(seat), sizeof font, &font));
        EXPECT_EQ(font.lfHeight, -16);
        EXPECT_EQ(font.lfWeight, 400);
        const NameDirection direction = CSeatPanels::NameDirectionOf(seat);
        // Escapement counts tenths of a degree counter-clockwise from the x axis, so 2700 runs the
        // text downwards and 900 upwards.
        const int escapement = direction == NameDirection::Down ? 2700
                               : direction == NameDirection::Up ? 900
                                                                : 0;
        EXPECT_EQ(font.lfEscapement, escapement) << "seat " << seat;

        CCanvas canvas;
        m_painter.DrawPanel(canvas.Dc(), seat);
        const TableRect panel = m_painter.GetPanelRect(seat);
        // The lettering: whatever differs from the fill inside the frame.
        const TableRect inside{panel.left + 1, panel.top + 1, panel.right - 1, panel.bottom - 1};
        const TableRect text = canvas.ExtentOtherThan(inside, Pixel(kTable));
        ASSERT_FALSE(text.IsEmpty()) << "seat " << seat;
        if (direction == NameDirection::Across)
            EXPECT_GT(text.Width(), text.Height()) << "seat " << seat;
        else
            EXPECT_GT(text.Height(), text.Width()) << "seat " << seat;
        // Centred in the panel within a few pixels.
        EXPECT_NEAR(text.left + text.right, panel.left + panel.right, 6) << "seat " << seat;
        // The sum of two opposite edges is twice the centre, so a tolerance of 6 allows 3 pixels.
        // Seat 0's panel spans 200 to 300, sum 500, and the text's sum may be 494 to 506.
        EXPECT_NEAR(text.top + text.bottom, panel.top + panel.bottom, 6) << "seat " << seat;
    }
}

TEST_F(SeatPainterTest, TheClockCopiesTwoDigitsWithGreenTransparent)
{
    m_painter.StartTurn(2, 7);
    CCanvas canvas;
    m_painter.DrawClock(canvas.Dc());
    const TableRect clock = m_painter.GetClockRect(2);

    // The digits picture's cells of '0' and '7', drawn the same way for comparison.
    CCanvas reference;
    CBitmap digits;
    ASSERT_TRUE(digits.LoadBitmap(IDB_CLOCK_DIGITS));
    CMemDC source(reference.Dc());
    source.SelectObject(digits);
    // The picture is blitted into the same kind of bitmap as the clock, so the colours of both can
    // be compared exactly, pixel by pixel.
    reference.Dc().BitBlt(0, 0, 130, 23, source, 0, 0, SRCCOPY);
    const uint32_t green = Pixel(CSeatPainter::kDigitKey);
    int differing = 0;
    for (int y = 0; y < 23; ++y)
        for (int i = 0; i < 2; ++i)
            for (int x = 0; x < 13; ++x)
            {
                // Seven seconds are shown as 07. The cells are 13 wide, so '0' starts at column 0
                // and '7' at column 91; on the clock the digits stand 14 apart, which leaves one
                // column between them.
                const uint32_t cell = reference.At((i == 0 ? 0 : 7) * 13 + x, y);
                const uint32_t drawn = canvas.At(clock.left + 14 * i + x, clock.top + y);
                differing += drawn != (cell == green ? Pixel(kCloth) : cell);
            }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(canvas.Count(TableRect::At(clock.left, clock.top, 30, 24), green), 0);

    // Not visible: the clock's place shows what lies below.
    m_painter.SetVisible(0);
    CCanvas hidden;
    // A colour other than the cloth: cloth found here afterwards must come from the painter asking
    // the view for its background, not from the clearing of the canvas.
    hidden.Dc().FillSolidRect(RECT{0, 0, kWidth, kHeight}, RGB(1, 2, 3));
    m_painter.DrawClock(hidden.Dc());
    EXPECT_EQ(hidden.Count(clock, Pixel(kCloth)), clock.Width() * clock.Height());
}

TEST_F(SeatPainterTest, DelegationMarksAreDrawnWithTheirKeysTransparent)
{
    m_painter.SetDelegationMark(0, 1);
    m_painter.SetDelegationMark(kOwn, 1);
    CCanvas canvas;
    m_painter.DrawSeatMark(canvas.Dc(), 0);
    m_painter.DrawSeatMark(canvas.Dc(), kOwn);
    for (int seat : {0, kOwn})
    {
        const TableRect mark = m_painter.PlaceSeatMark(seat).rect;
        ASSERT_FALSE(mark.IsEmpty());
        // The plates' rounded corners are the key colour and leave the cloth.
        EXPECT_EQ(canvas.At(mark.left, mark.top), Pixel(kCloth)) << "seat " << seat;
        EXPECT_NE(canvas.At(mark.left + mark.Width() / 2, mark.top + mark.Height() / 2),
                  Pixel(kCloth))
            << "seat " << seat;
    }
    // The two seats use different pictures, DelegationMark here and OwnDelegationMark on the own
    // seat, so each mark gets its own colour check.
    const TableRect other = m_painter.PlaceSeatMark(0).rect;
    EXPECT_EQ(canvas.Count(other, 0), 0);
    // Its lettering is not the key and stays.
    const TableRect own = m_painter.PlaceSeatMark(kOwn).rect;
    EXPECT_GT(canvas.Count(own, Pixel(RGB(255, 236, 150))), 10);
}

TEST_F(SeatPainterTest, TheStatusPictureIsCentredAndMissingPicturesDrawNothing)
{
    m_painter.SetStatusDeclare();
    CCanvas canvas;
    m_painter.DrawStatus(canvas.Dc());
    const TableSize size = m_painter.GetPictureSize(SeatPicture::WaitDeclare);
    ASSERT_GT(size.width, 0);
    const TableRect rect = m_painter.GetStatusRect();
    EXPECT_EQ(rect, TableRect::At((kWidth - size.width) / 2, (kHeight - size.height) / 2,
                                  size.width, size.height));
    EXPECT_LT(canvas.Count(rect, Pixel(kCloth)), rect.Width() * rect.Height());

    // A loader that finds no picture. The status and the effect are set all the same, so the
    // painter must cope with a null bitmap when it draws.
    CSeatPainter bare(m_view, [](const char*) -> HBITMAP { return nullptr; });
    bare.SetStatusPay();
    bare.SetEffect(0, 1);
    CCanvas empty;
    bare.DrawStatus(empty.Dc());
    bare.DrawEffect(empty.Dc(), 0);
    EXPECT_EQ(empty.Count(TableRect{0, 0, kWidth, kHeight}, Pixel(kCloth)), kWidth * kHeight);
}

TEST_F(SeatPainterTest, AnEffectDrawsItsCurrentFrameAtItsSeat)
{
    // A "daguo" of eight frames, frame n filled with red n x 20, around them the key.
    CBitmap picture;
    void* bits = nullptr;
    ASSERT_TRUE(picture.CreateDibSection(256, 96, &bits));
    {
        // The block ends this DC before the painter is used, because GDI lets a bitmap be selected
        // into one DC at a time.
        CMemDC dc;
        dc.SelectObject(picture);
        dc.FillSolidRect(RECT{0, 0, 256, 96}, CSeatPainter::kEffectKey);
        for (int frame = 0; frame < 8; ++frame)
        {
            const int x = frame % 4 * 64;
            const int y = frame / 4 * 48;
            // Frame 5 lies at (64, 48) and is filled with red 20 * 6 = 120; the 8 pixels round
            // each filled part keep the key colour.
            dc.FillSolidRect(RECT{x + 8, y + 8, x + 56, y + 40}, RGB(20 * (frame + 1), 0, 0));
        }
    }
    CSeatPainter painter(m_view,
                         [&picture](const char* name) -> HBITMAP
                         { return std::string(name) == "daguo" ? picture.GetHandle() : nullptr; });
    painter.SetEffect(0, 2);
    // Set after SetEffect, which puts the counter back to 0. With eight frames, 13 leaves a
    // remainder of 5.
    painter.GetEffect(0).counter = 13; // frame 5
    CCanvas canvas;
    painter.DrawEffect(canvas.Dc(), 0);
    const TableRect rect = painter.GetEffectRect(2);
    EXPECT_EQ(canvas.At(rect.left, rect.top), Pixel(kCloth));
    EXPECT_EQ(canvas.At(rect.left + 30, rect.top + 20), Pixel(RGB(120, 0, 0)));
    EXPECT_EQ(canvas.Count(rect, Pixel(CSeatPainter::kEffectKey)), 0);
}

TEST_F(SeatPainterTest, RepaintsDrawOverTheBackgroundInTheViewsCoordinates)
{
    // STATIC is a predefined class and needs no registration, and without WS_VISIBLE nothing
    // appears on the screen; the window just gives GetViewWindow a real handle to return.
    const HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    m_view.m_hWindow = window;
    m_painter.RepaintPanel(1);
    m_painter.StartTurn(3, 12);
    m_painter.RepaintClock();
    ::DestroyWindow(window);

    // Each of the two repaints asks for one background and StartTurn for none; the count is
    // asserted before the entries are indexed.
    ASSERT_EQ(m_view.m_backgrounds.size(), 2u);
    const TableRect panel = m_painter.GetPanelRect(1);
    EXPECT_EQ(m_view.m_backgrounds[0].rect.left, panel.left);
    EXPECT_EQ(m_view.m_backgrounds[0].rect.bottom, panel.bottom);
    // The origin is shifted by the panel's corner, so that drawing in view coordinates starts at
    // (0, 0) of the target. Seat 1's panel starts at x = 250, which gives -250.
    EXPECT_EQ(m_view.m_backgrounds[0].origin.x, -panel.left);
    EXPECT_EQ(m_view.m_backgrounds[0].origin.y, -panel.top);
    const TableRect clock = m_painter.GetClockRect(3);
    EXPECT_EQ(m_view.m_backgrounds[1].rect.left, clock.left);
    EXPECT_EQ(m_view.m_backgrounds[1].rect.right - m_view.m_backgrounds[1].rect.left, 30);
    EXPECT_EQ(m_view.m_backgrounds[1].rect.bottom - m_view.m_backgrounds[1].rect.top, 24);
}

TEST_F(SeatPainterTest, PictureOfTheSeats)
{
    // A table in the middle of a hand: cards held, the first chair's team highlighted, two
    // chairs ready, a delegated seat and the own delegation, the clock on seat 2, a waiting
    // picture and an effect.
    struct Place
    {
        TableRect panel;
        TableRect clock;
        TableRect hand;
    };
    const TableRect left = TableRect::At(20, 0, 30, 150);
    const TableRect right = TableRect::At(950, 0, 30, 150);
    const TableRect top = TableRect::At(420, 20, 160, 28);
    const TableRect bottom = TableRect::At(420, 652, 160, 28);
    auto down = [](TableRect rect, int y)
    { return TableRect::At(rect.left, y, rect.Width(), rect.Height()); };
    // Listed by seat: up the left side, across the top, down the right side and the own seat at
    // the bottom, in step with the name directions of the seats.
    const std::vector<Place> places =
        kSix ? std::vector<Place>{{down(left, 400), TableRect::At(60, 440, 30, 24),
                                   TableRect::At(60, 380, 110, 190)},
                                  {down(left, 130), TableRect::At(60, 170, 30, 24),
                                   TableRect::At(60, 110, 110, 190)},
                                  {top, TableRect::At(590, 22, 30, 24),
                                   TableRect::At(300, 60, 400, 100)},
                                  {down(right, 130), TableRect::At(910, 170, 30, 24),
                                   TableRect::At(830, 110, 110, 190)},
                                  {down(right, 400), TableRect::At(910, 440, 30, 24),
                                   TableRect::At(830, 380, 110, 190)},
                                  {bottom, TableRect::At(590, 654, 30, 24),
                                   TableRect::At(250, 540, 500, 105)}}
             : std::vector<Place>{
                   {down(left, 270), TableRect::At(60, 310, 30, 24),
                    TableRect::At(60, 250, 110, 190)},
                   {top, TableRect::At(590, 22, 30, 24), TableRect::At(300, 60, 400, 100)},
                   {down(right, 270), TableRect::At(910, 310, 30, 24),
                    TableRect::At(830, 250, 110, 190)},
                   {bottom, TableRect::At(590, 654, 30, 24), TableRect::At(250, 540, 500, 105)}};
    for (int seat = 0; seat < kChairs; ++seat)
    {
        m_model.m_layout[std::to_string(100 + seat)] = places[seat].panel;
        m_model.m_layout[std::to_string(130 + seat)] = places[seat].clock;
        m_model.m_hands[seat] = places[seat].hand;
        m_model.m_held[seat] = 27 - 3 * seat;
    }
    // The own played area; the own delegation mark is centred above this rectangle.
    m_model.m_layout[std::to_string(120 + kOwn)] = TableRect::At(350, 430, 300, 100);
    m_model.m_state.GetRecord().firstPlayChair = 1;
    std::array<uint8_t, kChairs> teams{};
    for (int chair = 0; chair < kChairs; ++chair)
        teams[chair] = static_cast<uint8_t>(chair % 2);
    m_painter.SetFirstChairSide(teams);
    // Chairs 2 and 3 sit on seats 0 and 1; the marks, the clock and the effect below are given by
    // seat.
    m_painter.MarkReady(2);
    m_painter.MarkReady(3);
    m_painter.SetDelegationMark(1, 1);
    m_painter.SetDelegationMark(kOwn, 1);
    m_painter.StartTurn(2, 15);
    m_painter.SetStatusDeclare();
    m_painter.SetEffect(0, 0);
    m_painter.GetEffect(0).counter = 2;

    CCanvas canvas;
    m_painter.DrawSeats(canvas.Dc());
    // Nothing compares the picture; the test checks that it could be written. The game code in the
    // name keeps editions with different codes from overwriting each other's file.
    EXPECT_TRUE(canvas.Save(std::string("seat_panels_") + edition::kGameCode + ".png"));
}
} // namespace
