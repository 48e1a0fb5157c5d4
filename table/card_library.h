#pragma once
// The card-resource library of the lobby's folder, loaded to take pictures by number and
// released when this object goes; the pictures stay valid without it.
#include "platform/classlib/gdi.h"

#include <windows.h>

#include <string>

class CCardLibrary
{
public:
    // folder ends with a backslash (the lobby's folder); the library is "%sqocardres.dll" of
    // it, loaded for its resources only.
    explicit CCardLibrary(const std::string& folder);
    ~CCardLibrary();
    CCardLibrary(const CCardLibrary&) = delete;
    CCardLibrary& operator=(const CCardLibrary&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    // The bitmap of that number; empty without the library or the picture.
    CBitmap LoadPicture(int number) const;
    // The mask of that number at one bit a pixel, white where the table stays, as the masked
    // copy wants it: a one-bit picture as it is, a colour one converted. Empty as above.
    CBitmap LoadMask(int number) const;

    // The lobby's folder of the running application; empty without one.
    static std::string HallFolder();

private:
    HMODULE m_module = nullptr;
};
