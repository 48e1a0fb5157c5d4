/*
 * Turns a static control into a hover link whose state hangs on the mouse capture. The first move
 * inside switches the hover colour on and takes the capture, so moves outside still arrive and
 * switch it off again; losing the capture to another window does the same. CtlColor picks the text
 * colour from that state. Font, cursor and tooltip are set up in PreSubclassWindow, while colours
 * may be set earlier.
 */
#include "controls/link_label.h"

BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

namespace
{
constexpr UINT_PTR kToolId = 1;
}

CLinkLabel::CLinkLabel() : m_hoverColor(::GetSysColor(COLOR_HIGHLIGHT)) {}

CLinkLabel::~CLinkLabel()
{
    m_tooltip.DestroyWindow();
}

void CLinkLabel::SetColors(COLORREF normal, COLORREF visited, COLORREF hover)
{
    m_normalColor = normal;
    m_visitedColor = visited;
    m_hoverColor = hover == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_HIGHLIGHT) : hover;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CLinkLabel::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control sends its parent no click notifications and lets the
    // mouse through to what lies behind.
    ModifyStyle(0, SS_NOTIFY);
    if (m_text.empty())
        m_text = GetWindowText();
    CreateLinkFont();
    if (m_linkCursor == nullptr)
        LoadHandCursor();
    if (m_tooltip.Create(this))
        m_tooltip.AddTool(m_hWnd, m_text.c_str(), GetClientRect(), kToolId);
    CStatic::PreSubclassWindow();
}

void CLinkLabel::LoadHandCursor()
{
    // The system's shared hand cursor: never destroyed.
    m_linkCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
}

void CLinkLabel::CreateLinkFont()
{
    LOGFONTA font = {};
    // A negative height asks for a character height of 12 units rather than a cell height.
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    lstrcpynA(font.lfFaceName, "宋体", LF_FACESIZE);
    if (m_font.CreateFontIndirect(font))
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetHandle()), TRUE);
}

BOOL CLinkLabel::PreTranslateMessage(MSG* msg)
{
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

HBRUSH CLinkLabel::CtlColor(HDC dc, UINT)
{
    COLORREF colour = m_hover ? m_hoverColor : m_visited ? m_visitedColor : m_normalColor;
    ::SetTextColor(dc, colour);
    ::SetBkMode(dc, TRANSPARENT);
    // A stock brush needs no deleting, and with the transparent text mode the label paints no
    // background of its own.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CLinkLabel::RedrawNow()
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLinkLabel::OnMouseMove(UINT, POINT point)
{
    Default();
    if (!m_hover)
    {
        m_hover = 1;
        RedrawNow();
        ::SetCapture(m_hWnd);
        return;
    }
    // With the capture held, the point may lie outside the client area and have negative
    // coordinates. PtInRect counts the right and bottom edges as outside.
    RECT client = GetClientRect();
    if (::PtInRect(&client, point))
        return;
    m_hover = 0; // before the release, whose capture change then finds nothing to undo
    ::ReleaseCapture();
    RedrawNow();
}

LRESULT CLinkLabel::OnSetCursor(WPARAM, LPARAM)
{
    if (m_linkCursor == nullptr)
        return FALSE;
    ::SetCursor(m_linkCursor);
    return TRUE;
}

LRESULT CLinkLabel::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    Default();
    // The capture went elsewhere (a menu, a dialog, another window's SetCapture): the label
    // would no longer see the pointer leave.
    if (m_hover && reinterpret_cast<HWND>(lParam) != m_hWnd)
    {
        m_hover = 0;
        RedrawNow();
    }
    return 0;
}
