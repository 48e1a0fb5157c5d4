#pragma once
// Dialogs from resource templates, modal (with a message loop of their own that keeps the
// pre-translation walk) and modeless, with template controls bound to member objects by id.

#include "platform/classlib/wnd.h"

class CDialog;

// Binding of template controls to objects while the dialog initialises.
class CDataExchange
{
public:
    // The dialog or form whose template controls are bound.
    explicit CDataExchange(CWnd& window) : m_window(window) {}
    CWnd& Window() const { return m_window; }
    // Controls that could not be bound (missing id, already bound).
    int Failures() const { return m_failures; }
    void Fail() { ++m_failures; }

private:
    CWnd& m_window;
    int m_failures = 0;
};

// Subclasses the template control of that id with the object, once.
void DDX_Control(CDataExchange& dx, int id, CWnd& control);

class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modal: runs until EndDialog; returns its result, or -1 when the dialog cannot be made.
    INT_PTR DoModal();
    // Modeless.
    bool Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(INT_PTR result);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange&) {}
    virtual void OnOK();
    virtual void OnCancel();

    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    UINT m_templateId;
    CWnd* m_parent;

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND, UINT message, WPARAM, LPARAM);
    HWND MakeWindow(HWND owner);

    bool m_modal = false;
    DECLARE_MESSAGE_MAP(CDialog)
    bool m_endModal = false;
    INT_PTR m_result = 0;
};
