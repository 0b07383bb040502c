#pragma once
#include "dedezov_export.h"
#include "VDockingPaneRect.h"

#include <QList>
#include <QString>

class VAbstractDockingPane;

// The docking panes of one pane manager, as the frame logic sees them: the
// application's panes around the view area, or a frame's own panes. The
// widget layer implements it over the panes of a main window; tests use
// fakes. Directions: 0 left, 1 right, 2 top, 3 bottom.
class DEDEZOV_EXPORT VDockingPanePanes {
public:
    virtual ~VDockingPanePanes();

    virtual VAbstractDockingPane *FindPane(long id) const = 0;
    virtual QList<VAbstractDockingPane *> GetPanes() const = 0;
    virtual VAbstractDockingPane *CreatePane(long id, const VDockingPaneRect &rect, int direction,
                                             VAbstractDockingPane *neighbour) = 0;
    virtual void ShowPane(VAbstractDockingPane *pane) = 0;
    virtual void ClosePane(VAbstractDockingPane *pane) = 0;
    virtual void DestroyPane(VAbstractDockingPane *pane) = 0;
    // Docks the pane in that direction against the client area.
    virtual void DockPane(VAbstractDockingPane *pane, int direction) = 0;
    // Tabs pane together with target; selecting brings a tab to the front.
    virtual void AttachPane(VAbstractDockingPane *pane, VAbstractDockingPane *target) = 0;
    virtual void SelectPane(VAbstractDockingPane *pane) = 0;
    // Floats the pane at a rectangle of the screen.
    virtual void FloatPane(VAbstractDockingPane *pane, const VDockingPaneRect &rect) = 0;
    // The icon (a command id) of the pane with that id, now or when it is made.
    virtual void SetPaneIcon(long paneId, long iconId) = 0;
    virtual void ToggleAutoHide(VAbstractDockingPane *pane) = 0;
    virtual void ToggleDocking(VAbstractDockingPane *pane) = 0;
    // Where the pane's window stands (screen coordinates) and whether it floats.
    virtual VDockingPaneRect GetPaneRect(VAbstractDockingPane *pane) const = 0;
    virtual bool IsPaneFloating(VAbstractDockingPane *pane) const = 0;
    // No repainting while panes are laid out (counted).
    virtual void LockUpdates() = 0;
    virtual void UnlockUpdates() = 0;
    // The arrangement through the layout store, by name and version.
    virtual void SaveLayout(const QString &name, int version) = 0;
    virtual bool LoadLayout(const QString &name, int version) = 0;
    // The size of the screen the panes are on (floating panes are centred in it).
    virtual VDockingPaneRect GetScreenRect() const = 0;
};
