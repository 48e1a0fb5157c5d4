/*
 * Splits a column specification into fields and groups them in threes; FindColumnInSpec parses the
 * text anew on each call.
 */
#include "controls/column_spec.h"

#include "core/text_utils.h"

#include <cstdlib>

namespace
{
constexpr int kMaxFields = 1024;
} // namespace

std::vector<ReportColumn> ParseColumnSpec(const std::string& spec)
{
    // The splitter takes a writable, terminated buffer, so it works on a copy and spec stays
    // intact.
    std::vector<char> text(spec.begin(), spec.end());
    text.push_back('\0');
    std::vector<char*> fields(kMaxFields, nullptr);
    int count = SplitString(text.data(), fields.data(), kMaxFields, nullptr);
    std::vector<ReportColumn> columns;
    // Requiring i + 2 below count drops an incomplete triple: 7 fields give two columns.
    for (int i = 0; i + 2 < count; i += 3)
        columns.push_back(ReportColumn{fields[static_cast<size_t>(i)],
                                       std::atoi(fields[static_cast<size_t>(i) + 1]),
                                       std::atoi(fields[static_cast<size_t>(i) + 2])});
    return columns;
}

int FindColumnInSpec(const std::string& spec, const std::string& name)
{
    std::vector<ReportColumn> columns = ParseColumnSpec(spec);
    for (size_t i = 0; i < columns.size(); ++i)
    {
        if (EqualIgnoringAsciiCase(columns[i].caption, name))
            return static_cast<int>(i);
    }
    return -1;
}
