/*
 * Reuses the laws' tree class with the markers' table and key.
 */
#include "VArchiviMarcatoriDefTable.h"
#include "VArchiviTagSide_p.h"

VArchiviMarcatoriDefTable::VArchiviMarcatoriDefTable(VdbDatabase *database)
    : VArchiviLeggiDefTable(database, VArchiviTagSide_p::Marcatori())
{
}
