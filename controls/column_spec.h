#pragma once
// The column specification of the report list: '|'-separated triples of caption, width in
// pixels and alignment (0 left, 1 right, 2 centred).

#include <string>
#include <vector>

struct ReportColumn
{
    std::string caption;
    int width;
    int alignment;
};

// The columns of the complete triples among the first 1024 fields.
std::vector<ReportColumn> ParseColumnSpec(const std::string& spec);

// The index of the first column whose caption equals name, ignoring case; -1 if none.
int FindColumnInSpec(const std::string& spec, const std::string& name);
