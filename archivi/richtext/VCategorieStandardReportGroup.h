#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardTable.h"
#include "VTableReportGroup.h"

// Report group by standard category of one subdivision.
class DEDEZOV_EXPORT VCategorieStandardReportGroup : public VTableReportGroup<VCategorieStandardTable> {
public:
    void DataOpen(VdbDatabase *database, unsigned char suddivisione);
    void Data(VCategorieStandardTable *table, unsigned char suddivisione);
    unsigned char GetSuddivisione() const { return m_nSuddivisione; }

    // As the chapters' keys, on the categories of the group's subdivision.
    void KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive, VCategorieStandardTable::IEData_t *data,
                        VCategorieStandardTable *table, VdbDatabase *database);

protected:
    QString DialogName() const override { return QStringLiteral("VCategorieStandardReportOptionDialog"); }
    QString MapName() const override { return QStringLiteral("CategorieStandard"); }

private:
    unsigned char m_nSuddivisione = 0;
};
