/*
 * Keeps the state of an owner-drawn button and turns window messages into changes of it. Setters
 * and handlers change colours, icons, hover, check and default flags, then invalidate the window,
 * and the next paint reads those members. Because the owner-draw style replaces the original
 * button type, the class remembers by itself whether it is a check box or the default button and
 * answers the related messages from those flags. Hover ends through CancelHover, whichever message
 * causes it.
 */
#include "controls/skin_button.h"

#include "controls/colour_math.h"
#include "platform/classlib/win_thread.h"

#include <vector>

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
ON_WM_DRAWITEM_REFLECT()
ON_WM_CTLCOLOR_REFLECT()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_KILLFOCUS, OnKillFocus)
ON_MESSAGE(WM_ACTIVATE, OnActivate)
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_MESSAGE(WM_ENABLE, OnEnable)
END_MESSAGE_MAP()

namespace
{
constexpr UINT_PTR kToolId = 1;
constexpr LONG_PTR kTypeBits = 0x1F;
} // namespace

CSkinButton::CSkinButton()
{
    SetDefaultColors(FALSE);
}

CSkinButton::~CSkinButton()
{
    ClearIcons(nullptr, nullptr);
    m_tooltip.DestroyWindow();
}

// Without a window this does nothing, so the setters also work before the button is created, as
// the constructor relies on.
void CSkinButton::Repaint(BOOL repaint)
{
    if (repaint && m_hWnd != nullptr)
        Invalidate(TRUE);
}

// Icons

bool CSkinButton::ReadIconSize(HICON icon, IconRecord& record)
{
    // GetIconInfo hands over copies of the mask and colour bitmaps, which must be deleted here or
    // each call leaks GDI objects.
    ICONINFO info = {};
    if (!::GetIconInfo(icon, &info))
        return false;
    record.icon = icon;
    // An icon's hotspot is its centre, so doubling it gives the size: 16 becomes 32.
    record.cx = 2 * static_cast<int>(info.xHotspot);
    record.cy = 2 * static_cast<int>(info.yHotspot);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    return true;
}

// Empties both slots and destroys their icons except those named to keep. One handle may sit in
// both slots, so it is released once.
void CSkinButton::ClearIcons(HICON keepFirst, HICON keepSecond)
{
    HICON first = m_icons[0].icon;
    HICON second = m_icons[1].icon;
    auto release = [&](HICON icon)
    {
        if (icon != nullptr && icon != keepFirst && icon != keepSecond)
            ::DestroyIcon(icon);
    };
    release(first);
    if (second != first)
        release(second);
    m_icons = {};
}

// Replaces both icons. The grey marker is not a real handle, so it is turned into null before
// ClearIcons compares handles. A null first icon leaves both slots empty and returns 0.
int CSkinButton::SetIcon(HICON first, HICON second)
{
    // Handles passed in again stay alive: they are the button's once more.
    ClearIcons(first, second == GreyCopyOfFirst() ? nullptr : second);
    int result = 0;
    if (first != nullptr)
    {
        if (!ReadIconSize(first, m_icons[0]))
            result = 1;
        else if (second == GreyCopyOfFirst())
        {
            // Failing to make the grey copy is not an error: the second slot stays empty and
            // drawing falls back to the first icon.
            HICON grey = MakeGreyIcon(first);
            if (grey != nullptr && !ReadIconSize(grey, m_icons[1]))
                ::DestroyIcon(grey);
        }
        else if (second != nullptr && !ReadIconSize(second, m_icons[1]))
            result = 1;
        if (result != 0)
            ClearIcons(nullptr, nullptr);
    }
    Repaint(TRUE);
    return result;
}

// Reads the colour bitmap as 32-bit pixels, greys them, writes them to a new bitmap of the
// original depth and joins that with the original mask. Returns null when a step fails; the caller
// owns the icon it gets.
HICON CSkinButton::MakeGreyIcon(HICON icon)
{
    ICONINFO info = {};
    if (!::GetIconInfo(icon, &info))
        return nullptr;
    HICON grey = nullptr;
    BITMAP colour = {};
    if (info.hbmColor != nullptr && ::GetObjectA(info.hbmColor, sizeof(colour), &colour) != 0)
    {
        const int width = colour.bmWidth;
        const int height = colour.bmHeight;
        BITMAPINFO format = {};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = width;
        // Top-down 32-bit rows need no padding, so width × height DWORDs hold the image exactly.
        format.bmiHeader.biHeight = -height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        HDC screen = ::GetDC(nullptr);
        bool read = ::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(height), pixels.data(),
                                &format, DIB_RGB_COLORS) == height;
        HBITMAP bitmap =
            read ? ::CreateBitmap(width, height, colour.bmPlanes, colour.bmBitsPixel, nullptr)
                 : nullptr;
        if (bitmap != nullptr)
        {
            for (DWORD& p : pixels)
            {
                int red = static_cast<int>((p >> 16) & 0xFF);
                int green = static_cast<int>((p >> 8) & 0xFF);
                int blue = static_cast<int>(p & 0xFF);
                DWORD alpha = p & 0xFF000000u;
                // Black pixels stay exactly as read, alpha included.
                if (red == 0 && green == 0 && blue == 0)
                    continue;
                DWORD g = static_cast<DWORD>(GreyValue(red, green, blue));
                // The same grey goes into all three channels beside the old alpha: grey 0x80 with
                // alpha 0xFF gives 0xFF808080.
                p = alpha | (g << 16) | (g << 8) | g;
            }
            if (::SetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &format,
                            DIB_RGB_COLORS) == height)
            {
                // CreateIconIndirect copies both bitmaps, so the ones used here can be deleted
                // afterwards.
                ICONINFO made = {TRUE, 0, 0, info.hbmMask, bitmap};
                grey = ::CreateIconIndirect(&made);
            }
            ::DeleteObject(bitmap);
        }
        ::ReleaseDC(nullptr, screen);
    }
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    return grey;
}

int CSkinButton::SetIconById(UINT firstId, UINT secondId)
{
    HINSTANCE instance = CWinApp::GetInstanceHandle();
    auto load = [instance](UINT id)
    {
        // Size 0 by 0 without LR_DEFAULTSIZE loads the icon at its own size. The icon is not
        // shared, so ClearIcons may destroy it.
        return static_cast<HICON>(
            ::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    };
    HICON first = load(firstId);
    HICON second = nullptr;
    if (secondId == static_cast<UINT>(-2))
        second = GreyCopyOfFirst();
    else if (secondId != 0)
        second = load(secondId);
    return SetIcon(first, second);
}

// Setters

int CSkinButton::SetFlat(BOOL flat, BOOL repaint)
{
    m_flat = flat ? 1 : 0;
    Repaint(repaint);
    return 0;
}

// Sets how far icon and caption move while the button is down. An unknown style returns before
// anything changes.
int CSkinButton::SetPressedStyle(BYTE style, BOOL repaint)
{
    if (style == 0)
    {
        m_pressedX = 1;
        m_pressedY = 1;
    }
    else if (style == 1)
    {
        m_pressedX = 0;
        m_pressedY = 2;
    }
    else
    {
        return 6;
    }
    Repaint(repaint);
    return 0;
}

int CSkinButton::SetColor(BYTE index, COLORREF colour, BOOL repaint)
{
    if (index >= kColorCount)
        return 3;
    m_colors[index] = colour;
    Repaint(repaint);
    return 0;
}

int CSkinButton::ShiftColor(BYTE index, short offset, BOOL repaint)
{
    if (index >= kColorCount)
        return 3;
    if (offset < -255 || offset > 255)
        return 5;
    m_colors[index] = ShiftColorBy(m_colors[index], offset);
    Repaint(repaint);
    return 0;
}

int CSkinButton::SetDefaultColors(BOOL repaint)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    // The order follows the colour indices: background and text for hovered, normal and focused.
    m_colors = {face, text, face, text, face, text};
    Repaint(repaint);
    return 0;
}

// Safe to call repeatedly: it does nothing before the window exists or once the tooltip does. The
// tooltip starts inactive until SetTooltipText decides.
void CSkinButton::CreateTooltipIfNeeded()
{
    if (m_tooltip.GetSafeHwnd() != nullptr || m_hWnd == nullptr)
        return;
    if (m_tooltip.Create(this))
    {
        m_tooltip.Activate(FALSE);
        // A maximum width also lets the tooltip break long text into several lines.
        m_tooltip.SetMaxTipWidth(400);
    }
}

void CSkinButton::SetTooltipText(const char* text, BOOL activate)
{
    if (text == nullptr)
        return;
    CreateTooltipIfNeeded();
    if (m_tooltip.GetSafeHwnd() == nullptr)
        return;
    // The button has a single tool. The first call registers it, and later ones only replace its
    // text.
    if (m_tooltip.GetToolCount() == 0)
        m_tooltip.AddTool(m_hWnd, text, GetClientRect(), kToolId);
    m_tooltip.UpdateTipText(text, m_hWnd, kToolId);
    m_tooltip.Activate(activate);
}

// Messages

void CSkinButton::PreSubclassWindow()
{
    // The type must be read before BS_OWNERDRAW overwrites it below. The check box test looks at a
    // bit, so BS_AUTOCHECKBOX (3) matches as well as BS_CHECKBOX (2).
    LONG_PTR style = GetStyle();
    LONG_PTR type = style & BS_TYPEMASK;
    if (type & BS_CHECKBOX)
        m_checkBox = 1;
    if (type == BS_DEFPUSHBUTTON)
        m_default = 1;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (style & ~kTypeBits) | BS_OWNERDRAW);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

BOOL CSkinButton::PreTranslateMessage(MSG* msg)
{
    // The tooltip does not see the button's mouse messages by itself, so they are relayed from
    // here.
    CreateTooltipIfNeeded();
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.RelayEvent(msg);
    if (msg->message == WM_LBUTTONDBLCLK)
        msg->message = WM_LBUTTONDOWN; // fast clicks are all clicks
    return CButton::PreTranslateMessage(msg);
}

// Dialogs send this message to move the default button. The flag records the request, while the
// style passed on stays owner-drawn: clearing bit 4 and adding 0x0B gives the low four bits 0x0B
// for any incoming type, so 1 becomes 0x0B.
LRESULT CSkinButton::OnSetStyle(WPARAM style, LPARAM redraw)
{
    UINT type = static_cast<UINT>(style) & BS_TYPEMASK;
    if (type == BS_DEFPUSHBUTTON)
        m_default = 1;
    else if (type == BS_PUSHBUTTON)
        m_default = 0;
    return DefWindowProc(BM_SETSTYLE, (style & ~static_cast<WPARAM>(0x14)) | BS_OWNERDRAW, redraw);
}

// Tells the dialog whether this is the default button, from m_default, since the owner-draw type
// no longer shows it.
LRESULT CSkinButton::OnGetDlgCode(WPARAM, LPARAM)
{
    LRESULT code = Default();
    code &= ~static_cast<LRESULT>(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    return code | (m_default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT CSkinButton::OnSetCheck(WPARAM check, LPARAM)
{
    // Only two states are kept, so indeterminate is stored as checked and OnGetCheck reports 1 for
    // it.
    m_checkState = check == BST_CHECKED || check == BST_INDETERMINATE ? 1 : 0;
    Invalidate(TRUE);
    return 0;
}

LRESULT CSkinButton::OnGetCheck(WPARAM, LPARAM)
{
    return m_checkState;
}

HBRUSH CSkinButton::CtlColor(HDC, UINT)
{
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

LRESULT CSkinButton::OnSysColorChange(WPARAM, LPARAM)
{
    Default();
    SetDefaultColors(TRUE); // colours set by the owner are lost
    return 0;
}

void CSkinButton::OnMouseMove(UINT flags, POINT point)
{
    Default();
    // A drag that began elsewhere does not light the button, and only the flat look tracks
    // hovering.
    if (((flags & MK_LBUTTON) && !m_hover) || !m_flat)
        return;
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // While the button has the mouse capture it also gets moves from outside, so the window under
    // the pointer decides.
    if (::WindowFromPoint(screen) == m_hWnd)
    {
        if (!m_hover)
        {
            m_hover = 1;
            Invalidate(TRUE);
            // A leave request is used up once its message arrives, so each new hover asks again.
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&track);
        }
    }
    else
    {
        CancelHover();
    }
}

void CSkinButton::CancelHover()
{
    if (m_flat && m_hover)
    {
        m_hover = 0;
        Invalidate(TRUE);
    }
}

LRESULT CSkinButton::OnMouseLeave(WPARAM, LPARAM)
{
    CancelHover();
    return Default();
}

LRESULT CSkinButton::OnKillFocus(WPARAM, LPARAM)
{
    LRESULT result = Default();
    // Disabling takes the focus away before WM_ENABLE arrives.
    if (!::IsWindowEnabled(m_hWnd))
        m_focusLostToDisabling = 1;
    // Runs after the enabled check above, whose flag OnEnable uses to learn that the focus was
    // here.
    CancelHover();
    return result;
}

LRESULT CSkinButton::OnActivate(WPARAM state, LPARAM)
{
    LRESULT result = Default();
    if (LOWORD(state) == WA_INACTIVE)
        CancelHover();
    return result;
}

LRESULT CSkinButton::OnCancelMode(WPARAM, LPARAM)
{
    LRESULT result = Default();
    CancelHover();
    return result;
}

LRESULT CSkinButton::OnEnable(WPARAM enabled, LPARAM)
{
    LRESULT result = Default();
    // Only disabling needs more work: the hover goes, and so does the focus.
    if (enabled)
        return result;
    CancelHover();
    // Only a button that had the focus hands it on.
    const bool hadFocus = m_focusLostToDisabling || ::GetFocus() == m_hWnd;
    m_focusLostToDisabling = 0;
    HWND parent = ::GetParent(m_hWnd);
    if (parent != nullptr && hadFocus)
    {
        // The search can come back to this button when no other control takes a tab stop; the
        // parent gets the focus then.
        HWND next = ::GetNextDlgTabItem(parent, m_hWnd, FALSE);
        ::SetFocus(next != nullptr && next != m_hWnd ? next : parent);
    }
    return result;
}

// An owner-drawn button does not toggle itself, so a check box flips its state here.
BOOL CSkinButton::OnClicked()
{
    SetFocus();
    if (m_checkBox)
    {
        m_checkState = m_checkState ? 0 : 1;
        Invalidate(TRUE);
    }
    return FALSE; // the parent has the notification too
}
