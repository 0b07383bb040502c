#pragma once
#include "toolkit_export.h"
#include "VMenuResource.h"

class VResourceLanguage;

// The menus of every resource module, by the module's resource-language
// object and the menu id. Modules register their menus at start-up beside
// their string tables; frames and section controls load them by the ids their
// tables name. The registry only compares the objects, it never reads them.
class TOOLKIT_EXPORT VMenuResources {
public:
    // Adds or replaces the menu with the menu's own id in that module.
    static void Register(const VResourceLanguage *module, const VMenuResource &menu);
    // Removes every menu of the module (a module that unloads).
    static void Unregister(const VResourceLanguage *module);
    // The menu with that id in that module, or null.
    static const VMenuResource *Find(const VResourceLanguage *module, int id);
};
