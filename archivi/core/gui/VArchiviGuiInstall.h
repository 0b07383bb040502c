#pragma once
#include "dedezov_gui_export.h"

// Puts the library's dialogs where its logic asks for them: who has the
// archive open, the display formats, the database choice, the file dialog
// of imports and exports, the recycle bin, the windows of the payment terms
// and the event categories, and the archive browser with its new-archive
// sheet. The program calls it once at start.
DEDEZOV_GUI_EXPORT void VArchiviGuiInstall();
