#pragma once
#include "dedezov_export.h"
#include "VDockingPanePanes.h"

#include <QString>

class QObject;
class VAbstractDockingPane;
class VAbstractDockingPaneFrame;
class VDockingPaneFrameManager;

// The application's pane manager as the frame managers see it: a view area
// that shows one frame, docking panes around it, and the factory of frame
// windows. The widget layer implements it; a frame manager with no pane
// manager is detached (archives opened without a window) and creates no frame.
class DEDEZOV_EXPORT VAbstractDockingPaneManager : public VDockingPanePanes {
public:
    virtual ~VAbstractDockingPaneManager();

    // Each manager is attached once; a pane manager that goes away tells every
    // attached manager DetachPaneManager.
    virtual void AttachFrameManager(VDockingPaneFrameManager *manager) = 0;
    virtual void DetachFrameManager(VDockingPaneFrameManager *manager) = 0;

    // A new, not yet created frame window; null when none can be made.
    virtual VAbstractDockingPaneFrame *NewFrame() = 0;

    // The frame of the view area (switching saves and loads layouts).
    virtual VAbstractDockingPaneFrame *GetViewFrame() const = 0;
    virtual void SetViewFrame(VAbstractDockingPaneFrame *frame) = 0;
    // An empty view area showing a text (none for a null text).
    virtual void SetViewMessage(const QString &text) = 0;
    // The window the view shows now; SetViewWindow lets it go (null) or takes
    // it back without switching the view-area frame.
    virtual VAbstractDockingPaneFrame *GetViewWindow() const = 0;
    virtual void SetViewWindow(VAbstractDockingPaneFrame *frame) = 0;
    // The frame whose pane was last activated.
    virtual VAbstractDockingPaneFrame *GetActiveDockingPaneFrame() const = 0;
    virtual void SetActiveFrame(VAbstractDockingPaneFrame *frame) = 0;
    // A frame that goes away stops being the view frame or the active frame.
    virtual void ForgetFrame(VAbstractDockingPaneFrame *frame) = 0;

    // Its panes (VDockingPanePanes) have ids; ids below 1000 are frames shown as panes.

    // Icon of a pane from the ribbon's images, when an image of that id exists.
    virtual void SetPaneIconFromRibbon(QObject *ribbonBar, long paneId, long imageId) = 0;
};
