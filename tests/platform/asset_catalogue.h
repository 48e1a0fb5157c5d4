#pragma once
// The resource catalogue (resources/catalogue.txt) as the asset tests read it.

#include <string>
#include <vector>

struct CatalogueItem
{
    std::string place; // program, cardres, skin, zip, face, portrait
    std::string kind;  // bitmap, icon, sound
    std::string key;   // one number or name; ranges are expanded
    int width = 0;
    int height = 0;
};

// Every item of the catalogue for the edition ("vomb" or "tazu"); empty when the file cannot
// be read.
std::vector<CatalogueItem> ReadCatalogue(const std::string& path, const std::string& edition);

// The items of one place and kind.
std::vector<CatalogueItem> ItemsOf(const std::vector<CatalogueItem>& items,
                                   const std::string& place, const std::string& kind);
