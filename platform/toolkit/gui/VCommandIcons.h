#pragma once
#include "toolkit_gui_export.h"
#include <QIcon>
#include <QString>

// Icons of commands by command id, drawn for this program (SVG files under
// resources/icons, listed with their commands in resources/icons/commands.tsv).
// Menus, toolbars and panes ask here; a command without a drawing has none.
class TOOLKIT_GUI_EXPORT VCommandIcons {
public:
    // Names the image file (a resource path) of a command, replacing any.
    static void Register(int id, const QString &path);
    static bool HasIcon(int id);
    // The icon; a null icon when the command has none.
    static QIcon Icon(int id);
    // The icon of a command of a library whose ids mean other commands
    // elsewhere: from its own table, resources/icons/<set>.tsv, else from
    // the program's.
    static QIcon Icon(int id, const QString &set);
    // The image path registered for the command; empty when none.
    static QString Path(int id);
};
