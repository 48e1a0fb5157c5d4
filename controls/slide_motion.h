#pragma once
// The geometry of a slide-in popup: it rises out of the bottom of the work area in steps of
// 5 pixels, stays, and falls back; the window is always exactly as tall as its visible part.

// Hooks that run once in the life of the process, for whichever popup gets there first.
struct CSlideOnceFlags
{
    bool halfShown = true;
    bool twoThirdsHidden = true;
    bool halfHidden = true;
};

// What one timer step asks of the window.
struct SlideStepResult
{
    bool move = false;       // move to the current rectangle and show without activating
    bool fullyShown = false; // risen: start the display timer
    bool destroy = false;    // fallen: destroy the window
    bool halfShown = false;  // hooks due at this step
    bool twoThirdsHidden = false;
    bool halfHidden = false;
};

class CSlideMotion
{
public:
    static constexpr int kStep = 5;
    // Left edge of the next popup: 210 pixels in from the work area's right, 10 more to the
    // left for every popup already open.
    static int LeftPosition(int workAreaRight, int openPopups)
    {
        return workAreaRight - 210 - 10 * openPopups;
    }

    // Places the popup below the work area, ready to rise.
    void Start(int left, int width, int height, int workAreaBottom);
    // One step of the slide timer.
    SlideStepResult Step(CSlideOnceFlags& once);
    // Turns the popup back down at once.
    void StartFalling() { m_rising = false; }

    bool Rising() const { return m_rising; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    int VisibleHeight() const { return m_bottom - m_top; }

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_height = 0;
    bool m_rising = true;
};
