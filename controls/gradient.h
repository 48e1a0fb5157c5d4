#pragma once
// A multi-stop gradient painter with no window of its own: the stops become solid bands,
// filled along one of four directions.

#include "controls/gradient_bands.h"
#include "platform/classlib/gdi.h"

#include <windows.h>

class CGradient
{
public:
    CGradient() = default;
    CGradient(const CGradient&) = delete;
    CGradient& operator=(const CGradient&) = delete;
    virtual ~CGradient() = default;

    // count colours, first to last, with equal shares.
    void SetColors(int count, COLORREF first, ...);
    // Paints [from, to) of the gradient inside rect (to -1: all of it), turned by offset.
    virtual void Draw(HDC dc, RECT rect, int from, int to, int offset);
    RECT BandRect(int left, int top, int right, int bottom, int from, int to) const;

    virtual void MakeBandsFrom(GradientBands& bands, int offset, int extent, int from, int to,
                               std::uint32_t limit) const;
    virtual void MakeBands(GradientBands& bands, int extent, int from, int to,
                           std::uint32_t limit) const;
    virtual void AddBlendBands(GradientBands& bands, COLORREF a, COLORREF b, int length, int from,
                               int to, std::uint32_t limit) const;

    const GradientStops& Stops() const { return m_stops; }

    int m_direction = 0; // 0 left to right, 1 right to left, 2 top to bottom, 3 bottom to top

private:
    // Band count on palette devices.
    static constexpr std::uint32_t kPaletteBandLimit = 236;

    GradientStops m_stops;
};
