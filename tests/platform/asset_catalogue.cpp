/*
 * Turns the lines of a catalogue into items, one for each resource, and picks items by place and
 * kind. A line has five fields separated by blanks: place, kind, key, size and edition. Both
 * functions keep the order of the file.
 */
#include "tests/platform/asset_catalogue.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}
} // namespace

std::vector<CatalogueItem> ReadCatalogue(const std::string& path, const std::string& edition)
{
    std::vector<CatalogueItem> items;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream fields(line);
        std::string place, kind, key, size, itemEdition;
        // Blank lines and those with fewer than five fields are dropped here along with comments.
        if (!(fields >> place >> kind >> key >> size >> itemEdition) || place[0] == '#')
            continue;
        if (itemEdition != "both" && itemEdition != edition)
            continue;
        CatalogueItem item{place, kind, key, 0, 0};
        if (size != "-")
        {
            // The first character is skipped. "32x16" after it gives width 32 and height 16; a
            // lone "48" has no 'x', and both calls then read the whole text, making a square.
            std::string dims = size.substr(1);
            size_t x = dims.find('x');
            item.width = std::atoi(dims.substr(0, x).c_str());
            item.height = std::atoi(dims.substr(x + 1).c_str());
        }
        size_t dash = key.find('-');
        std::string first = key.substr(0, dash);
        std::string last = dash == std::string::npos ? first : key.substr(dash + 1);
        // "160-162" becomes three items, both ends included; a name with a dash in it stays one
        // item.
        if (dash != std::string::npos && IsNumber(first) && IsNumber(last))
        {
            for (int k = std::atoi(first.c_str()); k <= std::atoi(last.c_str()); ++k)
            {
                item.key = std::to_string(k);
                items.push_back(item);
            }
        }
        else
        {
            items.push_back(item);
        }
    }
    return items;
}

std::vector<CatalogueItem> ItemsOf(const std::vector<CatalogueItem>& items,
                                   const std::string& place, const std::string& kind)
{
    std::vector<CatalogueItem> out;
    for (const CatalogueItem& item : items)
    {
        if (item.place == place && item.kind == kind)
            out.push_back(item);
    }
    return out;
}
