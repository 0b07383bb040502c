#pragma once
#include "dedezov_export.h"
#include "VResourceLanguage.h"

// The texts of the archive library: every message and name it shows is
// loaded through this object, in the current language.
DEDEZOV_EXPORT const VResourceLanguage &VArchiviResource();
// A text of the library by message id, in the current language.
DEDEZOV_EXPORT QString VArchiviLoadString(int id);
