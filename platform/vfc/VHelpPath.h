#pragma once
#include "vfc_export.h"
#include <QString>

// The folder of the help pages: "Program"/"Help" of the suite's
// configuration, else of the program's own profile; empty when unset.
VFC_EXPORT QString VHelpGetPath();
// Stores the folder in the suite's configuration.
VFC_EXPORT void VHelpSetPath(const QString &folder);
