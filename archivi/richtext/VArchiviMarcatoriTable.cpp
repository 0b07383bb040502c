/*
 * Hands the markers' side description to the shared TAG table.
 */
#include "VArchiviMarcatoriTable.h"
#include "VArchiviTagSide_p.h"

VArchiviMarcatoriTable::VArchiviMarcatoriTable(VdbDatabase *database)
    : VArchiviTagTable(database, VArchiviTagSide_p::Marcatori())
{
}
