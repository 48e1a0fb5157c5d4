#pragma once
// The motion of a card flight and the flying card's position, frame and flight records.
#include "table/table_rect.h"

#include <cstdint>

struct FlightPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

struct FlightRecord
{
    static constexpr int kNameLength = 10;

    int32_t step = 0;  // current step; the caller advances it
    int32_t steps = 0; // number of steps
    int32_t stepX = 0;
    int32_t stepY = 0;
    int32_t remainderX = 0;
    int32_t remainderY = 0;
    FlightPoint from;
    FlightPoint to;
    FlightPoint position; // current position
    char name1[kNameLength] = {};
    char name2[kNameLength] = {};
    int32_t flag = 0;
};

// Prepares a flight from one point to another in the given number of steps or, by speed, in
// as many steps of at most speed pixels as the distance needs. Fewer than one step counts as
// one; names are cut to fit their fields with a terminator. The current position is left as
// it is.
void InitFlight(FlightRecord& record, FlightPoint from, FlightPoint to, int steps,
                const char* name1, const char* name2, bool bySpeed, int speed);

// The flying card: its size, the frame repainted around it, its position and face, and the
// flight records.
class CCardSprite
{
public:
    static constexpr int kFlightCount = 100;
    static constexpr int kNoFlight = -1;

    // Sets the frame to the same size.
    void SetCardSize(int width, int height);
    int GetCardWidth() const { return m_cardWidth; }
    int GetCardHeight() const { return m_cardHeight; }
    void SetFrameWidth(int width) { m_frameWidth = width; }
    void SetFrameHeight(int height) { m_frameHeight = height; }
    int GetFrameWidth() const { return m_frameWidth; }
    int GetFrameHeight() const { return m_frameHeight; }

    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetCardFace(int face) { m_face = face; }
    int GetCardFace() const { return m_face; }

    // Index 0 ... kFlightCount - 1.
    FlightRecord& GetFlight(int index) { return m_flights[index]; }
    const FlightRecord& GetFlight(int index) const { return m_flights[index]; }
    // kNoFlight, or an index outside the records, stops stepping.
    void SetCurrentFlight(int index) { m_currentFlight = index; }
    int GetCurrentFlight() const { return m_currentFlight; }

    // Moves the current flight's position for its current step: the start at step 0, one step
    // further below the last step, the end point from the last step on. rect receives the
    // union of the frame at the old position and at the new one, to repaint. False, with rect
    // untouched, when there is no current flight.
    bool StepFlight(TableRect& rect);

private:
    int m_cardWidth = 0;
    int m_cardHeight = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_x = 0;
    int m_y = 0;
    int m_face = 0;
    FlightRecord m_flights[kFlightCount];
    int m_currentFlight = kNoFlight;
};
