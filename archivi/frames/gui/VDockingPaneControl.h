#pragma once
#include "dedezov_gui_export.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class VDockingPaneFrameManager;
struct VDockingPaneFrameInfo;
struct VDockingPaneFramePaneInfo;

// The pane menu control: placed in a menu, it turns into one item per pane
// of the frame that the user may see each time the menu opens (sub-menus per
// tab group and nested frame, each item checked when its pane is open, and
// optionally the repair item). Choosing an item sends its command to the
// frame, which toggles the pane.
class DEDEZOV_GUI_EXPORT VDockingPaneControl : public QObject {
    Q_OBJECT
public:
    static VDockingPaneControl *CreateObject(VDockingPaneFrameManager *manager, const VDockingPaneFrameInfo *info,
                                             const VDockingPaneFramePaneInfo *start = nullptr, int stopId = 0);
    void AddRepair(int repair) { m_repair = repair != 0; }
    // Puts the control in menu before the action (at the end when null);
    // the menu owns it from then on.
    void Install(QMenu *menu, QAction *before = nullptr);

private:
    VDockingPaneControl() = default;
    void Expand();
    void Run(int commandId);

    VDockingPaneFrameManager *m_manager = nullptr;
    const VDockingPaneFrameInfo *m_info = nullptr;
    const VDockingPaneFramePaneInfo *m_start = nullptr;
    bool m_repair = false;
    QPointer<QMenu> m_menu;
    QAction *m_place = nullptr;
    QList<QAction *> m_made;
};
