#pragma once
#include "dedezov_gui_export.h"

class QWidget;
class VPMeasure;

// Installs the print windows of the library: archives get printers that
// measure with the real fonts, and the print options, column properties
// and report-group options open their dialogs. Called once at start-up by
// programs with windows.
DEDEZOV_GUI_EXPORT void VArchiviPrintGuiInstall();
// The measure over the real fonts that printers of this process share.
DEDEZOV_GUI_EXPORT VPMeasure &VArchiviPrintMeasure();
