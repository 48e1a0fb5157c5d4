/*
 * Wraps list view, tooltip and rich-edit messages in typed calls. Each control must be created
 * through its own Create, which first makes sure that the library registering its window class is
 * loaded. After that the methods hold no state of their own: they fill a structure on the stack,
 * send it to the window and convert the result.
 */
#include "platform/classlib/common_controls.h"

#include <vector>

bool InitCommonControlsOnce()
{
    // A function-local static runs the initialiser once, even with several threads, and keeps the
    // result, so a failure is not retried.
    static const bool done = []
    {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                       ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        return ::InitCommonControlsEx(&init) != FALSE;
    }();
    return done;
}

bool LoadRichEditLibrary()
{
    // The handle is kept for the life of the process, since unloading the library would pull the
    // window code from under live controls. A failed load is remembered as null.
    static const HMODULE library = ::LoadLibraryA("RICHED20.DLL");
    return library != nullptr;
}

bool CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    InitCommonControlsOnce();
    return CWnd::Create(WC_LISTVIEWA, "", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int index, const char* caption, int format, int width, int subItem)
{
    LVCOLUMNA column = {};
    // The control reads just the fields named in the mask; a field set without its flag would be
    // ignored.
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(caption);
    column.iSubItem = subItem;
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(&column)));
}

int CListCtrl::InsertItem(int index, const char* text, LPARAM data)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    item.lParam = data;
    // The result is the index the item really got, which can differ from the requested one in a
    // sorted list, or -1 on failure.
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, const char* text)
{
    LVITEMA item = {};
    // This message takes the row in wParam, so neither iItem nor a mask is needed.
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

std::string CListCtrl::GetItemText(int index, int subItem) const
{
    // Holds up to 1023 characters and the terminator; longer text is cut. The zero fill makes a
    // failed read come back as an empty string.
    std::vector<char> text(1024, '\0');
    LVITEMA item = {};
    item.iSubItem = subItem;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return std::string(text.data());
}

LPARAM CListCtrl::GetItemData(int index) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A failed read gives 0, which a caller can't tell from a stored 0.
    if (!SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}

BOOL CListCtrl::SetItemData(int index, LPARAM data)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = data;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMA item = {};
    item.state = state;
    // Only bits set in the mask change. With state LVIS_SELECTED and mask LVIS_SELECTED |
    // LVIS_FOCUSED, the item is selected and loses the focus mark. An index of -1 applies the
    // change to all items.
    item.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

bool CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    InitCommonControlsOnce();
    RECT none = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    none.right = none.left;
    none.bottom = none.top;
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, none,
                    parent != nullptr ? parent->GetSafeHwnd() : nullptr, 0);
}

BOOL CToolTipCtrl::AddTool(HWND window, const char* text, const RECT& rect, UINT_PTR id)
{
    TTTOOLINFOA tool = {};
    // This size leaves out the structure's last field, because older common-control libraries
    // reject the full size.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = window;
    tool.uId = id;
    tool.rect = rect;
    tool.lpszText = const_cast<char*>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
}

void CToolTipCtrl::UpdateTipText(const char* text, HWND window, UINT_PTR id)
{
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // Window and id together identify the tool, so both must equal the values given to AddTool.
    tool.hwnd = window;
    tool.uId = id;
    tool.lpszText = const_cast<char*>(text);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

bool CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Loading the library registers the rich-edit window class; without it the creation below
    // would fail.
    if (!LoadRichEditLibrary())
        return false;
    return CWnd::Create(RICHEDIT_CLASSA, "", style, rect, parent, id);
}

void CRichEditCtrl::SetSel(LONG start, LONG end)
{
    CHARRANGE range = {start, end};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2A& format)
{
    // The size tells the control which structure version it gets. The caller still has to set
    // dwMask to choose the attributes to apply.
    format.cbSize = sizeof(format);
    return static_cast<BOOL>(
        SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

IUnknown* CRichEditCtrl::GetOleInterface() const
{
    // Stays null when the control supplies no interface, so callers must test the result.
    IUnknown* ole = nullptr;
    SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
    return ole;
}
