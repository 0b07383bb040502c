/*
 * Reads the links between an archive and its categories and keeps a map from category to row id
 * beside them. Both Open calls set filter and defaults first, open the rows, then build the map
 * that MoveToCategoria and ExistCategoria search.
 */
#include "VCategorieStandardPertinentiTable.h"

VCategorieStandardPertinentiTable::VCategorieStandardPertinentiTable(VdbDatabase *database) : VdbRecordset(database)
{
    SetOpenTable(QStringLiteral("CategorieStandardPertinenti"), 1);
    AddColumn(m_Id, "Id");
    SetIdName(QStringLiteral("Id"));
    AddColumn(m_IdArchivio, "IdArchivio");
    SetArchiveName(QStringLiteral("IdArchivio"));
    AddColumn(m_IdCategoriaStandard, "IdCategoriaStandard");
    AddColumn(m_Suddivisione, "Suddivisione");
    AddColumn(m_Importo, "Importo");
}

VCategorieStandardPertinentiTable::~VCategorieStandardPertinentiTable()
{
    Close();
}

void VCategorieStandardPertinentiTable::Open(long idArchivio)
{
    if (IsOpen())
        Close();
    SetOpenFilter(QString());
    SetArchiveDefault(idArchivio);
    // Clears the default a former Open for one subdivision may have left, so new rows do not take
    // that number.
    m_Suddivisione.SetDefaultValue(QVariant());
    VdbRecordset::Open();
    BuildIndex();
}

void VCategorieStandardPertinentiTable::Open(long idArchivio, unsigned char n)
{
    if (IsOpen())
        Close();
    SetOpenFilter(QStringLiteral("[Suddivisione]=?"), {int(n)});
    SetArchiveDefault(idArchivio);
    m_Suddivisione.SetDefaultValue(int(n));
    VdbRecordset::Open();
    BuildIndex();
}

void VCategorieStandardPertinentiTable::BuildIndex()
{
    m_byCategory.clear();
    const int column = SetFieldBuffered(m_IdCategoriaStandard);
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm)) {
        QVariant v;
        GetFieldBufferedValue(bm, column, v);
        const long category = long(v.toLongLong());
        // Links without a category are left out, and of several rows for one category the first
        // keeps its place.
        if (category && !m_byCategory.contains(category))
            m_byCategory.insert(category, GetId(bm));
    }
}

int VCategorieStandardPertinentiTable::MoveToCategoria(long idCategoria)
{
    // A miss may be a row added since the map was built, so it is built once more before giving
    // up. ExistCategoria is const and does not do this.
    if (!m_byCategory.contains(idCategoria))
        BuildIndex();
    const auto it = m_byCategory.constFind(idCategoria);
    return it != m_byCategory.cend() && Move(it.value()) ? 1 : 0;
}

int VCategorieStandardPertinentiTable::ExistCategoria(long idCategoria) const
{
    return m_byCategory.contains(idCategoria) ? 1 : 0;
}
