#include "VCategorieStandardAttributiValueTable.h"

#include "VdbTableMaps.h"
#include "VArchive.h"

namespace {

const QString kValCategories = QStringLiteral("CategorieStandard");
const QString kValAttributes = QStringLiteral("CategorieStandardAttributi");

// An id through a map; null when the map does not hold it.
void valRemap(VdbLongColumn &column, long id, VdbTableMaps *maps, const QString &table)
{
    long to = 0;
    if (maps && id && maps->Get(table, id, to))
        column = to;
    else
        column.SetNull();
}

} // namespace

VCategorieStandardAttributiValueTable::VCategorieStandardAttributiValueTable(VdbDatabase *database)
    : VdbRecordset(database)
{
    SetOpenTable(QStringLiteral("CategorieStandardAttributiValore"), 1);
    AddColumn(m_Id, "Id");
    SetIdName(QStringLiteral("Id"));
    AddColumn(m_IdArchivio, "IdArchivio");
    SetArchiveName(QStringLiteral("IdArchivio"));
    AddColumn(m_IdCategoriaStandard, "IdCategoriaStandard");
    AddColumn(m_IdCategorieStandardAttributo, "IdCategorieStandardAttributo");
    AddColumn(m_ValoreIntero, "ValoreIntero");
    AddColumn(m_ValoreDouble, "ValoreDouble");
    AddColumn(m_ValoreTesto, "ValoreTesto");
    AddColumn(m_ValoreDate, "ValoreDate");
}

VCategorieStandardAttributiValueTable::~VCategorieStandardAttributiValueTable()
{
    Close();
}

void VCategorieStandardAttributiValueTable::Open(long idArchivio)
{
    if (IsOpen())
        Close();
    m_byAttribute.clear();
    m_bIndexed = false;
    SetOpenFilter(QString());
    m_IdCategoriaStandard.SetDefaultValue(QVariant());
    SetArchiveDefault(idArchivio);
    VdbRecordset::Open();
}

void VCategorieStandardAttributiValueTable::Open(long idArchivio, long idCategoria)
{
    if (IsOpen())
        Close();
    m_byAttribute.clear();
    m_bIndexed = idArchivio != 0;
    SetOpenFilter(QStringLiteral("[IdCategoriaStandard]=?"), {qlonglong(idCategoria)});
    m_IdCategoriaStandard.SetDefaultValue(qlonglong(idCategoria));
    SetArchiveDefault(idArchivio);
    VdbRecordset::Open();
    if (m_bIndexed)
        BuildIndex();
}

void VCategorieStandardAttributiValueTable::BuildIndex()
{
    m_byAttribute.clear();
    const int column = SetFieldBuffered(m_IdCategorieStandardAttributo);
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm)) {
        QVariant v;
        GetFieldBufferedValue(bm, column, v);
        const long attribute = long(v.toLongLong());
        if (attribute && !m_byAttribute.contains(attribute))
            m_byAttribute.insert(attribute, GetId(bm));
    }
}

int VCategorieStandardAttributiValueTable::MoveToAttributo(long idAttributo)
{
    if (!m_bIndexed)
        return 0;
    // Rows added since the index was built count too.
    if (!m_byAttribute.contains(idAttributo))
        BuildIndex();
    const auto it = m_byAttribute.constFind(idAttributo);
    return it != m_byAttribute.cend() && Move(it.value()) ? 1 : 0;
}

int VCategorieStandardAttributiValueTable::ExistAttributo(long idAttributo) const
{
    return m_bIndexed && m_byAttribute.contains(idAttributo) ? 1 : 0;
}

void VCategorieStandardAttributiValueTable::OnExport(VArchive &ar, void *)
{
    ar << m_Id << m_IdCategoriaStandard << m_IdCategorieStandardAttributo << m_ValoreIntero << m_ValoreDouble
       << m_ValoreTesto << m_ValoreDate;
}

void VCategorieStandardAttributiValueTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *maps)
{
    VdbLongColumn fileId, category, attribute;
    ar >> fileId >> category >> attribute >> m_ValoreIntero >> m_ValoreDouble >> m_ValoreTesto >> m_ValoreDate;
    valRemap(m_IdCategoriaStandard, category.GetValue(), maps, kValCategories);
    valRemap(m_IdCategorieStandardAttributo, attribute.GetValue(), maps, kValAttributes);
    Update();
}

long VCategorieStandardAttributiValueTable::OnCopy(VdbRecordset &source, VdbTableMaps *maps)
{
    auto &from = static_cast<VCategorieStandardAttributiValueTable &>(source);
    valRemap(m_IdCategoriaStandard, from.m_IdCategoriaStandard.GetValue(), maps, kValCategories);
    valRemap(m_IdCategorieStandardAttributo, from.m_IdCategorieStandardAttributo.GetValue(), maps, kValAttributes);
    m_ValoreIntero = from.m_ValoreIntero;
    m_ValoreDouble = from.m_ValoreDouble;
    m_ValoreTesto = from.m_ValoreTesto;
    m_ValoreDate = from.m_ValoreDate;
    return Update();
}
