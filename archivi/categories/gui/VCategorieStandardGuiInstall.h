#pragma once
#include "dedezov_gui_export.h"

// Gives the window classes of the category frames their factories: the
// twenty category views, their attribute panes and the filter pane. Called
// once at start, before a category frame is built.
DEDEZOV_GUI_EXPORT void VCategorieStandardGuiInstall();
