#pragma once
#include "dedezov_export.h"

class VdbArchiveDef;
class VdbDatabase;

// The schema definitions of the laws database ("Leggi": tables LeggiSost and
// Leggi) and of the markers database ("Marcatori": MarcatoriSost and
// Marcatori), version 3 each, built and joined to the layer's list when the
// library loads. Version 2 kept the substitution text inline in the main
// table's DaSost; the upgrade moves each distinct text into the
// substitution table.
DEDEZOV_EXPORT void VArchiviLeggiArchiveDefInit();
DEDEZOV_EXPORT void VArchiviMarcatoriArchiveDefInit();
DEDEZOV_EXPORT VdbArchiveDef *VArchiviGetLeggiArchiveDef();
DEDEZOV_EXPORT VdbArchiveDef *VArchiviGetMarcatoriArchiveDef();

// Check callbacks for VdbDatabaseCheck: 1 when the schema is right or has
// been brought up to date (or the database is not open), 0 when not.
DEDEZOV_EXPORT int VArchiviLeggiDatabaseCheck(VdbDatabase *database);
DEDEZOV_EXPORT int VArchiviMarcatoriDatabaseCheck(VdbDatabase *database);

// Upgrade steps from version 2.
DEDEZOV_EXPORT bool VArchiviLeggiUpgradeV2(VdbDatabase *database, int phase);
DEDEZOV_EXPORT bool VArchiviMarcatoriUpgradeV2(VdbDatabase *database, int phase);
