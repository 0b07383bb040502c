#pragma once
#include "dedezov_gui_export.h"
#include "VCmdTarget.h"
#include "VDockingPaneNotify.h"
#include "VDockingPanePanes.h"
#include "VDockingPanesOnHost.h"

#include <QMainWindow>
#include <memory>

class VCommandBars;
class VDockingPaneFrameBaseModel;

// What every frame window has on the screen: a main window inside its
// parent (the view area, a dock widget or another frame), its toolbar from
// the toolbar resource of its resource id, its own docking panes once it
// holds any, and its context menu (the first popup of its menu). The
// docking-pane frame and the nested frames are made of it.
class DEDEZOV_GUI_EXPORT VDockingPaneFrameWindow : public QMainWindow, public VCmdTarget {
    Q_OBJECT
public:
    using Panes = VDockingPanesOnHost<VDockingPanePanes>;
    static constexpr int CustomizeCommand = 35001;

    VDockingPaneFrameWindow(VDockingPaneFrameBaseModel *model, QWidget *parent);
    ~VDockingPaneFrameWindow() override;

    VDockingPaneFrameBaseModel *GetModel() const { return m_model; }
    VCommandBars *GetCommandBars() const { return m_bars; }
    Panes *GetPaneManager() const { return m_panes.get(); }

    // The toolbar of the resource id, named with the frame's title; true
    // when there is none to make, too.
    bool CreateCommandBars();
    // The frame's own panes; their notifications go to notify.
    void CreatePaneManager(Panes::Notify notify);
    void ShowCommandBars(bool visible);
    // The popup of menu (the frame's resource id when 0) of the frame's
    // module at a screen point (negative: the mouse position).
    void TrackMenu(int menuId, QWidget *owner, QPoint point, unsigned flags = 0);
    void ContextMenu(QPoint point);

    bool OnCmdMsg(int id, VCmdUI *update) override;

private:
    VDockingPaneFrameBaseModel *m_model;
    VCommandBars *m_bars = nullptr;
    std::unique_ptr<Panes> m_panes;
};
