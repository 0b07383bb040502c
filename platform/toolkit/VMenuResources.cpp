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

} // namespace

void VMenuResources::Register(const VResourceLanguage *module, const VMenuResource &menu)
{
    registry()[module].insert_or_assign(menu.GetID(), menu);
}

void VMenuResources::Unregister(const VResourceLanguage *module)
{
    registry().erase(module);
}

const VMenuResource *VMenuResources::Find(const VResourceLanguage *module, int id)
{
    auto &menus = registry();
    auto m = menus.find(module);
    if (m == menus.end())
        return nullptr;
    auto it = m->second.find(id);
    return it == m->second.end() ? nullptr : &it->second;
}
