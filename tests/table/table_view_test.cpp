// The table view under Wine, in a host window with the program's resources, the first
// generated skin and the generated card library: its buttons where the layout puts them, the
// clearing and showing rules, and a whole table mid-hand drawn from a game state, saved
// under build/screenshots/.
#include "main_app_test_support.h"

#include "framework/game_frame_wnd.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "platform/skinlib/pelskin.h"
#include "table/table_view.h"
#include "table/table_view2.h"
#include "tests/support/card_notation.h"
#include "tests/support/png_writer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSeats = CSeatMap::kSeats;
constexpr int kOwn = CSeatMap::kOwnSeat;
constexpr bool kSix = kSeats == 6;
constexpr int kWidth = 1000, kHeight = 700;
// Seats count on from the own chair, so with chair 1 at the own seat, seat 0 shows chair 2.
constexpr int kOwnChair = 1;

// Indexed by chair. The four-seat edition uses the first four.
const char* const kNames[] = {"晓风", "明月", "青山", "流水", "白云", "苍松"};

// A top-level window that hosts the view as a frame's pane would.
class CHost : public CWnd
{
public:
    // The built-in STATIC class spares the host a window class of its own. It has to be visible,
    // because a child counts as visible only when all its parents are.
    CHost()
    {
        CreateEx(0, "STATIC", "table", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr,
                 0);
    }
    ~CHost() override { DestroyWindow(); }
};

// A 32-bit picture of the view's size.
class CPicture
{
public:
    // The pixels of a DIB section can be read straight from memory through m_bits, which is what
    // At and Save rely on.
    CPicture()
    {
        EXPECT_TRUE(m_bitmap.CreateDibSection(kWidth, kHeight, &m_bits));
        m_dc.SelectObject(m_bitmap);
    }
    CDC& Dc() { return m_dc; }
    // GDI may hold drawing calls back in a batch, so they are flushed before the memory is read.
    // The mask drops the top byte, which is no part of the colour. There is no range check: x and
    // y must lie inside the picture.
    uint32_t At(int x, int y)
    {
        ::GdiFlush();
        return static_cast<const uint32_t*>(m_bits)[y * kWidth + x] & 0xFFFFFF;
    }
    // Pixels of rect that differ from those of another picture.
    int CountOther(const TableRect& rect, CPicture& other)
    {
        // Both pictures have the same size, so one pair of coordinates reads the same spot in
        // each. The rectangle has to lie wholly inside them.
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += At(x, y) != other.At(x, y);
        return n;
    }
    bool Save(const std::string& name)
    {
        ::GdiFlush();
        return WritePng(ScreenshotPath(TEST_FIXTURE_DIR, name), kWidth, kHeight,
                        static_cast<const uint32_t*>(m_bits));
    }

private:
    // Members go in reverse order, so the memory DC is gone before the bitmap selected into it is
    // deleted. GDI does not delete a bitmap that is still selected.
    CBitmap m_bitmap;
    void* m_bits = nullptr;
    CMemDC m_dc;
};

// Each test gets its own application, host window and view, while the skin is loaded once for the
// whole suite. PlayMidHand brings the view to a known point in a hand, and Capture then turns it
// into a picture whose pixels can be counted.
class TableViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(skinppLoadSkin(SKIN_INI, 1)); }
    static void TearDownTestSuite() { skinppRemoveSkin(); }

    TableViewTest()
    {
        // The options file is deleted before each test, so settings saved by an earlier run cannot
        // change what the view shows.
        m_app.m_optionsFile = TestFilePath("table_view_test.ini");
        ::DeleteFileA(m_app.m_optionsFile.c_str());
        m_app.Session().CommandLine().chairNo = kOwnChair;
        for (int chair = 0; chair < kSeats; ++chair)
        {
            PlayerRecord& seat = m_app.Session().MutableSeat(chair);
            seat.userId = 100 + chair;
            std::strncpy(seat.name, kNames[chair], sizeof(seat.name) - 1);
        }
    }

    void SetUp() override
    {
        // The view is made through its runtime class, the way a frame makes its views.
        // CreateObject hands over a new object, which the unique_ptr then owns.
        m_view = std::unique_ptr<CTableView>(
            static_cast<CTableView*>(RUNTIME_CLASS(CTableView)->CreateObject()));
        ASSERT_NE(m_view, nullptr);
        // The application knows the view before its window exists, so code that runs during
        // creation and asks for the table view already finds it.
        m_app.m_pTableView = m_view.get();
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                   RECT{0, 0, kWidth, kHeight}, &m_host, 1, nullptr));
        m_view->LoadCardPictures(std::string(ASSET_INSTALL_DIR) + "/lobby/");
        m_view->OnInitialUpdate();
        // No frame is here to pass on the skin change, so it is called by hand. The resize after
        // it goes one pixel down and back up, because setting a size the window already has sends
        // no WM_SIZE.
        m_view->OnSkinChanged();
        // The frame sizes its panes after creating them.
        ::SetWindowPos(m_view->GetSafeHwnd(), nullptr, 0, 0, kWidth - 1, kHeight - 1,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetWindowPos(m_view->GetSafeHwnd(), nullptr, 0, 0, kWidth, kHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void TearDown() override
    {
        // The application's pointer is cleared first, so nothing that runs while the view is
        // destroyed can reach it through the application. The host goes later, with the fixture.
        m_app.m_pTableView = nullptr;
        m_view.reset();
    }

    HWND Control(int id) const { return ::GetDlgItem(m_view->GetSafeHwnd(), id); }
    // IsWindowVisible also asks the parents. Host and view are both visible, so the answer turns
    // on the control's own state.
    bool Shown(int id) const { return ::IsWindowVisible(Control(id)) != FALSE; }
    // GetWindowRect answers in screen coordinates. Mapping both corners from the desktop to the
    // view gives the client coordinates the layout works in. The control must exist.
    TableRect PlaceOf(int id) const
    {
        RECT rect{};
        ::GetWindowRect(Control(id), &rect);
        ::MapWindowPoints(nullptr, m_view->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return TableRect{rect.left, rect.top, rect.right, rect.bottom};
    }

    // A hand under way: the deal done, the own hand face up and sorted, every other seat's
    // cards face down, two seats' plays on the table, one pass, the clock at the next seat.
    void PlayMidHand()
    {
        CTableState& state = m_view->GetState();
        GameStateInfo& record = state.GetRecord();
        record.handCounter = 3;
        record.baseScore = 10;
        record.levelChair = kOwnChair;
        // Teams go by the chair's parity: even chairs are team 0 at level 3, odd chairs team 1 at
        // level 5. The own chair 1 is therefore on team 1.
        for (int chair = 0; chair < kSeats; ++chair)
        {
            record.chairRecords[chair].team = static_cast<uint8_t>(chair % 2);
            record.chairRecords[chair].level = static_cast<uint8_t>(chair % 2 ? 5 : 3);
        }
        // The phase and the panel flag are in place before the entered message, which SendMessage
        // handles in full before it returns.
        state.SetFlags(TS_PLAYING | TS_WAITING_THROW);
        state.SetInfoPanelVisible(1);
        ::SendMessageA(m_view->GetSafeHwnd(), WM_GAME_TABLE_ENTERED, 0, 0);

        CCardBoard& board = m_view->GetCardBoard();
        board.ClearDeck();
        // Entering the table has just shown the start button, which has no place in a hand under
        // way.
        ShowCommand(tableview::kStart, false);
        // Each seat further on holds one card fewer, so the hands differ in length: 14, 13, 12 and
        // so on with six seats, 21, 20, 19 with four.
        const int held = kSix ? 14 : 21;
        for (int seat = 0; seat < kSeats; ++seat)
        {
            if (seat == kOwn)
                continue;
            board.PlaceBlankHand(seat, held - seat);
            // The board counts by seat and the record by chair, hence the conversion. Both get the
            // same number, so the counts agree with the backs on the cloth.
            record.chairRecords[board.SeatToChair(seat)].heldCount =
                static_cast<uint8_t>(held - seat);
            m_view->SetSeatCompact(seat, false);
        }
        // 17 cards with six seats, 24 with four. The last six of the longer hand are out of order,
        // which leaves work for SortHand.
        const char* ownText =
            kSix ? "3D 5C 5H 7S 8D 9D TC JH QS QD KC AH AS 2D 2C SJ BJ"
                 : "3D 4D 5C 5H 7S 8D 9D TC JH QS QD KC AH AS 2D 2C SJ BJ 6H 6S 9C 9H TD JC";
        const std::vector<CardId> own = notation::List(ownText, CCardBoard::kListLength);
        board.PlaceHand(kOwn, static_cast<int>(notation::Cards(ownText).size()), own.data());
        board.SortHand(kOwn);
        record.chairRecords[kOwnChair].heldCount =
            static_cast<uint8_t>(notation::Cards(ownText).size());
        // The four-seat table lays its played areas out by the seats' card counts.
        board.LayoutPlayedAreas();
        // Selection goes by slot, so it follows the sort, which may move cards between slots. The
        // first slot in use is asked for and not taken to be 0.
        const int first = board.FirstPresentSlot(kOwn);
        board.SetSelected(kOwn, first + 3, 1);
        board.SetSelected(kOwn, first + 4, 1);
        const std::vector<CardId> pair = notation::List("9S 9H'", CCardBoard::kListLength);
        const std::vector<CardId> run = notation::List("JS JH JC", CCardBoard::kListLength);
        // MidHandTablePicture looks for seat 1's play and seat 2's pass mark, and the clearing
        // test for that same mark, so these seats have to stay as they are.
        board.PlacePlayed(0, 2, pair.data());
        board.PlacePlayed(1, 3, run.data());
        board.SetPassMark(2, 1);
        m_view->HighlightFirstChairTeam();

        CSeatPainter& painter = m_view->GetSeatPainter();
        painter.StartTurn(kOwn, 17);
        // The clearing test requires the clock to be running after this setup.
        m_view->StartTurnClock();
        m_view->ShowPlayButtons(true);
        m_view->ShowSkinButtons(true);
        m_view->UpdateLevelText();
        // Fitting comes last, when all hands and plays are on the board.
        m_view->FitLayoutToCards();
    }

    void ShowCommand(int id, bool show) { m_view->ShowCommandButton(id, show); }

    // The table as composed, with every shown control printed over it at its place.
    void Capture(CPicture& picture)
    {
        const RECT client = {0, 0, kWidth, kHeight};
        // Composing draws the view's own content only. The child windows are added by the loop
        // below.
        m_view->ComposeTable(picture.Dc(), client);
        for (HWND child = ::GetWindow(m_view->GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
        {
            if (!::IsWindowVisible(child))
                continue;
            // The place is looked up by control id, so two children sharing an id would both land
            // at the first one's place.
            const TableRect place = PlaceOf(::GetDlgCtrlID(child));
            CBitmap bitmap;
            // A failed assertion leaves Capture only. The calling test goes on with the picture as
            // it stands.
            ASSERT_TRUE(bitmap.CreateCompatibleBitmap(picture.Dc(), place.Width(), place.Height()));
            // Each control prints into a bitmap of its own, since WM_PRINT draws from the
            // control's corner at 0, 0. The result is then copied to the control's place on the
            // table.
            CMemDC control(picture.Dc());
            control.SelectObject(bitmap.GetHandle());
            // What lies under the control shows through a transparent one.
            control.BitBlt(0, 0, place.Width(), place.Height(), picture.Dc(), place.left, place.top,
                           SRCCOPY);
            ::SendMessageA(child, WM_PRINT, reinterpret_cast<WPARAM>(control.GetSafeHdc()),
                           PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
            picture.Dc().BitBlt(place.left, place.top, place.Width(), place.Height(), control, 0, 0,
                                SRCCOPY);
        }
    }

    // The order matters at the end: the view is destroyed before its host window, and the
    // application outlives both.
    CTestMainApp m_app;
    CHost m_host;
    std::unique_ptr<CTableView> m_view;
};

TEST_F(TableViewTest, ButtonsWhereTheLayoutPutsThem)
{
    const RECT client = m_view->GetClientRect();
    // The expected places come from the view's real client size, so the test compares the windows
    // with the layout and does not repeat its numbers.
    for (const tableview::ButtonPlace& place : tableview::PlaceButtons(client.right, client.bottom))
    {
        ASSERT_NE(Control(place.id), nullptr) << place.id;
        EXPECT_EQ(PlaceOf(place.id), place.rect) << place.id;
    }
    // Only the scores button is shown before the table is entered.
    EXPECT_TRUE(Shown(tableview::kScores));
    EXPECT_FALSE(Shown(tableview::kStart));
    EXPECT_FALSE(Shown(tableview::kPlay));
    // The view answers the application's and the game state's questions.
    EXPECT_EQ(m_app.GetTableView(), m_view.get());
    EXPECT_EQ(m_view->GetState().GetViewWidth(), client.right);
    EXPECT_EQ(m_view->GetState().GetViewHeight(), client.bottom);
}

TEST_F(TableViewTest, ClearTableHidesEveryCommandAndClearsThePhase)
{
    PlayMidHand();
    // These are shown straight through Windows, past the view's own showing rules, so that
    // ClearTable has them to hide as well.
    for (int id : {tableview::kReturnTribute, tableview::kSplitTribute, tableview::kDelegateOff,
                   tableview::kDeclareBaoDa})
        ::ShowWindow(Control(id), SW_SHOW);
    // Without these two checks the test could pass on buttons that were never shown and a clock
    // that never ran.
    ASSERT_TRUE(Shown(tableview::kPlay));
    ASSERT_TRUE(m_view->IsTurnClockRunning());

    m_view->ClearTable();
    for (int id : {tableview::kPlay, tableview::kPass, tableview::kHint, tableview::kReturnTribute,
                   tableview::kSplitTribute, tableview::kDeclareBaoDa, tableview::kDeclareBaoShou,
                   tableview::kDeclareBuBao, tableview::kDelegateOn, tableview::kDelegateOff,
                   tableview::kSortByCount, tableview::kSelectBombs})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(m_view->GetState().GetFlags(), 0);
    EXPECT_FALSE(m_view->IsTurnClockRunning());
    // PlayMidHand set this seat's pass mark.
    EXPECT_FALSE(m_view->GetCardBoard().IsPassed(2));
    EXPECT_EQ(m_view->IsHandStarted(), 0);
}

TEST_F(TableViewTest, SortDirectionPlaceFollowsTheSortFlag)
{
    struct Case
    {
        int flag;
        bool reversedShown; // 1075, else 1076
    };
    // Of the three flags only 1 brings up the by-rules button. Going on to 2 shows that the
    // reversed button comes back. Both share one place in the layout, so just one of them may be
    // visible at a time.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}})
    {
        m_app.GetOptions().sortFlag = c.flag;
        m_view->ShowSkinButtons(true);
        EXPECT_EQ(Shown(tableview::kSortReversed), c.reversedShown) << c.flag;
        EXPECT_EQ(Shown(tableview::kSortByRules), !c.reversedShown) << c.flag;
        EXPECT_TRUE(Shown(tableview::kSortByCount));
        // Not delegated: the delegate-on button is offered.
        EXPECT_TRUE(Shown(tableview::kDelegateOn));
        EXPECT_FALSE(Shown(tableview::kDelegateOff));
    }
    // Hiding covers both buttons of the pair, whichever the flag had chosen.
    m_view->ShowSkinButtons(false);
    EXPECT_FALSE(Shown(tableview::kSortReversed));
    EXPECT_FALSE(Shown(tableview::kSortByRules));
}

TEST_F(TableViewTest, LookerOnSeesNoPlayOrDelegationButtons)
{
    // The looker flag is set before the entered message, which decides between the ask-to-see
    // button and the start button.
    m_app.Session().CommandLine().looker = 1;
    ::SendMessageA(m_view->GetSafeHwnd(), WM_GAME_TABLE_ENTERED, 0, 0);
    EXPECT_TRUE(Shown(tableview::kAskSeeCards));
    // Three ways to ask for buttons are tried, one for each group, and a looker-on must be refused
    // by all of them.
    m_view->ShowPlayButtons(true);
    m_view->ShowDelegationButtons(true);
    m_view->ShowCommandButton(tableview::kPayTribute, true);
    for (int id : {tableview::kPlay, tableview::kPass, tableview::kHint, tableview::kDelegateOn,
                   tableview::kDelegateOff, tableview::kPayTribute})
        EXPECT_FALSE(Shown(id)) << id;
    // The delegate button is disabled as well as hidden.
    EXPECT_FALSE(::IsWindowEnabled(Control(tableview::kDelegateOn)));
}

TEST_F(TableViewTest, EnteringTheTableOffersTheStart)
{
    ::SendMessageA(m_view->GetSafeHwnd(), WM_GAME_TABLE_ENTERED, 0, 0);
    EXPECT_TRUE(Shown(tableview::kStart));
    EXPECT_FALSE(Shown(tableview::kAskSeeCards));
    // Every seat shows its chair's player: the own chair at the bottom seat.
    CSeatPainter& painter = m_view->GetSeatPainter();
    EXPECT_EQ(painter.GetPanel(kOwn).name, kNames[kOwnChair]);
    EXPECT_EQ(painter.GetPanel(0).name, kNames[(kOwnChair + 1) % kSeats]);
}

TEST_F(TableViewTest, MidHandTablePicture)
{
    PlayMidHand();
    EXPECT_TRUE(Shown(tableview::kPlay));
    EXPECT_TRUE(Shown(tableview::kPass));
    EXPECT_TRUE(Shown(tableview::kHint));
    EXPECT_TRUE(Shown(tableview::kLevelText));
    char level[32] = {};
    ::GetWindowTextA(Control(tableview::kLevelText), level, sizeof(level));
    // Only the colon is checked, as LevelText puts one between the two levels whatever they are.
    EXPECT_NE(std::strchr(level, ':'), nullptr) << level;

    // A real paint goes through the off-screen bitmap and hands it to the skin library.
    ::RedrawWindow(m_view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // RDW_UPDATENOW has the paint done before RedrawWindow returns, so the background DC can be
    // asked for at once.
    EXPECT_NE(skinppGetBackgroundDC(m_view->GetSafeHwnd()), nullptr);

    CPicture picture;
    Capture(picture);
    // The picture is saved ahead of the pixel checks, so it is there to look at when one of them
    // fails.
    EXPECT_TRUE(picture.Save(kSix ? "table_view_vomb.png" : "table_view_tazu.png"));

    // Every hand and the plays lie on the cloth.
    CPicture cloth;
    const RECT client = {0, 0, kWidth, kHeight};
    // The bare background in a picture of the same size is the measure: a pixel that differs from
    // it was drawn on.
    m_view->DrawBackground(&cloth.Dc(), &client);
    CCardBoard& board = m_view->GetCardBoard();
    for (int seat = 0; seat < kSeats; ++seat)
    {
        TableRect box;
        ASSERT_EQ(board.GetHandBox(seat, box), 1) << seat;
        // A 20 by 20 square at the middle of the hand has 400 pixels, and more than half must
        // differ from the cloth. The middle is covered however long the hand is.
        const TableRect middle =
            TableRect::At((box.left + box.right) / 2 - 10, (box.top + box.bottom) / 2 - 10, 20, 20);
        EXPECT_GT(picture.CountOther(middle, cloth), 200) << seat;
    }
    TableRect played;
    board.GetPlayedBox(1, played);
    ASSERT_FALSE(played.IsEmpty());
    // More than half of the box must be covered, which leaves room for cloth showing between or
    // beside the cards.
    EXPECT_GT(picture.CountOther(played, cloth), played.Width() * played.Height() / 2);
    // The passed seat shows its mark.
    EXPECT_GT(picture.CountOther(board.GetPassMarkRect(2), cloth), 50);
}

TEST_F(TableViewTest, TwoRowViewDrawsItsCardsOverTheTable)
{
    CTableView2 strip;
    strip.SetTableView(m_view.get());
    // Created 130 high and then set to 131, so that a WM_SIZE arrives and the slots are laid out
    // for the final size.
    ASSERT_TRUE(
        strip.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 400, 130}, &m_host, 2, nullptr));
    ::SetWindowPos(strip.GetSafeHwnd(), nullptr, 0, 0, 400, 131, SWP_NOZORDER | SWP_NOACTIVATE);
    auto& slots = strip.GetSlots();
    const auto expected = tableview::PlaceStripSlots(strip.GetClientRect().right);
    for (int k = 0; k < tableview::kStripSlots; ++k)
        EXPECT_EQ((TablePoint{slots[k].x, slots[k].y}), expected[k]) << k;
    const std::vector<CardId> cards = notation::Cards("5D TC KH 2S BJ");
    for (size_t i = 0; i < cards.size(); ++i)
    {
        // Every third slot is filled: 0, 3, 6, 9 and 12. A row has twelve slots, so the fifth card
        // opens the second row.
        slots[i * 3].id = cards[i];
        slots[i * 3].present = 1;
    }
    EXPECT_EQ(strip.SumPoints(), 0);

    CPicture picture;
    strip.Compose(picture.Dc());
    CPicture cloth;
    // Clearing the slots and composing again gives the strip without cards, to compare the first
    // picture with.
    for (CardSlot& slot : slots)
        slot.present = 0;
    strip.Compose(cloth.Dc());
    // A card's 71 by 96 box has 6816 pixels, so 2000 is well under a third of it.
    EXPECT_GT(picture.CountOther(TableRect::At(slots[0].x, slots[0].y, 71, 96), cloth), 2000);
    // The first card ends at 5 + 71 = 76 and the next filled slot starts at 92. This patch, from
    // 78 up to 90, lies in the gap and must be untouched.
    EXPECT_EQ(picture.CountOther(TableRect::At(78, 40, 12, 20), cloth), 0);
    // The strip's window goes while the host and the view it was given still exist.
    strip.DestroyWindow();
}
} // namespace
