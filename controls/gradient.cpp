/*
 * Paints a gradient as a row of solid rectangles. Draw measures the extent along the direction,
 * gets the bands from MakeBandsFrom and fills them one after another where BandRect puts them. The
 * band methods are virtual and forward to free functions of the same names, so a derived class can
 * change the bands without repeating the painting.
 */
#include "controls/gradient.h"

#include "platform/classlib/dc.h"

#include <cstdarg>

// The caller must pass exactly count colours, each as a COLORREF, since the variable arguments
// carry no type or number. A count of 0 or less leaves no stops and ignores first.
void CGradient::SetColors(int count, COLORREF first, ...)
{
    std::vector<ColorValue> colours;
    if (count > 0)
        colours.push_back(first);
    va_list rest;
    va_start(rest, first);
    for (int i = 1; i < count; ++i)
        colours.push_back(va_arg(rest, COLORREF));
    va_end(rest);
    m_stops.Set(colours);
}

RECT CGradient::BandRect(int left, int top, int right, int bottom, int from, int to) const
{
    // The leading colons select the free function; without them the name would find this member.
    BandBox band = ::BandRect(static_cast<GradientDirection>(m_direction & 3),
                              BandBox{left, top, right, bottom}, from, to);
    return RECT{band.left, band.top, band.right, band.bottom};
}

void CGradient::MakeBandsFrom(GradientBands& bands, int offset, int extent, int from, int to,
                              std::uint32_t limit) const
{
    ::MakeBandsFrom(m_stops, bands, offset, extent, from, to, limit);
}

void CGradient::MakeBands(GradientBands& bands, int extent, int from, int to,
                          std::uint32_t limit) const
{
    ::MakeBands(m_stops, bands, extent, from, to, limit);
}

void CGradient::AddBlendBands(GradientBands& bands, COLORREF a, COLORREF b, int length, int from,
                              int to, std::uint32_t limit) const
{
    ::AddBlendBands(bands, a, b, length, from, to, limit);
}

void CGradient::Draw(HDC hdc, RECT rect, int from, int to, int offset)
{
    CDC dc(hdc);
    const bool palette = (::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
    const int depth = ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
    // Without a palette and with fewer than 8 bits a pixel, the range is filled with the first
    // stop's colour, or black if there are no stops.
    if (!palette && depth < 8)
    {
        COLORREF first = m_stops.colours.empty() ? 0 : m_stops.colours.front();
        dc.FillSolidRect(BandRect(rect.left, rect.top, rect.right, rect.bottom, from, to), first);
        return;
    }
    const bool vertical = m_direction == 2 || m_direction == 3;
    const int extent = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    if (to == -1)
        to = extent;
    GradientBands bands;
    MakeBandsFrom(bands, offset, extent, from, to, palette ? kPaletteBandLimit : kNoBandLimit);
    // Bands carry lengths but no positions, so pos adds them up: from 5, lengths 10 and 15 fill 5
    // to 15 and 15 to 30.
    int pos = from;
    for (const GradientBand& band : bands)
    {
        int end = pos + band.length;
        RECT fill = BandRect(rect.left, rect.top, rect.right, rect.bottom, pos, end);
        if (palette)
        {
            CBrush brush;
            brush.CreateSolidBrush(band.colour);
            dc.FillRect(fill, brush);
        }
        else
        {
            dc.FillSolidRect(fill, band.colour);
        }
        pos = end;
    }
}
