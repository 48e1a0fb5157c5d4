#pragma once
// The table view's drawing of the seats: the panels with their names and marks, the turn
// clock's digits, the status picture and the seat effects, and their repaints through small
// off-screen bitmaps.
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"
#include "table/seat_panels.h"

#include <array>
#include <functional>

// What the painter asks of the table view's window.
class CSeatPainterView : public CSeatPainterContext
{
public:
    virtual HWND GetViewWindow() const = 0;
    // The table's background for rect (the view's DrawBackground).
    virtual void DrawBackground(CDC& dc, const RECT& rect) = 0;
    // What lies on the table over the background in rect: the deck and flip card, every
    // hand and every seat's played cards.
    virtual void DrawCards(CDC& dc, const RECT& rect)
    {
        (void)dc;
        (void)rect;
    }
    // The panel fill of the table, and of the first chair's team (the BankerColor setting).
    virtual COLORREF GetTableColour() const = 0;
    virtual COLORREF GetBankerColour() const = 0;
};

// A bitmap of the current skin by name, kept by its owner; null when the skin has none.
using SkinBitmapLookup = std::function<HBITMAP(const char* name)>;

class CSeatPainter : public CSeatPanels
{
public:
    static constexpr COLORREF kReadyColour = RGB(255, 255, 0);
    static constexpr COLORREF kNameColour = RGB(255, 255, 255);
    static constexpr COLORREF kDigitKey = RGB(0, 255, 0);
    static constexpr COLORREF kEffectKey = RGB(82, 112, 88);

    // Loads the program's digits and marks, the skin's pictures (from the skin library when
    // no lookup is given) and makes the seats' fonts.
    explicit CSeatPainter(CSeatPainterView& view, SkinBitmapLookup skin = nullptr);

    void DrawPanel(CDC& dc, int seat);
    void DrawSeatMark(CDC& dc, int seat);
    void DrawClock(CDC& dc);
    void DrawStatus(CDC& dc);
    void DrawEffect(CDC& dc, int effect);
    // Every panel, the clock, the status picture and the effects, as the view's drawing
    // puts them over the cards.
    void DrawSeats(CDC& dc);

    void RepaintPanel(int seat) override;
    void RepaintClock() override;
    void RepaintClockArea(int seat) override;
    void RepaintRect(const TableRect& rect) override;

    TableSize GetPictureSize(SeatPicture picture) const override;
    HFONT GetNameFont(int seat) const;
    // The font of the own seat, which the information panel also uses.
    HFONT GetFont() const { return GetNameFont(kOwnSeat); }

private:
    HBITMAP PictureOf(SeatPicture picture) const;
    // Draws into a bitmap of rect's size over the background, then copies it to the window.
    void RepaintThrough(const TableRect& rect, const std::function<void(CDC&)>& draw);
    void DrawDigits(CDC& dc);

    CSeatPainterView& m_view;
    CBitmap m_digits;
    CBitmap m_mark;
    CBitmap m_ownMark;
    std::array<HBITMAP, 8> m_skin{};
    std::array<CFont, kSeats> m_fonts;
};
