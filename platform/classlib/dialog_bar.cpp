/*
 * Makes a child window out of a dialog template whatever frame the template was designed with.
 * Create has ChildTemplate copy the resource and rewrite its style, builds the window from that
 * copy, then records its id, size and parent. UpdateData runs DoDataExchange over the controls and
 * reports whether all bindings succeeded.
 */
#include "platform/classlib/dialog_bar.h"

#include "platform/classlib/win_thread.h"

#include <cstring>
#include <vector>

namespace
{
// These bits are cleared before the caller's style is added, so that style alone decides
// visibility: a template marked WS_VISIBLE still starts hidden if the caller leaves the bit out.
constexpr DWORD kFrameStyles =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE | WS_DISABLED;

// The template with its style made a child's; empty when it cannot be loaded.
std::vector<unsigned char> ChildTemplate(UINT templateId, DWORD style)
{
    HINSTANCE instance = CWinApp::GetInstanceHandle();
    HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(templateId),
                                  reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(instance, found) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    const DWORD size = found != nullptr ? ::SizeofResource(instance, found) : 0;
    if (bytes == nullptr || size < sizeof(DLGTEMPLATE))
        return {};
    // Resource memory is read-only, so the style is changed in a copy.
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes),
                                    static_cast<const unsigned char*>(bytes) + size);
    // An extended template starts with version 1 and the signature 0xFFFF; its style is at 12.
    WORD version = 0;
    WORD signature = 0;
    std::memcpy(&version, copy.data(), sizeof version);
    std::memcpy(&signature, copy.data() + 2, sizeof signature);
    // In the extended layout the version (2 bytes), signature (2), help id (4) and extended style
    // (4) come first, 2 + 2 + 4 + 4 = 12; the plain layout begins with the style.
    const size_t styleAt = version == 1 && signature == 0xFFFF ? 12 : 0;
    if (copy.size() < styleAt + sizeof(DWORD))
        return {};
    DWORD templateStyle = 0;
    std::memcpy(&templateStyle, copy.data() + styleAt, sizeof templateStyle);
    templateStyle = (templateStyle & ~kFrameStyles) | WS_CHILD | style;
    std::memcpy(copy.data() + styleAt, &templateStyle, sizeof templateStyle);
    return copy;
}
} // namespace

INT_PTR CALLBACK CDialogBar::StaticDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // The bar's own window procedure handles everything; WM_INITDIALOG leaves the focus alone.
    (void)message;
    return FALSE;
}

bool CDialogBar::Create(CWnd* parent, UINT templateId, DWORD style, UINT id)
{
    if (m_hWnd != nullptr || parent == nullptr)
        return false;
    // Must stay alive until the creation call below returns, since that call reads the template
    // out of this buffer.
    const std::vector<unsigned char> bar = ChildTemplate(templateId, style);
    if (bar.empty())
        return false;
    HWND hwnd = nullptr;
    {
        CCreationScope scope(*this);
        hwnd = ::CreateDialogIndirectParamA(
            CWinApp::GetInstanceHandle(), reinterpret_cast<const DLGTEMPLATE*>(bar.data()),
            parent->GetSafeHwnd(), &CDialogBar::StaticDialogProc, 0);
    }
    AbandonFailedCreation(hwnd);
    if (hwnd == nullptr)
        return false;
    ::SetWindowLongPtrA(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
    // Templates are measured in dialog units, which depend on the font, so the pixel size is taken
    // from the finished window: edges at 100 and 420 give a width of 320.
    const RECT window = GetWindowRect();
    m_templateSize = {window.right - window.left, window.bottom - window.top};
    m_templateId = templateId;
    m_parent = parent;
    return true;
}

BOOL CDialogBar::UpdateData(BOOL)
{
    // The direction argument is ignored. DDX_Control passes over controls bound earlier, so a
    // repeated call only tries those still unbound.
    CDataExchange dx(*this);
    DoDataExchange(dx);
    return dx.Failures() == 0;
}
