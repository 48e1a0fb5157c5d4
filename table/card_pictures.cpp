/*
 * Builds the path of the picture archive that lies beside a skin file.
 */
#include "table/card_pictures.h"

std::string PictureArchivePath(const std::string& skinIniPath)
{
    const size_t slash = skinIniPath.rfind('\\');
    // The + 1 keeps the backslash: "skin\a.ini" gives "skin\px.zip".
    std::string folder =
        slash == std::string::npos ? std::string() : skinIniPath.substr(0, slash + 1);
    return folder + cardpic::kPictureArchive;
}
