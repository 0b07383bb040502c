#pragma once
#include "toolkit_gui_export.h"
#include <QList>

class QAction;
class QWidget;
class VCmdTarget;
class VCmdUI;

// Command routing over widgets: a command starts at a widget (the owner of
// a menu, the window of a toolbar) and goes up its parents; every widget
// that is a VCmdTarget is asked in turn until one handles it. Actions carry
// their command id in their data.
class TOOLKIT_GUI_EXPORT VCmdRouter {
public:
    // The targets on the route from start, innermost first.
    static QList<VCmdTarget *> Route(QWidget *start);
    // Fills ui from the first target that handles it; false when none does.
    static bool Update(QWidget *start, VCmdUI &ui);
    // Runs the command at the first target that handles it.
    static bool Execute(QWidget *start, int id);

    static int CommandId(const QAction *action);
    static void SetCommandId(QAction *action, int id);
    // Asks the route for every action with a command id and shows the
    // answer: enabled, checked, text; a command nobody handles is disabled.
    static void UpdateActions(QWidget *start, const QList<QAction *> &actions);
};
