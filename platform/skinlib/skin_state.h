/*
 * Declares the single skin object: its path and image caches are private, while the window
 * procedures edit its window tables directly.
 */
#pragma once
// The library's state: the current skin's files and the windows it knows.

#include <windows.h>

#include <map>
#include <set>
#include <string>

class CSkinState
{
public:
    ~CSkinState();
    static CSkinState& Get();

    bool Load(const std::string& iniPath);
    void Unload();
    bool IsLoaded() const { return !m_iniPath.empty(); }

    HBITMAP Bitmap(const std::string& name);
    HICON Icon(const std::string& fileName);
    COLORREF Colour(int index) const;

    // Contexts here are borrowed from callers; the destructor frees images but releases none of
    // these.
    std::map<HWND, HDC> m_backgrounds;
    std::set<HWND> m_selfErasingDialogs;
    std::set<HWND> m_preparedControls;
    HWND m_mainWindow = nullptr;

private:
    void FreeImages();

    std::string m_iniPath;
    std::string m_folder;
    std::map<std::string, HBITMAP> m_bitmaps;
    std::map<std::string, HICON> m_icons;
};
