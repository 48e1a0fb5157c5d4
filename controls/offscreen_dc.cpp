/*
 * Picks in the constructor between a memory bitmap and the target itself, and in the destructor
 * copies the bitmap back if one was used.
 */
#include "controls/offscreen_dc.h"

COffscreenDC::COffscreenDC(HDC target, const RECT& rect) : m_target(target), m_rect(rect)
{
    m_memory = ::GetDeviceCaps(target, TECHNOLOGY) != DT_RASPRINTER;
    if (!m_memory)
    {
        Take(target);
        return;
    }
    HDC memory = ::CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
    // The previous bitmap is kept because ours must be selected out again before it can be
    // deleted.
    m_previousBitmap = ::SelectObject(memory, m_bitmap);
    ::SetWindowOrgEx(memory, rect.left, rect.top, nullptr);
    Take(memory);
}

COffscreenDC::~COffscreenDC()
{
    Restore();
    if (m_memory)
    {
        ::BitBlt(m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                 m_rect.bottom - m_rect.top, m_dc, m_rect.left, m_rect.top, SRCCOPY);
        ::SelectObject(m_dc, m_previousBitmap);
        ::DeleteDC(m_dc);
    }
    m_dc = nullptr;
}
