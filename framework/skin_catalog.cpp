/*
 * Numbers the folders that hold a skin.ini and turns those numbers into menu commands and back.
 * Enumerate fills the map that the lookups and BuildSkinMenu read, so it has to run before them,
 * and each run renumbers from 0. DecodeSkinCommand takes off the offset that BuildSkinMenu adds to
 * an id.
 */
#include "framework/skin_catalog.h"

#include "framework/dbcs_text.h"

const char kSkinMoreText[] = "更多皮肤...";
const char kDefaultSkinName[] = "方案";

std::string SkinIniPath(const std::string& skinsDir, const std::string& folder)
{
    return skinsDir + folder + "\\skin.ini";
}

void CSkinCatalog::Enumerate(const std::string& skinsDir,
                             const std::vector<SkinFolderEntry>& listing,
                             const std::function<bool(const std::string&)>& isFile)
{
    m_skins.clear();
    int next = 0;
    for (const SkinFolderEntry& entry : listing)
    {
        if (next >= kMaxSkins)
            break;
        if (!entry.isFolder || entry.name == "." || entry.name == "..")
            continue;
        const std::string path = SkinIniPath(skinsDir, entry.name);
        // The id moves on only when a file is found, so ids have no gaps: of folders a, b and c
        // with no skin.ini in b, a gets 0 and c gets 1.
        if (isFile(path))
            m_skins[next++] = path;
    }
}

std::string CSkinCatalog::PathOf(int id) const
{
    const auto it = m_skins.find(id);
    return it == m_skins.end() ? std::string() : it->second;
}

int CSkinCatalog::IdOf(const std::string& path) const
{
    for (const auto& [id, skinPath] : m_skins)
        if (EqualsFoldingAscii(skinPath, path))
            return id;
    return -1;
}

std::vector<SkinMenuItem>
BuildSkinMenu(const CSkinCatalog& catalog, const std::string& currentPath,
              const std::function<std::string(const std::string&)>& nameOf)
{
    std::vector<SkinMenuItem> items;
    for (const auto& [id, path] : catalog.Skins())
    {
        if (id >= kMaxSkins)
            break;
        SkinMenuItem item;
        item.command = kSkinFirstCommand + id;
        item.text = nameOf(path);
        item.checked = !currentPath.empty() && EqualsFoldingAscii(path, currentPath);
        items.push_back(item);
    }
    // Without skins the menu is the more-skins item alone, with no separator above it.
    if (!items.empty())
        items.push_back(SkinMenuItem{});
    items.push_back(SkinMenuItem{kSkinMoreCommand, kSkinMoreText, false});
    return items;
}

SkinCommand DecodeSkinCommand(int command, int& skinId)
{
    // Set first, so the caller gets -1 for every result except Choose. Command 20004 gives skin 3,
    // and 20064 is the last one accepted.
    skinId = -1;
    if (command == kSkinMoreCommand)
        return SkinCommand::MoreSkins;
    if (command >= kSkinFirstCommand && command <= kSkinLastCommand)
    {
        skinId = command - kSkinFirstCommand;
        return SkinCommand::Choose;
    }
    return SkinCommand::None;
}
