#pragma once
#include "capitolati_export.h"

class VArchive;
class VdbDatabase;

// The chapters and articles of a specifications archive as its model
// carries them (codes and titles; element types and texts stay behind):
// what the archive's import reads. 0 when the archive cannot be read.
CAPITOLATI_EXPORT int VCapitolatiExportArticoli(VdbDatabase *database, long id, VArchive &archive);
