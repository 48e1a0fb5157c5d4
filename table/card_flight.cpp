/*
 * Moves a card in a straight line from one point to another in whole-pixel steps. InitFlight works
 * out the number of steps and the movement per step, and StepFlight then sets the position for the
 * record's current step and reports the area to repaint. StepFlight does not advance the step
 * itself, so the caller must do so between calls.
 */
#include "table/card_flight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// Copies at most 9 characters into the 10-byte field. The zero fill supplies the terminator, and a
// null name leaves the field empty.
void CopyName(char (&field)[FlightRecord::kNameLength], const char* name)
{
    std::memset(field, 0, sizeof(field));
    if (name == nullptr)
        return;
    const size_t length = std::min(std::strlen(name), sizeof(field) - 1);
    std::memcpy(field, name, length);
}
} // namespace

void InitFlight(FlightRecord& record, FlightPoint from, FlightPoint to, int steps,
                const char* name1, const char* name2, bool bySpeed, int speed)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // Without any distance the given number of steps is kept unchanged, even below one, and the
    // speed is not used.
    if (dx == 0 && dy == 0)
    {
        record.steps = steps;
        record.stepX = record.stepY = 0;
        record.remainderX = record.remainderY = 0;
    }
    else
    {
        if (bySpeed)
            steps = speed > 0 ? static_cast<int>(std::ceil(distance / speed)) : 1;
        steps = std::max(steps, 1);
        record.steps = steps;
        // Integer division drops the fraction: 100 pixels in 8 steps give 12 per step and a
        // remainder of 4. StepFlight does not add the remainder but sets the end point directly at
        // the last step.
        record.stepX = dx / steps;
        if (from.x >= to.x)
            record.stepX = -record.stepX;
        record.stepY = dy / steps;
        if (from.y >= to.y)
            record.stepY = -record.stepY;
        record.remainderX = dx - std::abs(record.stepX * steps);
        record.remainderY = dy - std::abs(record.stepY * steps);
    }
    CopyName(record.name1, name1);
    CopyName(record.name2, name2);
    record.step = 0;
    record.from = from;
    record.to = to;
    record.flag = 0;
}

// Overwrites the frame size, so a different frame has to be set after this call.
void CCardSprite::SetCardSize(int width, int height)
{
    m_cardWidth = m_frameWidth = width;
    m_cardHeight = m_frameHeight = height;
}

bool CCardSprite::StepFlight(TableRect& rect)
{
    if (m_currentFlight < 0 || m_currentFlight >= kFlightCount)
        return false;
    FlightRecord& flight = m_flights[m_currentFlight];
    // At step 0 this is still the position from before the flight, as InitFlight does not reset
    // it, so the rectangle covers that place too.
    const FlightPoint old = flight.position;
    if (flight.step == 0)
        flight.position = flight.from;
    else if (flight.step < flight.steps - 1)
    {
        flight.position.x += flight.stepX;
        flight.position.y += flight.stepY;
    }
    else
        flight.position = flight.to;
    const FlightPoint now = flight.position;
    rect.left = std::min(old.x, now.x);
    rect.top = std::min(old.y, now.y);
    // Positions are top left corners, so the frame size is added to reach the far edges.
    rect.right = std::max(old.x, now.x) + m_frameWidth;
    rect.bottom = std::max(old.y, now.y) + m_frameHeight;
    return true;
}
