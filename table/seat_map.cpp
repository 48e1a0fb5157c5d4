/*
 * Converts between chairs and screen seats by rotating around the own chair, which is asked of the
 * context on each conversion, so a change of chair takes effect at once.
 */
#include "table/seat_map.h"

int CSeatMap::OwnChair() const
{
    const int own = m_pContext->GetChairNo();
    return IsChair(own) ? own : -1;
}

int CSeatMap::ChairToSeat(int chair) const
{
    const int own = OwnChair();
    if (own < 0 || !IsChair(chair))
        return -1;
    if (chair == own)
        return kOwnSeat;
    // With six chairs and own chair 2, chair 3 gets seat 0 and chair 1 gets (1 - 2 - 1 + 6) % 6 =
    // 4. Adding kSeats keeps the dividend from going negative, for which % would give a negative
    // seat.
    return (chair - own - 1 + kSeats) % kSeats;
}

int CSeatMap::SeatToChair(int seat) const
{
    const int own = OwnChair();
    if (own < 0 || !IsSeat(seat))
        return -1;
    if (seat == kOwnSeat)
        return own;
    return (own + seat + 1) % kSeats;
}

int CSeatMap::PreviousSeat(int seat) const
{
    if (!IsSeat(seat))
        return -1;
    return (seat + kSeats - 1) % kSeats;
}

void CSeatMap::NeighbourSeats(int seat, int& a, int& b) const
{
    a = b = -1;
    if (OwnChair() < 0 || !IsSeat(seat))
        return;
    const int first = seat == 0 ? 1 : seat - 1;
    const int second = seat == 0 ? 5 : seat + 1;
    a = IsSeat(first) ? first : -1;
    b = IsSeat(second) ? second : -1;
}

int CSeatMap::GetViewWidth() const
{
    int width = -1;
    int height = -1;
    return m_pContext->GetViewSize(width, height) ? width : -1;
}

int CSeatMap::GetViewHeight() const
{
    int width = -1;
    int height = -1;
    return m_pContext->GetViewSize(width, height) ? height : -1;
}
