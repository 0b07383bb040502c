#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardNomiTable.h"

#include "VGridCore.h"

#include <QList>

// The grid of the subdivision-names dialog: one row per subdivision with
// its label, name and short name. It edits copies; Save writes them.
class DEDEZOV_EXPORT VCategorieStandardNomiGrid : public VGridCore {
public:
    enum ColumnId { ColSuddivisione = 103, ColNome = 104, ColNomeBreve = 105 };

    VCategorieStandardNomiGrid();
    ~VCategorieStandardNomiGrid() override;

    // The twenty subdivisions of the table (opened with its cache).
    void Load(VCategorieStandardNomiTable &table);
    // Stores the rows in order; stops at the first that fails (1 when all
    // were stored).
    int Save(VCategorieStandardNomiTable &table);
    const QList<VCategorieStandardNomiTable::TCache> &Rows() const { return m_rows; }

    void DataExchange(VGridData &data) override;

private:
    QList<VCategorieStandardNomiTable::TCache> m_rows;
};
