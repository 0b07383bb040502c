#pragma once
#include "dedezov_gui_export.h"

// Installs the windows of the filter framework behind its logic: the value
// dialogs of the items, the property dialog and the copy wizard of the
// database filters. Done when the widget
// library loads and again, harmlessly, by every filter pane.
DEDEZOV_GUI_EXPORT void VFilterInstallGui();
