/*
 * Opens the card DLL as a data file and takes numbered bitmaps out of it. The module handle is set
 * once, in the constructor; while it is null, loads give empty bitmaps instead of failing.
 * LoadMask builds on LoadPicture and reduces colour pictures to one bit a pixel.
 */
#include "table/card_library.h"

#include "framework/game_app.h"
#include "platform/classlib/dc.h"
#include "table/card_pictures.h"

#include <cstdio>

CCardLibrary::CCardLibrary(const std::string& folder)
{
    char path[MAX_PATH] = {};
    const int length = std::snprintf(path, sizeof(path), cardpic::kLibraryFormat, folder.c_str());
    // snprintf returns the length the whole path needs, so a value of MAX_PATH or more means the
    // text was cut; m_module then stays null.
    if (length <= 0 || length >= static_cast<int>(sizeof(path)))
        return;
    // Resources only: nothing of the library runs.
    m_module = ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

CCardLibrary::~CCardLibrary()
{
    if (m_module != nullptr)
        ::FreeLibrary(m_module);
}

CBitmap CCardLibrary::LoadPicture(int number) const
{
    CBitmap bitmap;
    if (m_module != nullptr)
        bitmap.LoadBitmap(static_cast<UINT>(number), m_module);
    return bitmap;
}

CBitmap CCardLibrary::LoadMask(int number) const
{
    CBitmap picture = LoadPicture(number);
    BITMAP info{};
    // A picture that is missing, cannot be measured or already has one bit a pixel goes back
    // unchanged.
    if (!picture || ::GetObjectA(picture, sizeof info, &info) != sizeof info ||
        info.bmBitsPixel == 1)
        return picture;
    CBitmap mask;
    if (!mask.CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr))
        return CBitmap();
    CMemDC source;
    source.SelectObject(picture);
    // Pixels of the background colour become white in the one-bit copy, all others black.
    source.SetBkColor(RGB(255, 255, 255));
    CMemDC target;
    target.SelectObject(mask);
    target.BitBlt(0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    return mask;
}

std::string CCardLibrary::HallFolder()
{
    CGameApp* app = CGameApp::GetGameApp();
    return app != nullptr ? app->GetHallDir() : std::string();
}
