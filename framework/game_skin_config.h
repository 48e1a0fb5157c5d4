#pragma once
// The current skin, the installed skins and their menu, the layout values and colours of the
// current skin.ini, and the skin library's load, switch and unload calls.

#include "controls/owner_draw_menu.h"
#include "framework/skin_catalog.h"

#include <windows.h>

#include <string>

class CWnd;

class CGameSkinConfig
{
public:
    CGameSkinConfig() = default;
    virtual ~CGameSkinConfig() = default;
    CGameSkinConfig(const CGameSkinConfig&) = delete;
    CGameSkinConfig& operator=(const CGameSkinConfig&) = delete;

    virtual int Load();
    virtual void Unload();
    virtual void EnumerateSkins();
    virtual void SetSkinPath(const char* path);
    virtual BOOL IsLoaded() const { return !m_strSkinPath.empty(); }
    virtual BOOL IsCurrentSkin(const char* path) const;
    virtual int GetCurrentSkinId() const;
    // The chosen command, 0 when the menu was dismissed.
    virtual int TrackSkinMenu(int x, int y, CWnd* owner);
    virtual std::string GetSkinPath() const { return m_strSkinPath; }
    virtual std::string GetSkinDir() const;
    virtual std::string GetJpgFile(const char* key) const;
    virtual std::string GetBitmapFile(const char* key) const;
    virtual std::string GetSkinName(const char* skinIniPath) const;
    virtual HICON LoadSkinIcon(const char* skinIniPath) const;
    virtual COLORREF GetColor(const char* section, const char* key, COLORREF defaultColour) const;
    virtual int GetDlgBarLeftWidth() const;
    virtual int GetAdvertLeft() const;
    virtual int GetAdvertTop() const;
    virtual int GetButtonWidth() const;
    virtual int GetButtonHeight() const;
    virtual int GetSplitterWidth() const;
    virtual int GetSplitterHeight() const;
    virtual void GetFrameColors(COLORREF colours[4]) const;

    const CSkinCatalog& GetCatalog() const { return m_catalog; }
    // The folders the configuration reads: the program folder's "skins\" and the game's
    // settings file; the application's by default.
    virtual std::string GetSkinsDir() const;
    virtual std::string GetSettingsFile() const;
    // The items the last TrackSkinMenu offered.
    const std::vector<SkinMenuItem>& GetLastMenuItems() const { return m_lastItems; }

protected:
    // The menu is shown here; tests answer it.
    virtual int RunMenu(HMENU menu, int x, int y, HWND owner);
    int ReadInt(const char* section, const char* key, int defaultValue) const;

    COwnerDrawMenu m_skinMenu;
    std::string m_strSkinPath;
    std::string m_strPendingPath;
    CSkinCatalog m_catalog;
    std::vector<SkinMenuItem> m_lastItems;
};
