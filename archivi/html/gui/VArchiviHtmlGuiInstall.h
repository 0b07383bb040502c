#pragma once
#include "dedezov_html_gui_export.h"

// Installs the windows of the HTML part: the component wizards on the
// archive's hook, and the help window as the help viewer. A host program
// calls it once after its application object exists.
DEDEZOV_HTML_GUI_EXPORT void VArchiviHtmlGuiInstall();

// The same for a program that loads the library when it first needs it
// (VArchiviHtmlLoader).
extern "C" DEDEZOV_HTML_GUI_EXPORT void VArchiviHtmlGuiPluginInstall();
