#pragma once
// A view made from a dialog template (a child template: WS_CHILD, no caption), its controls
// bound to member objects by id (DoDataExchange) as soon as the window exists.

#include "platform/classlib/dialog.h"
#include "platform/classlib/view.h"

class CFormView : public CView
{
    DECLARE_DYNAMIC(CFormView)

public:
    explicit CFormView(UINT templateId) : m_nIDTemplate(templateId) {}

    bool Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, CCreateContext* context) override;
    // Binds controls not yet bound (DDX_Control binds each once).
    BOOL UpdateData(BOOL save = TRUE);
    void OnInitialUpdate() override;

    // Tab and arrow keys move between the form's controls.
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT GetTemplateId() const { return m_nIDTemplate; }

protected:
    virtual void DoDataExchange(CDataExchange&) {}
    void OnDraw(CDC&) override {}

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND, UINT message, WPARAM, LPARAM);

    UINT m_nIDTemplate;
};
