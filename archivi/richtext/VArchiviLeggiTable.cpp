/*
 * Hands the laws' side description to the shared TAG table.
 */
#include "VArchiviLeggiTable.h"
#include "VArchiviTagSide_p.h"

VArchiviLeggiTable::VArchiviLeggiTable(VdbDatabase *database) : VArchiviTagTable(database, VArchiviTagSide_p::Leggi()) {}
