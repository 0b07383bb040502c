#pragma once
#include "dedezov_export.h"
#include <QString>

class VArchiviTable;

// Throws, with the message the catalogue gives when it stores a row, for a
// name it refuses: one holding "\" (the separator of catalogue paths) or
// longer than the column Name. Callers check before they replace or make
// anything, so that a refused name costs nothing.
DEDEZOV_EXPORT void VArchiviCheckName(const VArchiviTable &table, const QString &name);
