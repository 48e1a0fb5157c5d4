#pragma once
// A dialog bar: a child window made from a dialog template, for a frame to place along one of
// its edges. The template's own frame styles are replaced by WS_CHILD and the given style.

#include "platform/classlib/dialog.h"

class CDialogBar : public CDialog
{
public:
    CDialogBar() = default;

    // style: WS_VISIBLE and the like; id: the bar's child id in the parent.
    bool Create(CWnd* parent, UINT templateId, DWORD style, UINT id);

    // FALSE: from the members to the controls; TRUE: back. Runs DoDataExchange.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The template's size in pixels, as the bar was made.
    SIZE GetTemplateSize() const { return m_templateSize; }

protected:
    // A bar does not end like a dialog: the Enter and Escape keys do nothing.
    void OnOK() override {}
    void OnCancel() override {}

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND, UINT message, WPARAM, LPARAM);

    SIZE m_templateSize = {0, 0};
};
