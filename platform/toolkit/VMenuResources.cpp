/*
 * Keeps two registries, one of menus and one of toolbars, each mapping a module's address to its
 * resources by id. Registering stores a copy, finding returns a pointer to that copy, and
 * unregistering a module drops both sets.
 */
#include "VMenuResources.h"

#include <map>

namespace {

// std::map keeps the addresses of its values stable, so pointers handed out by
// Find stay valid while the menu stays registered.
using ModuleMenus = std::map<int, VMenuResource>;

std::map<const VResourceLanguage *, ModuleMenus> &registry()
{
    static std::map<const VResourceLanguage *, ModuleMenus> menus;
    return menus;
}

using ModuleToolBars = std::map<int, VToolBarResource>;

std::map<const VResourceLanguage *, ModuleToolBars> &toolBars()
{
    static std::map<const VResourceLanguage *, ModuleToolBars> bars;
    return bars;
}

// Serves both registries. It uses find rather than operator[], so asking for an unknown module
// does not add an empty entry.
template<typename Map>
auto findIn(Map &map, const VResourceLanguage *module, int id) -> decltype(&map.begin()->second.begin()->second)
{
    auto m = map.find(module);
    if (m == map.end())
        return nullptr;
    auto it = m->second.find(id);
    return it == m->second.end() ? nullptr : &it->second;
}

} // namespace

void VMenuResources::Register(const VResourceLanguage *module, const VMenuResource &menu)
{
    // The module's map is created on first use. Registering an id again assigns over the stored
    // menu, so a pointer from Find then shows the new content.
    registry()[module].insert_or_assign(menu.GetID(), menu);
}

void VMenuResources::Unregister(const VResourceLanguage *module)
{
    // This destroys the module's stored resources, so pointers obtained from Find or FindToolBar
    // must be dropped beforehand.
    registry().erase(module);
    toolBars().erase(module);
}

const VMenuResource *VMenuResources::Find(const VResourceLanguage *module, int id)
{
    return findIn(registry(), module, id);
}

void VMenuResources::RegisterToolBar(const VResourceLanguage *module, const VToolBarResource &toolBar)
{
    toolBars()[module].insert_or_assign(toolBar.GetID(), toolBar);
}

const VToolBarResource *VMenuResources::FindToolBar(const VResourceLanguage *module, int id)
{
    return findIn(toolBars(), module, id);
}
