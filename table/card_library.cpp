#include "table/card_library.h"

#include "framework/game_app.h"
#include "table/card_pictures.h"

#include <cstdio>

CCardLibrary::CCardLibrary(const std::string& folder)
{
    char path[MAX_PATH] = {};
    const int length = std::snprintf(path, sizeof(path), cardpic::kLibraryFormat, folder.c_str());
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

std::string CCardLibrary::HallFolder()
{
    CGameApp* app = CGameApp::GetGameApp();
    return app != nullptr ? app->GetHallDir() : std::string();
}
