/*
 * Supplies three lists of keyed rectangles, each call returning a fresh vector that the caller
 * owns. The narrow list begins as a copy of the wide one, then has some rows replaced and one
 * appended, so an edit to a wide row also reaches the narrow list unless that key is overridden
 * there. The four-seat list stands alone and gives the same keys other rectangles, so a key only
 * has meaning together with its list.
 */
#pragma once
// The seat layout templates' placeholders in dialog units, in child order, written down from
// the layout's own table rather than read from the resource scripts.
#include <string_view>
#include <vector>

struct TemplatePlaceholder
{
    // Points at a string literal, so rows can be copied freely and the text outlives the vector.
    const char* key;
    int x, y, w, h;
};

// The rows reach these limits exactly: 357 + 13 = 370 across and 337 + 14 = 351 down.
constexpr int kTemplateUnitsWide = 370;
constexpr int kTemplateUnitsHigh = 351;

inline std::vector<TemplatePlaceholder> WideTemplate()
{
    return {
        {"100", 0, 155, 13, 98},   {"101", 0, 51, 13, 98},    {"102", 134, 0, 98, 14},
        {"103", 357, 51, 13, 98},  {"104", 357, 155, 13, 98}, {"105", 134, 337, 98, 14},
        {"110", 13, 177, 34, 60},  {"111", 13, 63, 34, 60},   {"112", 155, 14, 60, 37},
        {"113", 323, 63, 34, 60},  {"114", 323, 177, 34, 60}, {"115", 135, 282, 100, 55},
        {"120", 53, 183, 269, 47}, {"121", 53, 68, 271, 52},  {"122", 48, 57, 275, 48},
        {"123", 28, 68, 282, 52},  {"124", 28, 184, 282, 52}, {"125", 38, 217, 293, 55},
        {"130", 51, 202, 18, 15},  {"131", 51, 84, 18, 15},   {"132", 176, 51, 18, 15},
        {"133", 302, 84, 18, 15},  {"134", 302, 202, 18, 15}, {"135", 88, 259, 18, 15},
        {"150", 160, 142, 50, 23}, {"141", 61, 32, 49, 31},   {"142", 159, 29, 49, 31},
        {"143", 263, 40, 50, 23},  {"144", 263, 151, 50, 23}, {"145", 160, 182, 50, 23},
    };
}

inline std::vector<TemplatePlaceholder> NarrowTemplate()
{
    std::vector<TemplatePlaceholder> rows = WideTemplate();
    const std::vector<TemplatePlaceholder> changes = {
        {"100", 0, 168, 13, 77},  {"101", 0, 54, 13, 77},    {"102", 140, 0, 90, 14},
        {"103", 357, 54, 13, 77}, {"104", 357, 168, 13, 77}, {"105", 140, 337, 90, 14},
        {"123", 29, 68, 282, 52}, {"124", 29, 184, 282, 47}, {"150", 160, 141, 50, 23},
    };
    for (TemplatePlaceholder& row : rows)
    {
        // A change whose key is missing from the wide list would be dropped silently here.
        for (const TemplatePlaceholder& change : changes)
        {
            // The string_view makes this compare characters; two plain pointers would compare
            // addresses.
            if (std::string_view(row.key) == change.key)
                row = change;
        }
    }
    // The wide list has no such key, so this row must be appended.
    rows.push_back({"140", 61, 151, 50, 23});
    return rows;
}

inline std::vector<TemplatePlaceholder> FourSeatTemplate()
{
    return {
        {"100", 0, 95, 13, 103},    {"101", 134, 0, 103, 14},   {"102", 357, 95, 13, 103},
        {"103", 134, 337, 103, 14}, {"110", 13, 117, 34, 60},   {"111", 155, 14, 60, 37},
        {"112", 323, 117, 34, 60},  {"113", 101, 282, 167, 55}, {"120", 54, 125, 81, 49},
        {"121", 112, 55, 147, 49},  {"122", 231, 127, 87, 49},  {"123", 112, 217, 147, 49},
        {"130", 51, 142, 18, 15},   {"131", 176, 51, 18, 15},   {"132", 303, 142, 18, 15},
        {"133", 88, 259, 18, 15},   {"140", 162, 166, 14, 18},
    };
}
