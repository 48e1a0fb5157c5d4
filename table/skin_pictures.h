#pragma once
// The skin's five hand-type pictures, read from px.zip beside the skin file into 16-bit
// surfaces. Nothing draws them.
#include "controls/rgb565_surface.h"
#include "table/card_pictures.h"

#include <string>

// Reads the pictures in their order from the archive of the skin file's folder, with an empty
// password; the first missing archive, entry or bad picture stops the reading silently, and
// the surfaces read before it stay loaded. Returns how many were read.
int LoadSkinPictures(const std::string& skinIniPath,
                     CRgb565Surface (&surfaces)[cardpic::kSkinPictureCount]);
