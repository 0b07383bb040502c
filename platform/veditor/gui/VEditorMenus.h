#pragma once
#include "veditor_gui_export.h"
#include "VMenuResource.h"
#include <QIcon>

class QMenu;

// Names of the editor's commands and the menu of its own entries.
class VEDITOR_GUI_EXPORT VEditorMenus {
public:
    // The command as a menu item with its name ("&Grassetto", "&Bold").
    static VMenuItem Command(int id);
    // The editor's own context menu: editing, selection and format entries.
    static VMenuResource ContextMenu();
    // The drawing of an editor command. The editor's ids mean other
    // commands in grids and filters, so its drawings are a table of their own.
    static QIcon Icon(int id);
    // Gives a menu's commands (and those of its sub-menus) the editor's drawings.
    static void SetIcons(QMenu *menu);
};
