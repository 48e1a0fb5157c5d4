/*
 * Keeps one process-wide table from menu handles to the drawers that paint them, guarded by a
 * mutex. A drawer is found by its menu handle or by its item data, and its destructor removes its
 * remaining entries.
 */
#include "platform/classlib/menu_drawer.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace
{
struct Registry
{
    std::mutex lock;
    std::unordered_map<HMENU, CMenuDrawer*> menus;
};

Registry& TheRegistry()
{
    // Built on first use, so registration works even during static initialization.
    static Registry registry;
    return registry;
}
} // namespace

CMenuDrawer::~CMenuDrawer()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (auto it = registry.menus.begin(); it != registry.menus.end();)
        it = it->second == this ? registry.menus.erase(it) : std::next(it);
}

void CMenuDrawer::RegisterMenu(HMENU menu)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // Registering a handle again replaces its earlier drawer.
    registry.menus[menu] = this;
}

void CMenuDrawer::UnregisterMenu(HMENU menu)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto found = registry.menus.find(menu);
    // A handle that another drawer has since taken over stays registered to that drawer.
    if (found != registry.menus.end() && found->second == this)
        registry.menus.erase(found);
}

CMenuDrawer* CMenuDrawer::FromMenu(HMENU menu)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto found = registry.menus.find(menu);
    return found != registry.menus.end() ? found->second : nullptr;
}

CMenuDrawer* CMenuDrawer::FromItemData(ULONG_PTR itemData)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // OwnsItemData runs under the lock, so overrides must not call back into these functions: the
    // mutex is not recursive.
    auto found =
        std::find_if(registry.menus.begin(), registry.menus.end(),
                     [&](const auto& entry) { return entry.second->OwnsItemData(itemData); });
    return found != registry.menus.end() ? found->second : nullptr;
}
