#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"

#include <QHash>

// Which standard categories an archive uses, with the category's amount in
// the archive (table CategorieStandardPertinenti).
class DEDEZOV_EXPORT VCategorieStandardPertinentiTable : public VdbRecordset {
public:
    explicit VCategorieStandardPertinentiTable(VdbDatabase *database = nullptr);
    ~VCategorieStandardPertinentiTable() override;

    // The categories of the archive, of every subdivision or of n.
    void Open(long idArchivio);
    void Open(long idArchivio, unsigned char n);
    using VdbRecordset::Open;

    // Moves to the row of the category; 0 when there is none.
    int MoveToCategoria(long idCategoria);
    int ExistCategoria(long idCategoria) const;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdCategoriaStandard;
    VdbByteColumn m_Suddivisione;
    VdbDoubleColumn m_Importo;

private:
    void BuildIndex();
    QHash<long, long> m_byCategory; // category -> row id
};
