/*
 * Draws the seats' panels, marks, clock digits, status picture and effects at the places it asks
 * of its base class. The constructor gathers the pictures and one font per seat, which the drawing
 * then only reads. The Draw methods paint in view coordinates into the device context they are
 * given. The Repaint methods run them through RepaintThrough, which composes the background and
 * the content off screen and copies the finished rectangle to the window, so that no half-drawn
 * state shows.
 */
#include "table/seat_painter.h"

#include "framework/drawing_utilities.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"
#include "table/table_drawing.h"
#include "table/table_rect_win.h"

namespace
{
constexpr int kNameHeight = -16;
constexpr int kNameWeight = 400;
constexpr int kDownwards = 2700;
constexpr int kUpwards = 900;
constexpr BYTE kTurnedClipPrecision = 16;
constexpr COLORREF kWhiteKey = RGB(255, 255, 255);
constexpr COLORREF kBlackKey = RGB(0, 0, 0);

// The skin's pictures, in the order of SeatPicture from WaitPay on.
constexpr SeatPicture kFirstSkinPicture = SeatPicture::WaitPay;
const char* const kSkinNames[] = {"waitjg",  "waithg", "waitbdbs", "waitfg",
                                  "xiaoguo", "daguo",  "zuoche",   "dapiro"};

} // namespace

CSeatPainter::CSeatPainter(CSeatPainterView& view, SkinBitmapLookup skin)
    : CSeatPanels(view), m_view(view)
{
    m_digits.LoadBitmap(IDB_CLOCK_DIGITS);
    m_mark.LoadBitmap(IDB_DELEGATED_MARK);
    m_ownMark.LoadBitmap(IDB_OWN_DELEGATED_MARK);
    if (!skin)
        skin = [](const char* name) { return skinppGetBitmapRes(name); };
    // m_skin and kSkinNames are walked with one index, so they must keep the same length. The
    // handles are fetched once, here, and this class does not delete them.
    for (size_t i = 0; i < m_skin.size(); ++i)
    {
        // "dapiro", the last, is the six-seat edition's only.
        const bool sweep = i + 1 == m_skin.size();
        // Without the sweep picture the last slot stays null.
        if (!sweep || kSeats == 6)
            m_skin[i] = skin(kSkinNames[i]);
    }

    // The face and character set come from the default GUI font; a negative height asks for the
    // character height instead of the cell height.
    LOGFONTA base{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof base, &base);
    base.lfHeight = kNameHeight;
    base.lfWeight = kNameWeight;
    for (int seat = 0; seat < kSeats; ++seat)
    {
        LOGFONTA font = base;
        const NameDirection direction = NameDirectionOf(seat);
        if (direction == NameDirection::Down)
        {
            // Angles count in tenths of a degree, counter-clockwise: 2700 makes the text run
            // downwards and 900 upwards. GDI expects escapement and orientation to be equal in its
            // default graphics mode.
            font.lfEscapement = font.lfOrientation = kDownwards;
            font.lfClipPrecision = kTurnedClipPrecision;
        }
        else if (direction == NameDirection::Up)
        {
            font.lfEscapement = font.lfOrientation = kUpwards;
        }
        m_fonts[seat].CreateFontIndirect(font);
    }
}

HFONT CSeatPainter::GetNameFont(int seat) const
{
    return IsSeat(seat) ? m_fonts[seat].GetHandle() : nullptr;
}

HBITMAP CSeatPainter::PictureOf(SeatPicture picture) const
{
    switch (picture)
    {
    case SeatPicture::Digits:
        return m_digits.GetHandle();
    case SeatPicture::DelegationMark:
        return m_mark.GetHandle();
    case SeatPicture::OwnDelegationMark:
        return m_ownMark.GetHandle();
    default:
        break;
    }
    // WaitPay maps to index 0 and the values after it follow on; a value outside m_skin yields
    // null.
    const int index = static_cast<int>(picture) - static_cast<int>(kFirstSkinPicture);
    return index >= 0 && index < static_cast<int>(m_skin.size()) ? m_skin[index] : nullptr;
}

TableSize CSeatPainter::GetPictureSize(SeatPicture picture) const
{
    BITMAP info{};
    const HBITMAP bitmap = PictureOf(picture);
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof info, &info) == 0)
        return TableSize();
    return TableSize{info.bmWidth, info.bmHeight};
}

void CSeatPainter::DrawPanel(CDC& dc, int seat)
{
    if (!IsSeat(seat))
        return;
    const SeatPanel& panel = GetPanel(seat);
    const RECT rect = ToRect(GetPanelRect(seat));
    dc.FillSolidRect(rect, panel.highlight ? m_view.GetBankerColour() : m_view.GetTableColour());
    dc.FrameRect(rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // Keeps the text from painting a background box over the panel's fill.
    dc.SetBkMode(TRANSPARENT);

    const std::string line = MakeNameLine(seat);
    // Saving and restoring gives the caller back its own font and text colour.
    const int saved = dc.SaveDC();
    dc.SelectObject(m_fonts[seat].GetHandle());
    // The font must be selected before measuring. The extent is that of the unturned line, even
    // for a seat whose name runs up or down.
    const SIZE extent = dc.GetTextExtent(line);
    const TablePoint at = PlaceName(seat, TableSize{extent.cx, extent.cy});
    SetNameLine(seat, line, at);
    dc.SetTextColor(panel.ready ? kReadyColour : kNameColour);
    dc.TextOut(at.x, at.y, line);
    dc.RestoreDC(saved);

    DrawSeatMark(dc, seat);
}

void CSeatPainter::DrawSeatMark(CDC& dc, int seat)
{
    const SeatMarkPlacement placement = PlaceSeatMark(seat);
    if (!placement.shown)
        return;
    // The whole picture is the source, so its size must be read first.
    const TableSize size = GetPictureSize(placement.picture);
    const COLORREF key =
        placement.picture == SeatPicture::OwnDelegationMark ? kWhiteKey : kBlackKey;
    DrawKeyed(dc, PictureOf(placement.picture), TableRect::At(0, 0, size.width, size.height),
              placement.rect.left, placement.rect.top, key);
}

void CSeatPainter::DrawDigits(CDC& dc)
{
    for (const ClockDigit& digit : PlaceClockDigits())
    {
        if (digit.shown)
            DrawKeyed(dc, m_digits.GetHandle(), digit.source, digit.target.x, digit.target.y,
                      kDigitKey);
    }
}

void CSeatPainter::DrawClock(CDC& dc)
{
    if (GetClock().visible)
    {
        DrawDigits(dc);
        return;
    }
    // What lies below the clock.
    const RECT rect = ToRect(GetClockRect(GetClockSeat()));
    // The background goes first because the cards lie over it; together they wipe out the digits
    // of a clock that has been hidden.
    m_view.DrawBackground(dc, rect);
    m_view.DrawCards(dc, rect);
}

void CSeatPainter::DrawStatus(CDC& dc)
{
    SeatPicture picture{};
    TableRect rect;
    if (!PlaceStatus(picture, rect))
        return;
    DrawKeyed(dc, PictureOf(picture), TableRect::At(0, 0, rect.Width(), rect.Height()), rect.left,
              rect.top, kWhiteKey);
}

void CSeatPainter::DrawEffect(CDC& dc, int effect)
{
    const EffectPlacement placement = PlaceEffect(effect);
    if (!placement.shown)
        return;
    DrawKeyed(dc, PictureOf(placement.picture), placement.source, placement.target.x,
              placement.target.y, kEffectKey);
}

void CSeatPainter::DrawSeats(CDC& dc)
{
    for (int seat = 0; seat < kSeats; ++seat)
        DrawPanel(dc, seat);
    // DrawClock would not do here: for a hidden clock it paints background and cards, which would
    // cover the panels just drawn.
    if (GetClock().visible)
        DrawDigits(dc);
    DrawStatus(dc);
    // The effects come last and so lie over the panels, the clock and the status picture.
    for (int effect = 0; effect < kEffects; ++effect)
        DrawEffect(dc, effect);
}

void CSeatPainter::RepaintThrough(const TableRect& rect, const std::function<void(CDC&)>& draw)
{
    const HWND window = m_view.GetViewWindow();
    if (window == nullptr || rect.IsEmpty())
        return;
    CClientDC screen(window);
    CBitmap bitmap;
    // The bitmap is made compatible with the screen, since a fresh memory context holds only a
    // monochrome one and would yield a monochrome bitmap.
    if (!bitmap.CreateCompatibleBitmap(screen, rect.Width(), rect.Height()))
        return;
    {
        // The inner scope ends the memory context before the bitmap, which GDI does not delete
        // while it is selected.
        CMemDC memory(screen);
        memory.SelectObject(bitmap);
        // The drawing keeps the view's coordinates.
        ::SetViewportOrgEx(memory, -rect.left, -rect.top, nullptr);
        // With the origin shifted, a rect at (300, 200) starts at the bitmap's corner: the view's
        // point (310, 205) lands on pixel (10, 5).
        m_view.DrawBackground(memory, ToRect(rect));
        draw(memory);
        ::SetViewportOrgEx(memory, 0, 0, nullptr);
        // The origin had to be reset first, or the source corner (0, 0) would lie outside the
        // bitmap.
        screen.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, SRCCOPY);
    }
}

void CSeatPainter::RepaintPanel(int seat)
{
    RepaintThrough(GetPanelRect(seat), [this, seat](CDC& dc) { DrawPanel(dc, seat); });
}

void CSeatPainter::RepaintClock()
{
    const TableRect clock = GetClockRect(GetClockSeat());
    // Copies just kClockCopy from the clock's corner and draws no cards, unlike RepaintClockArea.
    RepaintThrough(TableRect::At(clock.left, clock.top, kClockCopy.width, kClockCopy.height),
                   [this](CDC& dc) { DrawDigits(dc); });
}

void CSeatPainter::RepaintClockArea(int seat)
{
    RepaintThrough(GetClockRect(seat),
                   [this, seat](CDC& dc)
                   {
                       m_view.DrawCards(dc, ToRect(GetClockRect(seat)));
                       // Calling this for a seat the clock has left therefore erases it there.
                       if (GetClockSeat() == seat)
                           DrawDigits(dc);
                   });
}

void CSeatPainter::RepaintRect(const TableRect& rect)
{
    // Everything is drawn again, but what falls outside the bitmap is clipped. Capturing rect by
    // reference works because RepaintThrough calls the function before it returns.
    RepaintThrough(rect,
                   [this, &rect](CDC& dc)
                   {
                       m_view.DrawCards(dc, ToRect(rect));
                       DrawSeats(dc);
                   });
}
