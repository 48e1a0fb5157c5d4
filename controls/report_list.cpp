/*
 * Fills a report list view's columns from one specification text and finds columns by caption and
 * rows by item data. The list's header is subclassed along with it, and its tracking notifications
 * arrive in OnNotify, where columns flagged as fixed are kept from being dragged.
 */
#include "controls/report_list.h"

#include "controls/column_spec.h"

BEGIN_MESSAGE_MAP(CReportListCtrl, CListCtrl)
ON_WM_CREATE()
END_MESSAGE_MAP()

void CReportListCtrl::CreateColumns()
{
    HWND header = GetHeaderCtrl();
    int existing =
        header != nullptr ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    // Deleting column 0 shifts the rest down, so the same index serves until none is left.
    for (int i = 0; i < existing; ++i)
        DeleteColumn(0);
    const std::vector<ReportColumn> columns = ParseColumnSpec(m_columnSpec);
    for (size_t i = 0; i < columns.size(); ++i)
        InsertColumn(static_cast<int>(i), columns[i].caption.c_str(), columns[i].alignment,
                     columns[i].width, static_cast<int>(i));
}

// Searches the specification, not the live control, so the index fits the list only after
// CreateColumns has run with the same text.
int CReportListCtrl::FindColumn(const char* name) const
{
    return name != nullptr ? FindColumnInSpec(m_columnSpec, name) : -1;
}

int CReportListCtrl::DeselectAll()
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        SetItemState(i, 0, LVIS_SELECTED);
    return count;
}

int CReportListCtrl::FindItemByData(DWORD_PTR data) const
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
    {
        if (static_cast<DWORD_PTR>(GetItemData(i)) == data)
            return i;
    }
    return -1;
}

bool CReportListCtrl::IsFixedWidth(int column) const
{
    return column >= 0 && column < kMaxFixedColumns &&
           m_fixedWidth[static_cast<size_t>(column)] == 1;
}

void CReportListCtrl::PreSubclassWindow()
{
    m_header.SubclassWindow(::GetDlgItem(m_hWnd, 0));
    CListCtrl::PreSubclassWindow();
}

int CReportListCtrl::OnCreate(CREATESTRUCT*)
{
    return Default() == -1 ? -1 : 0;
}

bool CReportListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // The header may send the ANSI or the Unicode code; iItem lies at the same place in both
    // structures. A result of TRUE refuses the drag.
    if (header != nullptr && (header->code == HDN_BEGINTRACKA || header->code == HDN_BEGINTRACKW))
    {
        const NMHEADERA* track = reinterpret_cast<const NMHEADERA*>(lParam);
        if (IsFixedWidth(track->iItem))
        {
            result = TRUE;
            return true;
        }
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}
