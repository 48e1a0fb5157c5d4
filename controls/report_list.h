#pragma once
// A report-style list view whose columns are built from one specification text (caption,
// width and alignment triples), with lookups by column caption and by item data.

#include "controls/sort_header.h"

#include <array>
#include <string>

class CReportListCtrl : public CListCtrl
{
public:
    static constexpr int kMaxFixedColumns = 256;

    void SetColumnSpec(const char* spec) { m_columnSpec = spec != nullptr ? spec : ""; }
    // Replaces every column by those of the specification.
    void CreateColumns();
    // The index of the specification's first column of that caption (case ignored); -1.
    int FindColumn(const char* name) const;
    void AddExtendedStyle(DWORD style) { SetExtendedStyle(GetExtendedStyle() | style); }
    // Clears the selected state of every row; the number of rows.
    int DeselectAll();
    // The first row from the top with that item data; -1.
    int FindItemByData(DWORD_PTR data) const;

    // Whether dragging may resize the column; columns outside the flags' range may.
    bool IsFixedWidth(int column) const;

    CSortHeaderCtrl& GetSortHeader() { return m_header; }

protected:
    void PreSubclassWindow() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    int OnCreate(CREATESTRUCT* create);

    std::array<int, kMaxFixedColumns> m_fixedWidth = {};

private:
    CSortHeaderCtrl m_header;
    std::string m_columnSpec;

    DECLARE_MESSAGE_MAP(CReportListCtrl)
};
