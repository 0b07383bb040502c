#pragma once
#include "dedezov_gui_export.h"
#include "VDockingPaneFrameBase.h"

// The help frame of a docking-pane frame: the nested frame that a help
// block of a pane list builds, holding the help pane.
class DEDEZOV_GUI_EXPORT VDockingPaneHelpFrame : public VDockingPaneFrameBase {
    Q_OBJECT
public:
    using VDockingPaneFrameBase::VDockingPaneFrameBase;

    // The name of the archive's activity page: the text, in the language of
    // the frame that holds the help frame, whose id the second entry after
    // the help entry carries in the right edge of its pane rectangle (low
    // 16 bits); empty when there is none.
    QString ActivityName() const;
};
