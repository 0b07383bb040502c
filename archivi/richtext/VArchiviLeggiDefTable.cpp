/*
 * Opens one side's substitution tree as a recordset, with table and key names taken from the side
 * description. The same class thus serves the laws and, through the protected constructor, the
 * markers. Texts can be read by bookmark from buffered fields without making their row current.
 * Path texts are built by climbing from a row to its top parent.
 */
#include "VArchiviLeggiDefTable.h"
#include "VArchiviTagSide_p.h"

#include "VArchive.h"
#include "VException.h"

VArchiviLeggiDefTable::VArchiviLeggiDefTable(VdbDatabase *database)
    : VArchiviLeggiDefTable(database, VArchiviTagSide_p::Leggi())
{
}

VArchiviLeggiDefTable::VArchiviLeggiDefTable(VdbDatabase *database, const VArchiviTagSide_p &side)
    : VdbRecordset(database), VArchiviLeggiDeleteCheck(side)
{
    SetOpenTable(QString::fromLatin1(side.defTable), 1);
    AddColumn(m_Id, side.defKey);
    SetIdName(QString::fromLatin1(side.defKey));
    AddColumn(m_IdParent, "IdParent");
    SetIdParentName(QStringLiteral("IdParent"));
    AddColumn(m_DaSost, "DaSost");
    AddColumn(m_Note, "Note");
    SetOpenOrder(QStringLiteral("[DaSost]"));
}

VArchiviLeggiDefTable::~VArchiviLeggiDefTable()
{
    Close();
}

void VArchiviLeggiDefTable::Open(int buffered)
{
    if (IsOpen())
        Close();
    // The text fields are marked as buffered before the recordset opens, so that they are held
    // from the first load.
    if (buffered) {
        SetFieldBuffered(m_DaSost);
        SetFieldBuffered(m_Note);
    }
    VdbRecordset::Open();
}

QString VArchiviLeggiDefTable::GetBufferedDaSost(VdbBookmark bm) const
{
    QVariant v;
    // SetFieldBuffered also returns the field's index, so calling it here serves as the lookup
    // that the buffered read needs.
    GetFieldBufferedValue(bm, SetFieldBuffered(m_DaSost), v);
    return v.toString();
}

QString VArchiviLeggiDefTable::GetBufferedNote(VdbBookmark bm) const
{
    QVariant v;
    GetFieldBufferedValue(bm, SetFieldBuffered(m_Note), v);
    return v.toString();
}

QString VArchiviLeggiDefTable::GetBufferedDaSost(long id) const
{
    if (id == 0)
        return {};
    const VdbBookmark bm = GetBookmark(id);
    return bm.IsNull() ? QString() : GetBufferedDaSost(bm);
}

void VArchiviLeggiDefTable::OnExport(VArchive &ar, void *)
{
    ar << qint32(m_Id.GetValue()) << m_DaSost << m_Note;
}

void VArchiviLeggiDefTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    qint32 key = 0;
    // The old key is read only to get past it in the stream. Update then stores the row under a
    // new one.
    ar >> key >> m_DaSost >> m_Note;
    Update();
}

// Climbs from the current row to the top and puts each text in front of the path so far. A row
// "Paragraph 12" below a top row "Substitution" gives "Substitution/Paragrap": the lower text is
// cut to 8 characters, the top one kept whole. Without a current row the result is empty, and if a
// read fails it is the part built until then.
QString VArchiviGetDefLeggeCodice(VdbRecordset &recordset)
{
    const VdbBookmark saved = recordset.GetBookmark();
    QString path;
    const int daSost = [&recordset] {
        for (VdbColumn *c : recordset.Columns())
            if (c->GetName() == QLatin1String("DaSost"))
                return recordset.SetFieldBuffered(*c);
        return -1;
    }();
    try {
        for (VdbBookmark bm = saved; !bm.IsNull(); bm = recordset.GetParent(bm)) {
            QVariant v;
            recordset.GetFieldBufferedValue(bm, daSost, v);
            QString part = v.toString();
            if (!recordset.GetParent(bm).IsNull())
                part = part.left(8);
            path = path.isEmpty() ? part : part + QLatin1Char('/') + path;
        }
    } catch (const VException &) {
    }
    return path;
}

QString VArchiviGetDefMarcatoreCodice(VdbRecordset &recordset)
{
    return VArchiviGetDefLeggeCodice(recordset);
}
