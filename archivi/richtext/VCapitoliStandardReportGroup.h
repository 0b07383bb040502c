#pragma once
#include "dedezov_export.h"
#include "VCapitoliStandardTable.h"
#include "VTableReportGroup.h"

// Report group by standard chapter, with a second code column.
class DEDEZOV_EXPORT VCapitoliStandardReportGroup : public VTableReportGroup<VCapitoliStandardTable> {
public:
    // The group's own table of the database, its nine top chapters made
    // when missing.
    void DataOpen(VdbDatabase *database);
    void Data(VCapitoliStandardTable *table) { Use(table, nullptr); }

    // Layout keys; the import context's maps (or none) first, then the code
    // in the given table, or in the group's own opened on the database.
    void KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive, VCapitoliStandardTable::IEData_t *data,
                        VCapitoliStandardTable *table, VdbDatabase *database);

protected:
    QString DialogName() const override { return QStringLiteral("VCapitoliStandardReportOptionDialog"); }
    QString MapName() const override { return QStringLiteral("CapitoliStandard"); }
};
