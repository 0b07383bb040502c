/*
 * Merges one value record from an export stream into the value table. Load replaces the file's
 * category and attribute ids by those of the target, so that the key from GetCode can be compared
 * with the one GetSearchCode builds from a stored row. Save then copies the columns to the table's
 * row.
 */
#include "VCategorieStandardAttributiValueTableUpgrade.h"
#include "VCategorieStandardAttributiValueTable.h"

#include "VdbTableMaps.h"
#include "VArchive.h"

namespace {

void valuRemap(VdbLongColumn &column, VdbTableMaps *maps, const QString &table)
{
    long to = 0;
    if (maps && !column.IsNull() && maps->Get(table, column.GetValue(), to))
        column = to;
    else
        column.SetNull();
}

QString valuKey(long category, long attribute)
{
    // Category 12 with attribute 7 gives "12|7"; both code methods build their key here, so the
    // two forms cannot drift apart.
    return QStringLiteral("%1|%2").arg(category).arg(attribute);
}

} // namespace

void VCategorieStandardAttributiValueTableUpgrade::Load(unsigned, VArchive &ar, VdbTableMaps *maps)
{
    ar >> m_Id >> m_IdCategoriaStandard >> m_IdCategorieStandardAttributo >> m_ValoreIntero >> m_ValoreDouble
        >> m_ValoreTesto >> m_ValoreDate;
    // Mapped here and not in Save, because GetCode makes its key from these columns.
    valuRemap(m_IdCategoriaStandard, maps, QStringLiteral("CategorieStandard"));
    valuRemap(m_IdCategorieStandardAttributo, maps, QStringLiteral("CategorieStandardAttributi"));
}

QString VCategorieStandardAttributiValueTableUpgrade::GetCode(int)
{
    return valuKey(m_IdCategoriaStandard.GetValue(), m_IdCategorieStandardAttributo.GetValue());
}

QString VCategorieStandardAttributiValueTableUpgrade::GetSearchCode(VdbBookmark bm)
{
    auto *table = static_cast<VCategorieStandardAttributiValueTable *>(GetRecordset());
    QVariant category, attribute;
    table->GetFieldBufferedValue(bm, table->SetFieldBuffered(table->m_IdCategoriaStandard), category);
    table->GetFieldBufferedValue(bm, table->SetFieldBuffered(table->m_IdCategorieStandardAttributo), attribute);
    return valuKey(long(category.toLongLong()), long(attribute.toLongLong()));
}

void VCategorieStandardAttributiValueTableUpgrade::Save(unsigned, VArchive &, VdbTableMaps *)
{
    auto *t = static_cast<VCategorieStandardAttributiValueTable *>(GetRecordset());
    // The file's row id is not copied, and the archive is neither in the stream nor set here.
    t->m_IdCategoriaStandard = m_IdCategoriaStandard;
    t->m_IdCategorieStandardAttributo = m_IdCategorieStandardAttributo;
    t->m_ValoreIntero = m_ValoreIntero;
    t->m_ValoreDouble = m_ValoreDouble;
    t->m_ValoreTesto = m_ValoreTesto;
    t->m_ValoreDate = m_ValoreDate;
    t->Update();
}
