#pragma once
#include "VDockingPaneHelpView.h"

// The help pane of the demo's specifications frame: its home is the demo's
// page of commands ("ComandiDemo.htm" of the language folder), whose links
// run a command of the program and one of the frame.
class DemoHelpView : public VDockingPaneHelpView {
public:
    DemoHelpView();
    static const VRuntimeClass Class;
};
