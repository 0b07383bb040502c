#pragma once
#include "dedezov_export.h"
#include "VArchiviReferenceListTable.h"

// The list item of a payment term: its name.
struct DEDEZOV_EXPORT VPagamentiItem_t {
    QString m_strCodice;
};

// The payment terms of a job database (table Pagamenti), in list order. A
// term that site documents or subjects use cannot be deleted.
class DEDEZOV_EXPORT VPagamentiTable : public VArchiviReferenceListTable<VPagamentiItem_t> {
public:
    explicit VPagamentiTable(VdbDatabase *database = nullptr);

    // Export and import rows: Id, Nome, and from version 101 Descrizione.
    void OnExport(VArchive &ar, Item_t *item, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    // Refuses a name another term has.
    long Update() override;

    VdbTextColumn m_Nome{25};
};
