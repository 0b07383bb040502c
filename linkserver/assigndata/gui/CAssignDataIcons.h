#pragma once
#include "lumolink_gui_export.h"
#include <QIcon>

// The images of the assign-data dialog: the six kinds of the element tree,
// the items of the archive tree, and its own commands.
class LUMOLINK_GUI_EXPORT CAssignDataIcons {
public:
    // Kind 1 phase ... 6 element; a null icon for others.
    static QIcon Kind(int kind);
    // An image number of the archive tree (CAssignDataArchivi).
    static QIcon Archive(int image);
    // Gives the dialog's commands their drawings (once per program).
    static void RegisterCommands();
};
