/*
 * Creates a view's window from a dialog template and binds its controls to members. Create makes
 * and places the window, attaches the document and runs UpdateData, which OnInitialUpdate repeats
 * before the base class's first update. Keys are offered to the frame's accelerators before the
 * dialog navigation.
 */
#include "platform/classlib/form_view.h"

#include "platform/classlib/frame_wnd.h"
#include "platform/classlib/win_thread.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

INT_PTR CALLBACK CFormView::StaticDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // Everything is handled through the window procedure the form is subclassed with.
    return FALSE;
}

bool CFormView::Create(const char*, const char*, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, CCreateContext* context)
{
    if (m_hWnd != nullptr || parent == nullptr)
        return false;
    // Set only for the duration of the creation call, since the context belongs to the caller and
    // may be gone afterwards.
    m_pCreatingContext = context;
    m_bCreating = true;
    HWND hwnd = nullptr;
    {
        CCreationScope scope(*this);
        hwnd = ::CreateDialogParamA(CWinApp::GetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate),
                                    parent->GetSafeHwnd(), &CFormView::StaticDialogProc, 0);
    }
    m_bCreating = false;
    m_pCreatingContext = nullptr;
    AbandonFailedCreation(hwnd);
    if (hwnd == nullptr)
        return false;
    ::SetWindowLongPtrA(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
    ::SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The creation call above passes 0 rather than the context, so the document is attached
    // explicitly.
    AttachToDocument(context);
    UpdateData(FALSE);
    if ((style & WS_VISIBLE) != 0)
        ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return true;
}

BOOL CFormView::UpdateData(BOOL)
{
    // The argument is ignored, and controls already bound are passed over.
    CDataExchange dx(*this);
    DoDataExchange(dx);
    return dx.Failures() == 0 ? TRUE : FALSE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg)
{
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || m_hWnd == nullptr)
        return FALSE;
    // The dialog keys would take the frame's accelerators: the frame goes first.
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->PreTranslateMessage(msg))
        return TRUE;
    // Keys aimed at windows outside the form, such as those in a control bar, are not used for its
    // navigation.
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, msg);
}
