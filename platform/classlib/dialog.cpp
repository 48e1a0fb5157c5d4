/*
 * Runs dialog templates as windows attached to a CDialog object, with MakeWindow creating the
 * window for both the modal and the modeless path. DoModal disables the owner, pumps messages
 * until EndDialog raises m_endModal, then enables the owner and destroys the window; a modeless
 * EndDialog destroys it at once. WM_INITDIALOG is answered by OnInitDialog, which binds the
 * controls through DoDataExchange.
 */
#include "platform/classlib/dialog.h"

#include "platform/classlib/win_thread.h"

void DDX_Control(CDataExchange& dx, int id, CWnd& control)
{
    // A control that already has a window counts as bound and not as a failure, so the same
    // DoDataExchange can run repeatedly.
    if (control.GetSafeHwnd() != nullptr)
        return;
    if (!control.SubclassDlgItem(static_cast<UINT>(id), &dx.Window()))
        dx.Fail();
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // Everything is handled through the window procedure the dialog is subclassed with.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

HWND CDialog::MakeWindow(HWND owner)
{
    if (m_hWnd != nullptr)
        return nullptr;
    HWND hwnd = nullptr;
    {
        CCreationScope scope(*this);
        hwnd = ::CreateDialogParamA(CWinApp::GetInstanceHandle(), MAKEINTRESOURCEA(m_templateId),
                                    owner, &CDialog::StaticDialogProc, 0);
    }
    AbandonFailedCreation(hwnd);
    return hwnd;
}

bool CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_parent = parent;
    // Makes EndDialog destroy the window directly, as no loop of DoModal is there to do it.
    m_modal = false;
    return MakeWindow(parent != nullptr ? parent->GetSafeHwnd() : nullptr) != nullptr;
}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_parent != nullptr ? m_parent->GetSafeHwnd() : nullptr;
    if (owner == nullptr)
    {
        CWinThread* thread = CWinThread::GetCurrent();
        if (thread != nullptr && thread->m_pMainWnd != nullptr)
            owner = thread->m_pMainWnd->GetSafeHwnd();
    }
    // Remembered so that an owner already disabled beforehand, say by an outer modal dialog, is
    // not enabled when this one ends.
    bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
    m_modal = true;
    // Reset before the window is made: OnInitDialog may already call EndDialog, and a later reset
    // would lose that flag and result. The -1 remains the answer if the loop ends through a quit.
    m_endModal = false;
    m_result = -1;
    HWND hwnd = MakeWindow(owner);
    if (hwnd == nullptr)
    {
        m_modal = false;
        return -1;
    }
    if (ownerWasEnabled)
        ::EnableWindow(owner, FALSE);
    // Skipped, like the loop below, when the dialog was ended during its initialisation.
    if (!m_endModal)
        ::ShowWindow(hwnd, SW_SHOW);

    CWinThread* thread = CWinThread::GetCurrent();
    while (!m_endModal)
    {
        MSG msg;
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
        {
            // Leave the quit for the outer loop.
            ::PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : -1);
            break;
        }
        BOOL taken = thread != nullptr ? thread->PreTranslateMessage(&msg)
                                       : CWnd::WalkPreTranslateTree(hwnd, &msg);
        if (!taken)
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // The owner takes the activation back before the dialog goes.
    if (ownerWasEnabled)
        ::EnableWindow(owner, TRUE);
    // A modal EndDialog leaves the window alive, so it is destroyed here; m_hWnd is null if
    // something else destroyed it meanwhile.
    if (m_hWnd != nullptr)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::DestroyWindow(m_hWnd);
    }
    m_modal = false;
    return m_result;
}

void CDialog::EndDialog(INT_PTR result)
{
    m_result = result;
    if (m_modal)
    {
        m_endModal = true;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wakes the loop
    }
    else if (m_hWnd != nullptr)
    {
        ::DestroyWindow(m_hWnd);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // IsDialogMessageA turns Tab and arrow keys into focus moves and Escape into an IDCANCEL
    // command, which the message map hands to OnCancel.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd != nullptr)
        return ::IsDialogMessageA(m_hWnd, msg);
    return FALSE;
}

BOOL CDialog::OnInitDialog()
{
    CDataExchange dx(*this);
    DoDataExchange(dx);
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_INITDIALOG)
    {
        // The answer of OnInitDialog becomes the message result: TRUE lets Windows set the default
        // focus, FALSE keeps the one an override has set.
        result = OnInitDialog();
        return true;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}
