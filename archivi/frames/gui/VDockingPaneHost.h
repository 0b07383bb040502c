#pragma once
#include "dedezov_gui_export.h"
#include "VDockPaneHost.h"

// The toolkit's pane host making panes the frame logic can use.
class DEDEZOV_GUI_EXPORT VDockingPaneHost : public VDockPaneHost {
    Q_OBJECT
public:
    using VDockPaneHost::VDockPaneHost;

protected:
    VDockPane *MakePane(long id) override;
};
