/*
 * Works like the chapters' group, but its table is opened for one subdivision, which the group
 * remembers for when loading layout keys has to open the table itself.
 */
#include "VCategorieStandardReportGroup.h"

void VCategorieStandardReportGroup::DataOpen(VdbDatabase *database, unsigned char suddivisione)
{
    DataClose();
    // Stored before the null check, so the subdivision is kept even when no table is opened.
    m_nSuddivisione = suddivisione;
    if (!database)
        return;
    auto table = std::make_unique<VCategorieStandardTable>(database);
    table->Open(suddivisione);
    VCategorieStandardTable *t = table.get();
    Use(t, std::move(table));
}

void VCategorieStandardReportGroup::Data(VCategorieStandardTable *table, unsigned char suddivisione)
{
    m_nSuddivisione = suddivisione;
    // The null owner leaves the table with the caller, who must keep it alive while the group uses
    // it.
    Use(table, nullptr);
}

void VCategorieStandardReportGroup::KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive,
                                                   VCategorieStandardTable::IEData_t *data,
                                                   VCategorieStandardTable *table, VdbDatabase *database)
{
    if (!archive.IsStoring() && !table) {
        // Reuses the subdivision set last, or 0 if none was ever set.
        if (!m_pTable)
            DataOpen(database, m_nSuddivisione);
        table = m_pTable;
    }
    KeyIESerializeIn(keys, archive, data ? &data->Maps() : nullptr, table);
}
