#pragma once
#include "dedezov_gui_export.h"
#include "VDockingPaneFrameBaseModel.h"
#include "VDockingPaneFrameWindow.h"

// A nested frame (or the help frame) of a docking-pane frame: a frame window
// with panes of its own inside a pane of its parent. Classes named for
// nested frames in the pane lists derive from it.
class DEDEZOV_GUI_EXPORT VDockingPaneFrameBase : public VDockingPaneFrameWindow, public VDockingPaneFrameBaseModel {
    Q_OBJECT
public:
    explicit VDockingPaneFrameBase(QWidget *parent = nullptr);

protected:
    void HideCommandBars() override { ShowCommandBars(false); }
    void RecalcLayout() override { ShowCommandBars(true); }
};
