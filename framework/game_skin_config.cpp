/*
 * Keeps the path of the current skin.ini in m_strSkinPath and answers from it where the skin's
 * pictures lie and which colours and sizes it sets. Load takes the path from the settings file or
 * falls back to a fixed skin, fills the catalog and hands the path to the skin library; Unload
 * removes the skin and clears the path. The layout getters read the ini file again on each call,
 * so they follow a path change at once. The skin menu is built from the catalog and only reports
 * the chosen command.
 */
#include "framework/game_skin_config.h"

#include "framework/dbcs_text.h"
#include "framework/game_app.h"
#include "framework/text_utilities.h"
#include "platform/classlib/wnd.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"

#include <cstring>

namespace
{
bool IsFile(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string FolderOf(const std::string& path)
{
    // The separator stays on the result so that a file name can be appended directly:
    // "a\b\skin.ini" gives "a\b\". A path without a separator gives an empty string.
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReadText(const char* file, const char* section, const char* key, size_t size)
{
    // One byte more than size leaves room for the terminator: with 259 the buffer has 260 bytes
    // and a longer value is cut to 259 characters. The resize below drops the unused zeros, which
    // would otherwise count as part of the string.
    std::string value(size + 1, '\0');
    ::GetPrivateProfileStringA(section, key, "", value.data(), static_cast<DWORD>(value.size()),
                               file);
    value.resize(std::strlen(value.c_str()));
    return value;
}
} // namespace

std::string CGameSkinConfig::GetSkinsDir() const
{
    CGameApp* app = CGameApp::GetGameApp();
    return (app != nullptr ? app->GetExeDir() : std::string()) + "skins\\";
}

std::string CGameSkinConfig::GetSettingsFile() const
{
    CGameApp* app = CGameApp::GetGameApp();
    return app != nullptr ? app->GetGameIniPath() : std::string();
}

int CGameSkinConfig::Load()
{
    // A configured path is used as it stands and not written back; only the fallback goes through
    // SetSkinPath and so into the settings file.
    const std::string configured = ReadText(GetSettingsFile().c_str(), "SKIN", "Path", 259);
    if (!configured.empty() && IsFile(configured))
    {
        m_strSkinPath = configured;
    }
    else
    {
        const std::string fallback = GetSkinsDir() + "skin1\\skin.ini";
        if (IsFile(fallback))
            SetSkinPath(fallback.c_str());
    }
    // Runs before the test for an empty path, so the catalog is filled even when there is no skin
    // to load.
    EnumerateSkins();
    if (m_strSkinPath.empty())
        return 0;
    return skinppLoadSkin(m_strSkinPath.c_str(), 1);
}

void CGameSkinConfig::Unload()
{
    // An empty path means there is nothing to remove, so a second call does nothing. The settings
    // file keeps its path for the next Load.
    if (m_strSkinPath.empty())
        return;
    skinppRemoveSkin();
    m_strSkinPath.clear();
}

void CGameSkinConfig::EnumerateSkins()
{
    const std::string dir = GetSkinsDir();
    std::vector<SkinFolderEntry> listing;
    WIN32_FIND_DATAA found;
    const HANDLE search = ::FindFirstFileA((dir + "*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE)
    {
        do
        {
            listing.push_back(
                {found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    // A failed search leaves the listing empty, and the catalog is still enumerated with it.
    m_catalog.Enumerate(dir, listing, IsFile);
}

void CGameSkinConfig::SetSkinPath(const char* path)
{
    // Stores the path here and in the settings without calling the skin library. Null becomes an
    // empty path, after which IsLoaded answers FALSE.
    m_strSkinPath = path != nullptr ? path : "";
    ::WritePrivateProfileStringA("SKIN", "Path", m_strSkinPath.c_str(), GetSettingsFile().c_str());
}

BOOL CGameSkinConfig::IsCurrentSkin(const char* path) const
{
    return path != nullptr && EqualsFoldingAscii(path, m_strSkinPath);
}

int CGameSkinConfig::GetCurrentSkinId() const
{
    return m_catalog.IdOf(m_strSkinPath);
}

int CGameSkinConfig::RunMenu(HMENU menu, int x, int y, HWND owner)
{
    return static_cast<int>(
        ::TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD, x, y, 0, owner, nullptr));
}

int CGameSkinConfig::TrackSkinMenu(int x, int y, CWnd* owner)
{
    if (!m_skinMenu.LoadMenu(IDR_SKIN_MENU))
        return 0;
    COwnerDrawMenu* popup = m_skinMenu.GetSubMenu(0);
    int command = 0;
    if (popup != nullptr)
    {
        // Kept in a member so that a caller can still match the returned command to its item after
        // the menu is destroyed.
        m_lastItems =
            BuildSkinMenu(m_catalog, m_strSkinPath,
                          [this](const std::string& path) { return GetSkinName(path.c_str()); });
        // The placeholder goes, the items come in its place.
        popup->DeleteItem(0, MF_BYPOSITION);
        for (const SkinMenuItem& item : m_lastItems)
        {
            // Command 0 marks a separator, so no selectable item shares the value that stands for
            // a dismissed menu.
            if (item.command == 0)
                popup->AppendItem(MF_SEPARATOR, 0, nullptr);
            else
                popup->AppendItem(MF_STRING | (item.checked ? MF_CHECKED : 0),
                                  static_cast<UINT_PTR>(item.command), item.text.c_str());
        }
        command =
            RunMenu(popup->GetHandle(), x, y, owner != nullptr ? owner->GetSafeHwnd() : nullptr);
    }
    // The popup is part of m_skinMenu, so this has to follow RunMenu. The next call loads the menu
    // again, placeholder included.
    m_skinMenu.DestroyMenu();
    return command;
}

std::string CGameSkinConfig::GetSkinDir() const
{
    return FolderOf(m_strSkinPath);
}

std::string CGameSkinConfig::GetJpgFile(const char* key) const
{
    return GetSkinDir() + TrimSpaces(ReadText(m_strSkinPath.c_str(), "JPGResource", key, 257));
}

std::string CGameSkinConfig::GetBitmapFile(const char* key) const
{
    return GetSkinDir() + TrimSpaces(ReadText(m_strSkinPath.c_str(), "BitmapResource", key, 257));
}

std::string CGameSkinConfig::GetSkinName(const char* skinIniPath) const
{
    char name[256] = {};
    ::GetPrivateProfileStringA("SKIN", "Name", kDefaultSkinName, name, sizeof name, skinIniPath);
    return name;
}

HICON CGameSkinConfig::LoadSkinIcon(const char* skinIniPath) const
{
    const std::string file = FolderOf(skinIniPath != nullptr ? skinIniPath : "") + "skin.ico";
    // Size 0 by 0 without LR_DEFAULTSIZE keeps the icon's own size. The icon is not loaded as
    // shared, so the caller has to destroy it; a missing file gives null.
    return static_cast<HICON>(::LoadImageA(nullptr, file.c_str(), IMAGE_ICON, 0, 0,
                                           LR_CREATEDIBSECTION | LR_LOADFROMFILE));
}

COLORREF CGameSkinConfig::GetColor(const char* section, const char* key,
                                   COLORREF defaultColour) const
{
    const std::string text = TrimSpaces(ReadText(m_strSkinPath.c_str(), section, key, 257));
    return ParseColorText(text.c_str(), defaultColour);
}

int CGameSkinConfig::ReadInt(const char* section, const char* key, int defaultValue) const
{
    return static_cast<int>(
        ::GetPrivateProfileIntA(section, key, defaultValue, m_strSkinPath.c_str()));
}

int CGameSkinConfig::GetDlgBarLeftWidth() const
{
    return ReadInt("BitmapResource", "DlgBarBKLeftWidth", 0);
}
int CGameSkinConfig::GetAdvertLeft() const
{
    return ReadInt("DLGBAR", "AdvertLeft", 3);
}
int CGameSkinConfig::GetAdvertTop() const
{
    return ReadInt("DLGBAR", "AdvertTop", 3);
}
int CGameSkinConfig::GetButtonWidth() const
{
    return ReadInt("DLGBAR", "BTNWidth", 0);
}
int CGameSkinConfig::GetButtonHeight() const
{
    return ReadInt("DLGBAR", "BTNHeight", 0);
}
int CGameSkinConfig::GetSplitterWidth() const
{
    return ReadInt("SPLITTER", "VerWidth", 8);
}
int CGameSkinConfig::GetSplitterHeight() const
{
    return ReadInt("SPLITTER", "HorHeight", 6);
}

void CGameSkinConfig::GetFrameColors(COLORREF colours[4]) const
{
    colours[0] = GetColor("FRAMECOLOR", "LeftIn", 0);
    colours[1] = GetColor("FRAMECOLOR", "LeftOut", 0x808080);
    // A COLORREF holds blue, green and red from the high byte down, so 0xC8D0D4 is red 212, green
    // 208, blue 200.
    colours[2] = GetColor("FRAMECOLOR", "RightIn", 0xC8D0D4);
    colours[3] = GetColor("FRAMECOLOR", "RightOut", 0xFFFFFF);
}
