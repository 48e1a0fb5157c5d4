/*
 * Acquires device contexts and gives them back in the state they came in. Each constructor hands
 * its context to Take, which saves the state, and each derived destructor calls Restore before
 * releasing, deleting or ending the context in the matching way.
 */
#include "platform/classlib/dc.h"

CDC::CDC(HDC dc)
{
    Take(dc);
}

CDC::~CDC()
{
    Restore();
}

void CDC::Take(HDC dc)
{
    m_dc = dc;
    // Zero marks that nothing was saved, and Restore then leaves the context alone.
    m_saved = dc != nullptr ? ::SaveDC(dc) : 0;
}

void CDC::Restore()
{
    if (m_dc != nullptr && m_saved != 0)
        ::RestoreDC(m_dc, m_saved);
    // The base destructor calls Restore again after a derived one; the zero makes that second call
    // do nothing.
    m_saved = 0;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    // An opaque text call with no characters just fills the rectangle with the background colour,
    // so no brush is needed.
    COLORREF old = ::SetBkColor(m_dc, colour);
    ::ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_dc, old);
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    return ::TextOutA(m_dc, x, y, text.data(), static_cast<int>(text.size()));
}

int CDC::DrawText(const std::string& text, RECT& rect, UINT format)
{
    return ::DrawTextA(m_dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

SIZE CDC::GetTextExtent(const std::string& text) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

CMemDC::CMemDC(HDC compatibleWith)
{
    Take(::CreateCompatibleDC(compatibleWith));
}

CMemDC::~CMemDC()
{
    // Must come before DeleteDC, so that selected objects are released from the context and can be
    // deleted.
    Restore();
    if (m_dc != nullptr)
        ::DeleteDC(m_dc);
    m_dc = nullptr;
}

CClientDC::CClientDC(HWND hwnd) : m_hwnd(hwnd)
{
    Take(::GetDC(hwnd));
}

CClientDC::~CClientDC()
{
    Restore();
    if (m_dc != nullptr)
        ::ReleaseDC(m_hwnd, m_dc);
    m_dc = nullptr;
}

CWindowDC::CWindowDC(HWND hwnd) : m_hwnd(hwnd)
{
    Take(::GetWindowDC(hwnd));
}

CWindowDC::~CWindowDC()
{
    Restore();
    if (m_dc != nullptr)
        ::ReleaseDC(m_hwnd, m_dc);
    m_dc = nullptr;
}

CPaintDC::CPaintDC(HWND hwnd) : m_hwnd(hwnd)
{
    Take(::BeginPaint(hwnd, &m_paint));
}

CPaintDC::~CPaintDC()
{
    // The state has to be restored while the context is still valid, as EndPaint gives it up.
    Restore();
    ::EndPaint(m_hwnd, &m_paint);
    m_dc = nullptr;
}
