#pragma once
#include "misure_export.h"

class VdbArchiveDef;

// The tables of the measurement archives (kinds 1 and 2): measurement rows
// (Misure), one per article of a price list, their quantity rows
// (MisureQuantita), the references of quantity rows to the building model
// (MisureRifQta), the names of the 20 categories (MisureCategorieNomi) and
// their values (MisureCategorie), the zones (MisureZone), the job price
// lists attached to an archive (MisureElenchi), the settings of an archive
// (MisureInfo) and the stored mapping of the model generation
// (MisureRevitData). The internal price list of an archive is a price list
// (tables of the price-list kind) carrying the measurement archive's id.
//
// Misure keeps its owning archive in IdComputo: its IdArchivio names the
// price list of the row's article. Measurement and quantity rows name a
// standard category of each of the 20 subdivisions (IdCategoriaStandard1 to
// 20), which keeps a category in use from being deleted.
MISURE_EXPORT VdbArchiveDef *VMisureGetArchiveDef();

// 2: the standard-category columns.
inline constexpr int kVMisureSchemaVersion = 2;
