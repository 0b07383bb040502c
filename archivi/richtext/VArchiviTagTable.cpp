/*
 * Binds one recordset class to either the laws or the markers table, taking the table and column
 * names from the side given at construction. Opening it buffered registers four columns, whose
 * values the getters then read by bookmark without moving the current row's columns. Export and
 * import use one row layout for both sides, so only the binding of the flag differs.
 */
#include "VArchiviTagTable.h"
#include "VArchiviTagSide_p.h"

#include "VArchive.h"

VArchiviTagTable::VArchiviTagTable(VdbDatabase *database, const VArchiviTagSide_p &side)
    : VdbRecordset(database), m_bFlagBound(side.flagColumn != nullptr)
{
    // The names are plain char literals in the side, hence the conversion from Latin-1.
    SetOpenTable(QString::fromLatin1(side.table), 1);
    AddColumn(m_Id, side.key);
    SetIdName(QString::fromLatin1(side.key));
    AddColumn(m_InsOrder, "InsOrder");
    SetInsOrderName(QStringLiteral("InsOrder"));
    AddColumn(m_TAG, side.tagColumn);
    AddColumn(m_IdDaSost, side.defKey);
    if (m_bFlagBound)
        AddColumn(m_Flag, side.flagColumn);
    AddColumn(m_Note, "Note");
}

VArchiviTagTable::~VArchiviTagTable()
{
    // Closed here because the column members are destroyed before the base class destructor runs.
    Close();
}

void VArchiviTagTable::Open(int buffered)
{
    if (IsOpen())
        Close();
    // Clears any earlier filter, so that every row is read.
    SetOpenFilter(QString());
    // The columns are registered before the base class opens the recordset, and their indexes kept
    // for the getters.
    if (buffered) {
        m_nTAG = SetFieldBuffered(m_TAG);
        m_nIdDaSost = SetFieldBuffered(m_IdDaSost);
        m_nFlag = m_bFlagBound ? SetFieldBuffered(m_Flag) : -1;
        m_nNote = SetFieldBuffered(m_Note);
    }
    VdbRecordset::Open();
}

QString VArchiviTagTable::GetBufferedTAG(VdbBookmark bm) const
{
    QVariant v;
    GetFieldBufferedValue(bm, m_nTAG < 0 ? SetFieldBuffered(m_TAG) : m_nTAG, v);
    return v.toString();
}

long VArchiviTagTable::GetBufferedIdDaSost(VdbBookmark bm) const
{
    QVariant v;
    GetFieldBufferedValue(bm, m_nIdDaSost < 0 ? SetFieldBuffered(m_IdDaSost) : m_nIdDaSost, v);
    return long(v.toLongLong());
}

int VArchiviTagTable::GetBufferedFlag(VdbBookmark bm) const
{
    if (!m_bFlagBound)
        return 0;
    QVariant v;
    GetFieldBufferedValue(bm, m_nFlag < 0 ? SetFieldBuffered(m_Flag) : m_nFlag, v);
    // Any nonzero stored value counts as set: -1 gives 1.
    return v.toLongLong() != 0 ? 1 : 0;
}

QString VArchiviTagTable::GetBufferedNote(VdbBookmark bm) const
{
    QVariant v;
    GetFieldBufferedValue(bm, m_nNote < 0 ? SetFieldBuffered(m_Note) : m_nNote, v);
    return v.toString();
}

VdbBookmark VArchiviTagTable::FindByTAG(const QString &text) const
{
    // A linear walk that reads each row's TAG, so looking up many TAGs is better done through an
    // index built once.
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm))
        if (GetBufferedTAG(bm) == text)
            return bm;
    return {};
}

void VArchiviTagTable::OnExport(VArchive &ar, void *)
{
    // The flag is written for markers too, which keeps the row layout the same for both sides.
    ar << m_TAG << m_IdDaSost << m_Flag << m_Note;
}

void VArchiviTagTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    // Read into a local so that the stream advances past the flag even when no column is bound to
    // it.
    VdbBoolColumn flag;
    ar >> m_TAG >> m_IdDaSost >> flag >> m_Note;
    if (m_bFlagBound)
        m_Flag = flag;
    Update();
}
