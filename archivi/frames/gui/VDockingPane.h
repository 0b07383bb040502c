#pragma once
#include "dedezov_gui_export.h"
#include "VAbstractDockingPane.h"
#include "VDockPane.h"

// A docking pane as the frame logic sees it (VAbstractDockingPane) over a
// dock widget of the toolkit.
class DEDEZOV_GUI_EXPORT VDockingPane : public VDockPane, public VAbstractDockingPane {
    Q_OBJECT
public:
    VDockingPane(long id, VDockPaneHost *host, QWidget *parent);

    long GetID() const override { return VDockPane::GetID(); }
    bool IsClosed() const override { return VDockPane::IsClosed(); }
    bool HasValidWindow() const override { return VDockPane::HasValidWindow(); }
    void AttachFrame(VAbstractDockingPaneFrame *frame) override;
    void AttachWindow(QObject *window) override;
    void DetachFrame() override;
    // Names come from menus: their mnemonic marks are not shown.
    void SetTitle(const QString &title) override;
    void SetIconID(long iconId) override { VDockPane::SetIconID(iconId); }
    void SetOptions(int options) override { VDockPane::SetOptions(options); }
};
