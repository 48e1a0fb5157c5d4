/*
 * Checks who owns the graphics and user objects behind the wrappers, and that they are given back.
 * The first tests look at single rules: font heights, owned against borrowed handles, restored
 * context state and buffered painting. The last one runs three round functions, for graphics
 * objects, user objects and windows, over and over and compares the process's handle counts before
 * and after. Each round relies on destructors alone for its cleanup, so the order in which its
 * locals are declared matters.
 */
#include "tests/platform/classlib_test_ids.h"

#include "platform/classlib/buffered_wnd.h"
#include "platform/classlib/common_controls.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/user_objects.h"
#include "tests/support/handle_ballast.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
// These rules are enforced when compiling. Bitmaps and icons can pass their handle on by a move
// but cannot be copied, so two wrappers never free the same one; a CWnd has to stay where it was
// made.
static_assert(!std::is_copy_constructible_v<CBitmap> && std::is_move_constructible_v<CBitmap>);
static_assert(!std::is_copy_assignable_v<CIcon> && std::is_move_assignable_v<CIcon>);
static_assert(!std::is_copy_constructible_v<CWnd> && !std::is_move_constructible_v<CWnd>);
static_assert(!std::is_copy_constructible_v<CDC>);

TEST(ClassLibGdi, PointFontsTakeTenthsOfAPoint)
{
    const int dpi = ::GetDeviceCaps(CClientDC(nullptr), LOGPIXELSY);
    // A point is 1/72 inch: 10 points are dpi * 10 / 72 pixels high.
    const struct
    {
        // At 96 dpi, 100 tenths give -(960 + 36) / 72 = -13: the 36 is half the divisor and rounds
        // to the nearest pixel. The negative sign asks for the height of the characters, not of
        // the whole cell.
        int tenths;
        LONG height;
    } cases[] = {
        {100, -(dpi * 10 + 36) / 72}, {90, -(dpi * 9 + 36) / 72}, {240, -(dpi * 24 + 36) / 72}};
    for (const auto& c : cases)
    {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, "SimSun"));
        LOGFONTA described = {};
        ASSERT_NE(::GetObjectA(font.GetHandle(), sizeof(described), &described), 0);
        EXPECT_EQ(described.lfHeight, c.height) << c.tenths;
        EXPECT_STREQ(described.lfFaceName, "SimSun");
    }
}

TEST(ClassLibGdi, OwnedHandlesAreFreedAndBorrowedOnesKept)
{
    HBRUSH raw = ::CreateSolidBrush(RGB(1, 2, 3));
    {
        CBrush borrowed = CBrush::Borrow(raw);
        EXPECT_FALSE(borrowed.IsOwned());
    }
    // The type query still knows the brush here, so the borrowing wrapper left it alive; it
    // returns 0 further down, once the owner has gone.
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    {
        CBrush owner(raw);
        CBrush moved(std::move(owner));
        EXPECT_EQ(owner.GetHandle(), nullptr);
        EXPECT_EQ(moved.GetHandle(), raw);
    }
    EXPECT_EQ(::GetObjectType(raw), 0u);

    CBrush stock = CBrush::Stock(WHITE_BRUSH);
    // Stock objects belong to the system, so the release must leave this one usable.
    stock.Reset();
    EXPECT_EQ(::GetObjectType(::GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    // A menu destroys its submenus along with itself. Detach therefore takes the handle away from
    // sub, which would otherwise destroy it a second time.
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "sub"));
    {
        CMenu view = menu.GetSubMenu(0);
        EXPECT_FALSE(view.IsOwned());
    }
    EXPECT_TRUE(::IsMenu(menu.GetSubMenu(0)));
}

TEST(ClassLibGdi, ContextStateIsRestoredWhenTheWrapperGoes)
{
    CMemDC memory;
    HGDIOBJ penBefore = ::GetCurrentObject(memory, OBJ_PEN);
    COLORREF textBefore = ::GetTextColor(memory);
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    {
        // A second wrapper over the same context. Its end must put back the pen and the colour,
        // which also leaves the red pen unselected before it is deleted.
        CDC borrowed(memory.GetSafeHdc());
        borrowed.SelectObject(pen);
        borrowed.SetTextColor(RGB(9, 9, 9));
        EXPECT_EQ(::GetCurrentObject(memory, OBJ_PEN), pen.GetHandle());
    }
    EXPECT_EQ(::GetCurrentObject(memory, OBJ_PEN), penBefore);
    EXPECT_EQ(::GetTextColor(memory), textBefore);
}

class CPainted : public CBufferedWnd
{
public:
    int m_draws = 0;

protected:
    void OnDraw(CDC& dc) override
    {
        ++m_draws;
        RECT client = GetClientRect();
        dc.FillSolidRect(client, RGB(0, 128, 255));
    }
};

TEST(ClassLibGdi, BufferedWindowPaintsThroughOnDraw)
{
    CPainted wnd;
    RECT rect = {0, 0, 64, 48};
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, rect, nullptr, 0));
    wnd.Invalidate();
    wnd.UpdateWindow();
    // At least one, since showing the window may already have painted it before the explicit
    // update.
    EXPECT_GE(wnd.m_draws, 1);
    CClientDC dc(wnd);
    // The pixel is read from the window itself, so the buffer must have been copied there and not
    // just drawn.
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 128, 255));
}

// One round of every wrapper kind, all released at the end of the round.
bool GdiRound()
{
    CBitmap bitmap;
    CBrush brush;
    CPen pen;
    CFont font;
    CRgn region;
    if (!bitmap.CreateDibSection(8, 8) || !brush.CreateSolidBrush(RGB(1, 2, 3)) ||
        !pen.CreatePen(PS_SOLID, 1, 0) || !font.CreatePointFont(90, "SimSun") ||
        !region.CreateRectRgn(0, 0, 4, 4))
        return false;
    // Declared after the objects it selects, so it is destroyed before them. A graphics object
    // cannot be deleted properly while a context still has it selected.
    CMemDC memory;
    if (memory.GetSafeHdc() == nullptr)
        return false;
    memory.SelectObject(bitmap);
    memory.SelectObject(brush);
    memory.SelectObject(pen);
    memory.SelectObject(font);
    return memory.TextOut(0, 0, "a") != FALSE;
}

// Copies the icon, builds a menu and an image list, and puts the copy into the list. The index 0
// shows that the list began empty.
bool UserRound(HICON source)
{
    CIcon icon = CIcon::CopyOf(source);
    CMenu menu;
    CImageList images;
    return icon.GetHandle() != nullptr && menu.CreatePopupMenu() &&
           menu.AppendMenu(MF_STRING, 1, "x") && images.Create(16, 16, ILC_COLOR32, 1, 1) &&
           images.AddIcon(icon) == 0;
}

class CLoopDialog : public CDialog
{
public:
    CButton m_button;
    CStatic m_label;

protected:
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Control(dx, IDC_TEST_BUTTON, m_button);
        DDX_Control(dx, IDC_TEST_STATIC, m_label);
    }
};

bool WindowRound()
{
    // The dialog comes first because the other windows are its children; they are destroyed in
    // reverse order, before their parent.
    CLoopDialog dialog;
    if (!dialog.Create(IDD_TEST_MODAL))
        return false;
    CPainted painted;
    RECT rect = {0, 0, 32, 32};
    if (!painted.Create(nullptr, "p", WS_VISIBLE, rect, &dialog, 76))
        return false;
    // Sent directly, so the paint code runs without a message loop.
    painted.SendMessage(WM_PAINT);
    CListCtrl list;
    return list.Create(WS_VISIBLE | LVS_REPORT, rect, &dialog, 77) &&
           list.InsertColumn(0, "c", LVCFMT_LEFT, 20, 0) == 0 && list.InsertItem(0, "r") == 0;
}

TEST(ClassLibGdi, NothingLeaksAcrossCreateAndDestroyLoops)
{
    HANDLE process = ::GetCurrentProcess();
    InitCommonControlsOnce();
    CIcon source = CIcon::CopyOf(::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    // Lets caches and window classes settle before the baseline, as they would otherwise count as
    // growth.
    for (int warm = 0; warm < 3; ++warm)
        ASSERT_TRUE(GdiRound() && UserRound(source) && WindowRound());
    DWORD gdiBefore = ::GetGuiResources(process, GR_GDIOBJECTS);
    DWORD userBefore = ::GetGuiResources(process, GR_USEROBJECTS);
    {
        CBallast ballast(2000);
        ASSERT_GT(ballast.Held(), 1000u);
        // Over 200 rounds even one lost handle per round shows as a difference of 200.
        for (int round = 0; round < 200; ++round)
        {
            ASSERT_TRUE(GdiRound()) << "round " << round;
            ASSERT_TRUE(UserRound(source)) << "round " << round;
            ASSERT_TRUE(WindowRound()) << "round " << round;
        }
        EXPECT_TRUE(ballast.SpareIsFree());
    }
    // Compared after the block, so the ballast has been released and only losses from the rounds
    // could change the counts.
    EXPECT_EQ(::GetGuiResources(process, GR_GDIOBJECTS), gdiBefore);
    EXPECT_EQ(::GetGuiResources(process, GR_USEROBJECTS), userBefore);
}
} // namespace
