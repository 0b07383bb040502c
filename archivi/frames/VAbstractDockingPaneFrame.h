#pragma once
#include "dedezov_export.h"
#include <QString>

class QObject;
class VAbstractDockingPane;
class VDockingPaneFrameManager;
struct VDockingPaneFrameInfo;
struct VDockingPaneFramePaneInfo;
struct VRuntimeClass;

// The window of one frame of an archive, as the frame manager sees it. The
// docking-pane frame of the widget layer implements it; tests use fakes.
//
// Life: the pane manager makes the object (VAbstractDockingPaneManager::
// NewFrame), the frame manager calls Create once. A frame whose window is
// destroyed (DestroyWindow, or its own closing) calls the manager's
// OnDestroyFrame and is then freed by its own layer: callers never delete it.
class DEDEZOV_EXPORT VAbstractDockingPaneFrame {
public:
    virtual ~VAbstractDockingPaneFrame();

    // Builds the window for the description; false when it cannot be built.
    // A frame that fails stays alive and the frame manager deletes it.
    virtual bool Create(VDockingPaneFrameManager *manager, VDockingPaneFrameInfo *info, long id) = 0;
    virtual void DestroyWindow() = 0;

    virtual long GetID() const = 0;
    // The manager that created the frame.
    virtual VDockingPaneFrameManager *GetFrameManager() const { return nullptr; }
    // The description given to Create.
    virtual VDockingPaneFrameInfo *GetFrameInfo() const = 0;
    virtual QString GetTitle() const = 0;

    // Panes refused by the rights are marked hidden: never opened again.
    virtual bool IsPaneHide(const VDockingPaneFramePaneInfo *entry) const = 0;
    virtual void SetPaneHide(const VDockingPaneFramePaneInfo *entry, bool hide) = 0;
    // The window of the entry of that class, null when none.
    virtual QObject *GetView(const VRuntimeClass *viewClass) const = 0;
    virtual void SetTitle(const VRuntimeClass *viewClass, const QString &title) = 0;

    // The frame comes on screen in a pane / leaves the screen.
    virtual void OnDockingShow() = 0;
    virtual void OnDockingHide() = 0;
    // Hands a pane notification to the frame's main view; non-zero: handled.
    virtual long SendPaneNotify(unsigned code, VAbstractDockingPane *pane) = 0;
    // Opens the frame's context menu at the mouse position.
    virtual void ContextMenuAtCursor() = 0;

    // The frame in the view area keeps its place beside it as a pane when
    // another frame takes the area (docking lock).
    virtual int IsDockingLock() const { return 0; }
    // A message to the frame's main view (VDockingPaneFrameMessageTarget).
    virtual long SendMainViewMessage(unsigned message, long wParam, void *lParam);
    // The pane manager destroys the frame's pane: the frame keeps its layouts.
    virtual void OnHide() {}
    // The frame's window leaves the screen; where it stood (screen coordinates).
    virtual void HideWindow() {}
    virtual void GetWindowRect(int &left, int &top, int &right, int &bottom) const;
};
