#pragma once
#include "dedezov_gui_export.h"

// Installs the windows of the library's web access (the proxy login).
DEDEZOV_GUI_EXPORT void VArchiviWebGuiInstall();
