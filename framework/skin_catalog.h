#pragma once
// The installed skins by id and the skin menu's items. Portable: the folder listing and the
// skin names come from the caller.

#include <functional>
#include <map>
#include <string>
#include <vector>

constexpr int kSkinMoreCommand = 20000;
constexpr int kSkinFirstCommand = 20001;
// The frame handles skin ids 0 to 63.
constexpr int kMaxSkins = 64;
constexpr int kSkinLastCommand = kSkinFirstCommand + kMaxSkins - 1;
extern const char kSkinMoreText[];    // "更多皮肤..."
extern const char kDefaultSkinName[]; // "方案"

struct SkinFolderEntry
{
    std::string name;
    bool isFolder = false;
};

class CSkinCatalog
{
public:
    // Lists skinsDir's folders, in the listing's order, that hold a "skin.ini" as a file; at
    // most kMaxSkins of them.
    void Enumerate(const std::string& skinsDir, const std::vector<SkinFolderEntry>& listing,
                   const std::function<bool(const std::string&)>& isFile);
    const std::map<int, std::string>& Skins() const { return m_skins; }
    // The skin.ini path of an id; empty when none.
    std::string PathOf(int id) const;
    // The id whose path equals path (ASCII letters folded), -1 when none.
    int IdOf(const std::string& path) const;

private:
    std::map<int, std::string> m_skins;
};

struct SkinMenuItem
{
    int command = 0; // 0: a separator
    std::string text;
    bool checked = false;
};

// The skin items in id order (checked for the current skin), a separator when there is one,
// then the more-skins item.
std::vector<SkinMenuItem>
BuildSkinMenu(const CSkinCatalog& catalog, const std::string& currentPath,
              const std::function<std::string(const std::string&)>& nameOf);

enum class SkinCommand
{
    None,
    MoreSkins,
    Choose,
};
// What a menu command means; the skin id of a choice.
SkinCommand DecodeSkinCommand(int command, int& skinId);

// "%s%s\\skin.ini" of the skins folder and a folder name.
std::string SkinIniPath(const std::string& skinsDir, const std::string& folder);
