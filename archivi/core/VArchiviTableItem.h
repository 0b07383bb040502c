#pragma once
#include "dedezov_export.h"
#include <QString>

// What the catalogue keeps in memory of each archive row: the name, the
// type code and four flags. Filled by VArchiviTable from the row.
class DEDEZOV_EXPORT VArchiviTableItem {
public:
    enum Flags : unsigned char {
        flagLavoro = 0x01,    // a type-250 row that is a job
        flagDeleted = 0x02,   // in the recycle bin (itself or below an archive there)
        flagUnico = 0x04,     // the unique archive of its type
        flagBancaDati = 0x08, // belongs to a data bank
    };

    QString m_strName;
    long m_nType = 0;
    unsigned char m_nFlags = 0;

    int IsLavoro() const { return (m_nFlags & flagLavoro) ? 1 : 0; }
    int IsDeleted() const { return (m_nFlags & flagDeleted) ? 1 : 0; }
    int IsUnico() const { return (m_nFlags & flagUnico) ? 1 : 0; }
    int IsBancaDati() const { return (m_nFlags & flagBancaDati) ? 1 : 0; }
};
