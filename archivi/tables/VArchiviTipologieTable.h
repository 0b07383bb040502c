#pragma once
#include "dedezov_export.h"
#include "VArchiviTipologieTreeTable.h"

#include <QByteArray>

// The tree item of a type of archive.
struct DEDEZOV_EXPORT VArchiviTipologieTableItem_t {
    int m_nReserved = 0;
    QString m_strCodice;
};

// The types of archive of a job database (table ArchiviTipologie), which
// catalogue rows point to; a type in use cannot be deleted.
class DEDEZOV_EXPORT VArchiviTipologieTable : public VArchiviTipologieTreeTable<VArchiviTipologieTableItem_t> {
public:
    explicit VArchiviTipologieTable(VdbDatabase *database = nullptr);

    void OnItemGetData(Item_t *item) override;

    // The plain text of a description as lists show it: the standard
    // language, its short text when it marks one, no markup keys, cut to
    // maxLength characters.
    static QString AnalizeDescrizione(const QByteArray &rtf, int maxLength);
};
