#pragma once
// Device contexts. Each wrapper knows how its context was acquired, saves the context's state
// when it takes it and restores it (so every object selected meanwhile is deselected) before
// releasing it the way it was acquired. Objects selected into a context must outlive it:
// declare them before the context.

#include <windows.h>

#include <string>

class CDC
{
public:
    // A context owned elsewhere (a DRAWITEMSTRUCT's, a paint message's): state restored only.
    explicit CDC(HDC dc);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC GetSafeHdc() const { return m_dc; }
    operator HDC() const { return m_dc; }

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_dc, object); }
    int SaveDC() { return ::SaveDC(m_dc); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_dc, saved); }

    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_dc, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_dc, colour); }
    int SetBkMode(int mode) { return ::SetBkMode(m_dc, mode); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_dc, x, y, colour); }

    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FillRect(const RECT& rect, HBRUSH brush) { ::FillRect(m_dc, &rect, brush); }
    void FrameRect(const RECT& rect, HBRUSH brush) { ::FrameRect(m_dc, &rect, brush); }
    BOOL MoveTo(int x, int y) { return ::MoveToEx(m_dc, x, y, nullptr); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_dc, x, y); }
    BOOL BitBlt(int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                DWORD rop)
    {
        return ::BitBlt(m_dc, x, y, width, height, source, sourceX, sourceY, rop);
    }
    BOOL TextOut(int x, int y, const std::string& text);
    int DrawText(const std::string& text, RECT& rect, UINT format);
    SIZE GetTextExtent(const std::string& text) const;

protected:
    CDC() = default;
    // Takes the context and saves its state.
    void Take(HDC dc);
    // Restores the state; the derived wrapper then releases the context.
    void Restore();

    HDC m_dc = nullptr;

private:
    int m_saved = 0;
};

// A memory context compatible with another (the screen when null), deleted at the end.
class CMemDC : public CDC
{
public:
    explicit CMemDC(HDC compatibleWith = nullptr);
    ~CMemDC() override;
};

// GetDC / ReleaseDC of a window's client area.
class CClientDC : public CDC
{
public:
    explicit CClientDC(HWND hwnd);
    ~CClientDC() override;

private:
    HWND m_hwnd;
};

// GetWindowDC / ReleaseDC of a whole window.
class CWindowDC : public CDC
{
public:
    explicit CWindowDC(HWND hwnd);
    ~CWindowDC() override;

private:
    HWND m_hwnd;
};

// BeginPaint / EndPaint in a WM_PAINT handler.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(HWND hwnd);
    ~CPaintDC() override;
    const PAINTSTRUCT& Paint() const { return m_paint; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_paint = {};
};
