/*
 * Fills the surfaces in name order and lets the first exception end the loop.
 */
#include "table/skin_pictures.h"

#include "controls/image_exceptions.h"
#include "controls/resource_source.h"

int LoadSkinPictures(const std::string& skinIniPath,
                     CRgb565Surface (&surfaces)[cardpic::kSkinPictureCount])
{
    const std::string archive = PictureArchivePath(skinIniPath);
    CResourceSource source;
    source.SetArchive(archive.c_str(), "");
    int loaded = 0;
    try
    {
        // The count rises only after LoadBmp returns: a failure at index 2 returns 2, with
        // surfaces 0 and 1 filled.
        for (; loaded < cardpic::kSkinPictureCount; ++loaded)
            surfaces[loaded].LoadBmp(source.Open(cardpic::kSkinPictureNames[loaded]));
    }
    catch (BQXException* error)
    {
        delete error;
    }
    catch (...)
    {
    }
    return loaded;
}
