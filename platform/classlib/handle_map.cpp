/*
 * Keeps a single table from window handles to objects, guarded by one mutex that each call takes.
 * The lock covers the table only, not the life of the object that Find returns.
 */
#include "platform/classlib/handle_map.h"

#include <mutex>
#include <unordered_map>

namespace
{
struct Map
{
    std::mutex lock;
    std::unordered_map<HWND, CWnd*> windows;
};

Map& TheMap()
{
    static Map map;
    return map;
}
} // namespace

namespace handle_map
{
void Add(HWND hwnd, CWnd* wnd)
{
    Map& map = TheMap();
    std::lock_guard<std::mutex> guard(map.lock);
    // A handle already in the table gets the new object.
    map.windows[hwnd] = wnd;
}

void Remove(HWND hwnd)
{
    Map& map = TheMap();
    std::lock_guard<std::mutex> guard(map.lock);
    map.windows.erase(hwnd);
}

CWnd* Find(HWND hwnd)
{
    Map& map = TheMap();
    std::lock_guard<std::mutex> guard(map.lock);
    auto found = map.windows.find(hwnd);
    return found == map.windows.end() ? nullptr : found->second;
}
} // namespace handle_map
