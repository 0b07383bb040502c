#pragma once
#include "dedezov_export.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"

#include <QHash>
#include <QList>

// The values of the category attributes in the archives (table
// CategorieStandardAttributiValore): at most one row per archive, category
// and attribute; the column used follows the attribute's type (text
// ValoreTesto, integer and list ValoreIntero, decimal ValoreDouble, date
// ValoreDate).
class DEDEZOV_EXPORT VCategorieStandardAttributiValueTable : public VdbRecordset {
public:
    explicit VCategorieStandardAttributiValueTable(VdbDatabase *database = nullptr);
    ~VCategorieStandardAttributiValueTable() override;

    // The values of one archive (0: of all); new rows get the archive.
    void Open(long idArchivio);
    // The values of one category in one archive, indexed by attribute.
    void Open(long idArchivio, long idCategoria);
    using VdbRecordset::Open;

    // The values of several categories of one archive in one read (for
    // reading only); SetCategoria chooses whose values MoveToAttributo finds.
    void Open(long idArchivio, const QList<long> &categorie);
    void SetCategoria(long idCategoria) { m_idCategoria = idCategoria; }

    // Moves to the value of the attribute; 0 when there is none.
    int MoveToAttributo(long idAttributo);
    int ExistAttributo(long idAttributo) const;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdCategoriaStandard;
    VdbLongColumn m_IdCategorieStandardAttributo;
    VdbLongColumn m_ValoreIntero;
    VdbDoubleColumn m_ValoreDouble;
    VdbTextColumn m_ValoreTesto{0, adLongVarWChar};
    VdbDateColumn m_ValoreDate;

protected:
    // Stream rows: Id, category, attribute, the four values.
    void OnExport(VArchive &ar, void *context) override;
    // The category and the attribute come through the maps of
    // "CategorieStandard" and "CategorieStandardAttributi" (null when not
    // mapped).
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    long OnCopy(VdbRecordset &source, VdbTableMaps *maps) override;

private:
    void BuildIndex();
    static quint64 Key(long idCategoria, long idAttributo)
    {
        return (quint64(quint32(idCategoria)) << 32) | quint32(idAttributo);
    }
    QHash<quint64, long> m_byAttribute; // category and attribute -> row id
    long m_idCategoria = 0;
    bool m_bIndexed = false;
    bool m_bSeveral = false;
};
