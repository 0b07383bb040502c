#pragma once
#include "dedezov_export.h"
#include <QString>

class QObject;
class VAbstractDockingPaneFrame;

// A docking pane, as the frame logic sees it: a pane of the application's
// pane manager that shows a frame, or a pane of a frame that shows one of its
// views. The widget layer implements it over its dock widgets.
class DEDEZOV_EXPORT VAbstractDockingPane {
public:
    virtual ~VAbstractDockingPane();

    virtual long GetID() const = 0;
    virtual bool IsClosed() const = 0;
    // True when a window is attached to the pane and still exists.
    virtual bool HasValidWindow() const = 0;
    // The frame window shown in the pane becomes (or stops being) its content.
    virtual void AttachFrame(VAbstractDockingPaneFrame *frame) = 0;
    // A view window of a frame becomes the pane's content.
    virtual void AttachWindow(QObject *window) = 0;
    // The content (frame or view) stops being the pane's; it is not freed.
    virtual void DetachFrame() = 0;
    virtual void SetTitle(const QString &title) = 0;
    virtual void SetIconID(long iconId) = 0;
    // Options: 1 cannot be closed, 2 cannot be hidden, 4 cannot float.
    virtual void SetOptions(int options) = 0;

    // A clicked object may be a tabbed container: its selected pane, else null.
    virtual VAbstractDockingPane *GetSelectedPane() { return nullptr; }
    // False for containers and other objects that are not a plain pane.
    virtual bool IsPlainPane() const { return true; }
};
