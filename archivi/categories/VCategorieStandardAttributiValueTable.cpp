/*
 * Reads and writes the attribute values of categories, in modes chosen by the Open overloads.
 * Opened on one archive with one or several categories, it builds a hash from category and
 * attribute to row id, which MoveToAttributo uses to make a value's row current. The import and
 * copy methods translate category and attribute ids through maps, since ids differ between
 * databases.
 */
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
    // Closed here while the bound columns still exist: members are destroyed before the base class
    // destructor runs.
    Close();
}

void VCategorieStandardAttributiValueTable::Open(long idArchivio)
{
    if (IsOpen())
        Close();
    m_byAttribute.clear();
    // This mode has no index, so MoveToAttributo and ExistAttributo find nothing in it.
    m_bIndexed = false;
    m_bSeveral = false;
    m_idCategoria = 0;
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
    // With archive 0 the rows of several archives could share a category and attribute; the key
    // would not be unique, so no index is built.
    m_bIndexed = idArchivio != 0;
    m_bSeveral = false;
    m_idCategoria = idCategoria;
    SetOpenFilter(QStringLiteral("[IdCategoriaStandard]=?"), {qlonglong(idCategoria)});
    m_IdCategoriaStandard.SetDefaultValue(qlonglong(idCategoria));
    SetArchiveDefault(idArchivio);
    VdbRecordset::Open();
    if (m_bIndexed)
        BuildIndex();
}

void VCategorieStandardAttributiValueTable::Open(long idArchivio, const QList<long> &categorie)
{
    if (IsOpen())
        Close();
    m_byAttribute.clear();
    m_bIndexed = idArchivio != 0;
    m_bSeveral = true;
    m_idCategoria = 0;
    // Three categories give IN (?,?,?) with the ids bound in the same order. An empty list gives
    // 1=0, which matches no row, because IN () is not standard SQL.
    QStringList marks;
    QVariantList ids;
    for (long id : categorie) {
        marks << QStringLiteral("?");
        ids << qlonglong(id);
    }
    // No value column has an index of its own: one read for many categories
    // costs what one read for a single category costs.
    SetOpenFilter(marks.isEmpty() ? QStringLiteral("1=0")
                                  : QStringLiteral("[IdCategoriaStandard] IN (%1)").arg(marks.join(QLatin1Char(','))),
                  ids);
    m_IdCategoriaStandard.SetDefaultValue(QVariant());
    SetArchiveDefault(idArchivio);
    VdbRecordset::Open();
    if (m_bIndexed)
        BuildIndex();
}

void VCategorieStandardAttributiValueTable::BuildIndex()
{
    m_byAttribute.clear();
    const int category = SetFieldBuffered(m_IdCategoriaStandard);
    const int attributeColumn = SetFieldBuffered(m_IdCategorieStandardAttributo);
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm)) {
        QVariant c, a;
        GetFieldBufferedValue(bm, category, c);
        GetFieldBufferedValue(bm, attributeColumn, a);
        const long attribute = long(a.toLongLong());
        // Category 5 and attribute 7 give 5 * 2^32 + 7 = 21474836487. For a repeated key the first
        // row read stays in the index, and rows without an attribute are left out.
        const quint64 key = Key(long(c.toLongLong()), attribute);
        if (attribute && !m_byAttribute.contains(key))
            m_byAttribute.insert(key, GetId(bm));
    }
}

int VCategorieStandardAttributiValueTable::MoveToAttributo(long idAttributo)
{
    if (!m_bIndexed)
        return 0;
    // With a single category, a key that is not found rebuilds the index, so looking up an
    // attribute that has no value costs a pass over the rows.
    const quint64 key = Key(m_idCategoria, idAttributo);
    // Rows added since the index was built count too (a read of several
    // categories is not written to).
    if (!m_bSeveral && !m_byAttribute.contains(key))
        BuildIndex();
    const auto it = m_byAttribute.constFind(key);
    return it != m_byAttribute.cend() && Move(it.value()) ? 1 : 0;
}

int VCategorieStandardAttributiValueTable::ExistAttributo(long idAttributo) const
{
    // Unlike MoveToAttributo this does not rebuild the index, so a row added since the last build
    // is not seen.
    return m_bIndexed && m_byAttribute.contains(Key(m_idCategoria, idAttributo)) ? 1 : 0;
}

void VCategorieStandardAttributiValueTable::OnExport(VArchive &ar, void *)
{
    // OnImport and the upgrade reader take the fields in this same order; the archive is not
    // written.
    ar << m_Id << m_IdCategoriaStandard << m_IdCategorieStandardAttributo << m_ValoreIntero << m_ValoreDouble
       << m_ValoreTesto << m_ValoreDate;
}

void VCategorieStandardAttributiValueTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *maps)
{
    // The file's ids go into local columns, as they mean nothing in this database until they are
    // mapped.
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
