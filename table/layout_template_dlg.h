#pragma once
// The hidden seat layout template: a dialog whose placeholder buttons, captioned with their
// keys, say where the table draws each seat's parts. Created once, never shown; relayout moves
// the anchored placeholders to fit the table view's client area.
#include "platform/classlib/dialog.h"
#include "table/seat_layout.h"

#include <windows.h>

#include <vector>

class CLayoutTemplateDlg : public CDialog
{
public:
    CLayoutTemplateDlg();
    ~CLayoutTemplateDlg() override;

    // Modeless and hidden, from the template for the screen's width (LayoutTemplateId).
    bool CreateForScreen(CWnd* parent);

    // The placeholder of the key; null for the empty key and a key without placeholder.
    HWND FindControl(const char* key) const;
    // The placeholder's current rectangle in the dialog's client coordinates (the table view's
    // after Relayout); rect is left as it is for a key without placeholder.
    void GetControlRect(const char* key, RECT& rect) const;
    // The stored home rectangle; rect is left as it is for a key without placeholder.
    void GetHomeRect(const char* key, RECT& rect) const;
    // The placeholder's current rectangle becomes its home rectangle.
    void RecaptureRect(const char* key);

    // One anchoring flag of the key's placeholder; keys without placeholder are ignored.
    void SetScaleY(const char* key, bool flag);
    void SetAlignRight(const char* key, bool flag);
    void SetAlignBottom(const char* key, bool flag);
    void SetCentreX(const char* key, bool flag);
    void SetCentreY(const char* key, bool flag);

    // Moves every anchored placeholder for the new client rectangle, keeping its size.
    void Relayout(const RECT& client);

    // The dialog's size when it was created.
    int GetTemplateWidth() const { return m_layout.GetTemplateWidth(); }
    int GetTemplateHeight() const { return m_layout.GetTemplateHeight(); }
    const CSeatLayout& GetLayout() const { return m_layout; }

protected:
    BOOL OnInitDialog() override;
    // Never shown: Enter and Escape do not end it.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // The placeholder's window rectangle in the dialog's client coordinates.
    bool CurrentRect(HWND control, RECT& rect) const;

    CSeatLayout m_layout;
    std::vector<HWND> m_controls; // by the layout's index
};
