#pragma once
#include "VMenuResource.h"

#include <QString>

// The menus of every resource module, by module name and menu id. Modules
// register their menus at start-up, as they register their string tables;
// frames and section controls load them by the id their tables name.
class VMenuResources {
public:
    // Adds or replaces the menu with the menu's own id in that module.
    static void Register(const QString &module, const VMenuResource &menu);
    // Removes every menu of the module (a module that unloads).
    static void Unregister(const QString &module);
    // The menu with that id in that module, or null.
    static const VMenuResource *Find(const QString &module, int id);
};
