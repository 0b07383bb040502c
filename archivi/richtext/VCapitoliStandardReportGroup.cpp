/*
 * Opens the chapters table for the group, or borrows a caller's, and passes layout keys to the
 * shared serialisation together with the table their codes refer to.
 */
#include "VCapitoliStandardReportGroup.h"

void VCapitoliStandardReportGroup::DataOpen(VdbDatabase *database)
{
    DataClose();
    if (!database)
        return;
    auto table = std::make_unique<VCapitoliStandardTable>(database);
    table->Open(1);
    // Taken before the move, since the order in which arguments are evaluated is unspecified.
    VCapitoliStandardTable *t = table.get();
    Use(t, std::move(table));
}

void VCapitoliStandardReportGroup::KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive,
                                                  VCapitoliStandardTable::IEData_t *data, VCapitoliStandardTable *table,
                                                  VdbDatabase *database)
{
    // Only loading without a given table falls back on the group's own, opened once and then
    // reused.
    if (!archive.IsStoring() && !table) {
        if (!m_pTable)
            DataOpen(database);
        table = m_pTable;
    }
    KeyIESerializeIn(keys, archive, data ? &data->Maps() : nullptr, table);
}
