#pragma once
#include "dedezov_gui_export.h"

#include <QList>

class QAction;
class QMenu;
class QWidget;
class VDockingPaneSection;

// Making the section control in its presentation, and its items as menu
// entries.
class DEDEZOV_GUI_EXPORT VDockingPaneSectionWnd {
public:
    // type: 0 tree, 2 shortcut bar, -1 the default set by SetStyle, any
    // other value task panel. The control is a visible child of parent
    // named "section" with the control id as its "controlId" property.
    static VDockingPaneSection *CreateSection(QWidget *parent, int controlId, int type = -1);
    // One menu entry per listed item from position on, with command ids
    // from nextId (a popup takes the counter's value without using it up);
    // choosing one selects its section.
    static QList<QAction *> CreateControls(VDockingPaneSection *section, QMenu *menu, int position, int &nextId);
};
