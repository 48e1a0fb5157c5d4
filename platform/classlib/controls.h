/*
 * Typed wrappers that turn calls into the messages of the standard controls. State lives in the
 * window, so a control must be created before use, and errors come back as the message's own
 * result, such as CB_ERR (-1) from a combo box.
 */
#pragma once
// The standard controls: button, static, edit and combo box.

#include "platform/classlib/wnd.h"

class CButton : public CWnd
{
public:
    bool Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // A mix of bits for check, pushed and focus state; test it with masks such as BST_PUSHED
    // rather than comparing it whole.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE)
    {
        SendMessage(BM_SETSTYLE, style, MAKELPARAM(redraw, 0));
    }
    // Returns the icon shown before, or null. The button does not destroy icons, so the caller
    // keeps ownership of both.
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(
            SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
};

class CStatic : public CWnd
{
public:
    bool Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Works on a control with the SS_ICON style and returns the previous icon, which stays the
    // caller's to free.
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    }
    // Needs the SS_BITMAP style. The bitmap must live as long as the control shows it; the
    // previous one is returned.
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(
            SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
};

class CEdit : public CWnd
{
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // SetSel(0, -1) selects all the text, and a start of -1 removes the selection.
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, start, end); }
    void ReplaceSel(const char* text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    // Limits what the user can type or paste; text set by the program may be longer.
    void LimitText(int count) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count)); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    void SetReadOnly(BOOL readOnly = TRUE) { SendMessage(EM_SETREADONLY, readOnly); }
};

class CComboBox : public CWnd
{
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns the new entry's index. With CBS_SORT that is its sorted place, so use the result for
    // SetItemData instead of assuming the end.
    int AddString(const char* text)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // An index of -1 appends. Unlike AddString, this never sorts the list.
    int InsertString(int index, const char* text)
    {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(text)));
    }
    // Returns the number of entries left; later entries move down by one index.
    int DeleteString(int index)
    {
        return static_cast<int>(SendMessage(CB_DELETESTRING, static_cast<WPARAM>(index)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // An index of -1 clears the selection and also returns CB_ERR, so that result is no failure in
    // this case.
    int SetCurSel(int index)
    {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    std::string GetLBText(int index) const;
    // An error comes back as CB_ERR converted to DWORD_PTR, which looks the same as a stored value
    // of all one bits.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(
            SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
};
