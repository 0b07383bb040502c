#pragma once
#include "toolkit_export.h"
#include "VMenuResource.h"
#include "VToolBarResource.h"

class VResourceLanguage;

// The menus and toolbars of every resource module, by the module's resource-language
// object and the menu id. Modules register their menus at start-up beside
// their string tables; frames and section controls load them by the ids their
// tables name. The registry only compares the objects, it never reads them.
class TOOLKIT_EXPORT VMenuResources {
public:
    // Adds or replaces the menu with the menu's own id in that module.
    static void Register(const VResourceLanguage *module, const VMenuResource &menu);
    // Removes every menu and toolbar of the module (a module that unloads).
    static void Unregister(const VResourceLanguage *module);
    // The menu with that id in that module, or null.
    static const VMenuResource *Find(const VResourceLanguage *module, int id);

    // Toolbars of the module, kept the same way.
    static void RegisterToolBar(const VResourceLanguage *module, const VToolBarResource &toolBar);
    static const VToolBarResource *FindToolBar(const VResourceLanguage *module, int id);
};
