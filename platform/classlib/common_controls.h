/*
 * Thin typed wrappers over the common controls, most of them a single SendMessage with its casts.
 * The window itself holds the items, text and selection, so a call needs a created window, and
 * failure shows only in the returned value, often -1 or FALSE. Strings and structures are passed
 * by pointer for the length of the call.
 */
#pragma once
// The common controls: list view, header, tooltip and rich edit.

#include "platform/classlib/wnd.h"

#include <commctrl.h>
#include <richedit.h>

// Loads the common controls and the rich-edit library once per process.
bool InitCommonControlsOnce();
bool LoadRichEditLibrary();

class CHeaderCtrl : public CWnd
{
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    // The caller sets item.mask to the fields wanted, and pszText with cchTextMax when the text is
    // among them.
    BOOL GetItem(int index, HDITEMA& item) const
    {
        return static_cast<BOOL>(
            SendMessage(HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    }
    // The rectangle is in the header's own client coordinates, not those of the list around it.
    BOOL GetItemRect(int index, RECT& rect) const
    {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index),
                                             reinterpret_cast<LPARAM>(&rect)));
    }
};

class CListCtrl : public CWnd
{
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The header belongs to the list view and is destroyed with it, so the caller must not destroy
    // it. It is null when there is no header.
    HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
    int InsertColumn(int index, const char* caption, int format, int width, int subItem);
    BOOL DeleteColumn(int index)
    {
        return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(index)));
    }
    int GetColumnWidth(int index) const
    {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index)));
    }
    int InsertItem(int index, const char* text, LPARAM data = 0);
    BOOL SetItemText(int index, int subItem, const char* text);
    std::string GetItemText(int index, int subItem) const;
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    LPARAM GetItemData(int index) const;
    BOOL SetItemData(int index, LPARAM data);
    // Returns only the state bits that are also in mask.
    UINT GetItemState(int index, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
    }
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL DeleteItem(int index)
    {
        return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    DWORD GetExtendedStyle() const
    {
        return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    }
    // The zero wParam means no mask, so the whole extended style is replaced. To add one flag,
    // combine it with GetExtendedStyle first.
    void SetExtendedStyle(DWORD style)
    {
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
    }
    // Returns the list previously set for this kind, or null. The control destroys its image lists
    // along with itself unless it has the LVS_SHAREIMAGELISTS style, so that style decides who
    // owns list.
    HIMAGELIST SetImageList(HIMAGELIST list, int kind)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                                        reinterpret_cast<LPARAM>(list)));
    }
};

class CToolTipCtrl : public CWnd
{
public:
    // A tooltip window owned by parent.
    bool Create(CWnd* parent, DWORD style = 0);
    // A tool for a rectangle of window, with its id.
    BOOL AddTool(HWND window, const char* text, const RECT& rect, UINT_PTR id);
    void UpdateTipText(const char* text, HWND window, UINT_PTR id);
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    // Setting a width also lets the tip wrap and honour line breaks in its text; -1 removes the
    // limit.
    void SetMaxTipWidth(int width) { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    // Passes on mouse messages of the tool's window, which the tooltip needs to time its display
    // when it does not subclass that window itself.
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
};

class CRichEditCtrl : public CWnd
{
public:
    // A "RichEdit20A" control; the library is loaded on first use.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Positions count characters from 0; SetSel(0, -1) selects everything.
    void SetSel(LONG start, LONG end);
    // With an empty selection the text is inserted at the caret. Unless canUndo is set, the user
    // can't undo the replacement.
    void ReplaceSel(const char* text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    long GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }
    BOOL SetSelectionCharFormat(CHARFORMAT2A& format);
    // When useSystem is nonzero the control takes the system window colour and ignores colour. The
    // result is the previous background.
    COLORREF SetBackgroundColor(BOOL useSystem, COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, useSystem, colour));
    }
    void LimitText(long count) { SendMessage(EM_EXLIMITTEXT, 0, count); }
    // Replaces the whole mask and returns the old one. A rich edit sends notifications such as
    // EN_CHANGE only when their bit is set here.
    DWORD SetEventMask(DWORD mask)
    {
        return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
    }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // Positive counts scroll down and negative ones up; the zero wParam means no horizontal
    // scroll.
    BOOL LineScroll(int lines) { return static_cast<BOOL>(SendMessage(EM_LINESCROLL, 0, lines)); }
    // The control's OLE interface (IRichEditOle*), with a reference the caller releases.
    IUnknown* GetOleInterface() const;
};
