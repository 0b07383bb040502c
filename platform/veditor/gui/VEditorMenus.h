#pragma once
#include "veditor_gui_export.h"
#include "VMenuResource.h"

// Names of the editor's commands and the menu of its own entries.
class VEDITOR_GUI_EXPORT VEditorMenus {
public:
    // The command as a menu item with its name ("&Grassetto", "&Bold").
    static VMenuItem Command(int id);
    // The editor's own context menu: editing, selection and format entries.
    static VMenuResource ContextMenu();
};
