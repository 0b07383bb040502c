#pragma once
#include "dedezov_export.h"

class VPMeasure;

// Gives the archives their printers: from now on an archive's GetPrinter
// makes a VPrinter that measures text with the given measure (not owned;
// null: the fixed proportions of VPMeasureFixed) and knows every archive
// kind's prints. Closing an archive in the middle of a run ends the run.
DEDEZOV_EXPORT void VArchiviPrintInstall(VPMeasure *measure);
// Takes the printers away again (archives answer no printer).
DEDEZOV_EXPORT void VArchiviPrintUninstall();
