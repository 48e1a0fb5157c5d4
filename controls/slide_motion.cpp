/*
 * Moves a popup's top edge between the bottom of the work area and its full height. Start makes
 * the rectangle zero pixels tall, Step then raises or lowers the top, and StartFalling reverses it
 * from wherever it stands. Step clears a once flag as it reports that hook.
 */
#include "controls/slide_motion.h"

void CSlideMotion::Start(int left, int width, int height, int workAreaBottom)
{
    m_left = left;
    m_right = left + width;
    m_top = workAreaBottom;
    m_bottom = workAreaBottom;
    m_height = height;
    m_rising = true;
}

SlideStepResult CSlideMotion::Step(CSlideOnceFlags& once)
{
    SlideStepResult result;
    const unsigned height = static_cast<unsigned>(m_height > 0 ? m_height : 0);
    if (m_rising)
    {
        m_top -= kStep;
        const int shown = m_bottom - m_height;
        if (m_top <= shown)
        {
            // Never taller than the popup, whatever the height.
            m_top = shown;
            result.move = true;
            result.fullyShown = true;
            return result;
        }
        // Height 120 has 60 pixels visible at step 12 and is full at step 24.
        if (static_cast<unsigned>(VisibleHeight()) >= height / 2 && once.halfShown)
        {
            once.halfShown = false;
            result.halfShown = true;
        }
        result.move = true;
        return result;
    }
    m_top += kStep;
    if (m_top >= m_bottom)
    {
        m_top = m_bottom;
        result.destroy = true;
        return result;
    }
    const unsigned visible = static_cast<unsigned>(VisibleHeight());
    // Falling from 120, this first holds at step 8, with 80 pixels left.
    if (visible <= height * 2 / 3 && once.twoThirdsHidden)
    {
        once.twoThirdsHidden = false;
        result.twoThirdsHidden = true;
    }
    if (visible <= height / 2 && once.halfHidden)
    {
        once.halfHidden = false;
        result.halfHidden = true;
    }
    result.move = true;
    return result;
}
