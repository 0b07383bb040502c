/*
 * Helpers that read rows through the recordset's buffered values and find the archive behind a
 * referring row. FindCode builds on BufferedInt and BufferedText; ArchiveOfRow asks the database
 * instead.
 */
#include "VArchiviCodedTable_p.h"

#include "VArchiviNames.h"
#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include "VException.h"

namespace {
constexpr int kCodedMsgOfArchive = 15291;
}

namespace VArchiviCodedTable_p {

QString BufferedText(const VdbRecordset &recordset, VdbBookmark bm, int index)
{
    // A null value becomes an empty string, so FindCode with an empty code also matches a row
    // whose code is null.
    QVariant v;
    recordset.GetFieldBufferedValue(bm, index, v);
    return v.toString();
}

int BufferedInt(const VdbRecordset &recordset, VdbBookmark bm, int index)
{
    QVariant v;
    recordset.GetFieldBufferedValue(bm, index, v);
    return v.toInt();
}

VdbBookmark FindCode(const VdbRecordset &recordset, int codeIndex, int nIndex, int n, const QString &code)
{
    for (VdbBookmark bm = recordset.GetFirst(); !bm.IsNull(); bm = recordset.GetNextInOrder(bm))
        if ((n < 0 || BufferedInt(recordset, bm, nIndex) == n)
            && BufferedText(recordset, bm, codeIndex).compare(code, Qt::CaseInsensitive) == 0)
            return bm;
    return {};
}

QString ArchiveOfRow(VdbDatabase *database, const VdbRecordsetDeleteCheck::DeleteEntry &entry, long referringRowId)
{
    if (!database || entry.archiveColumn.isEmpty() || entry.rowIdColumn.isEmpty())
        return {};
    // A from with a space in it is taken as ready SQL and left alone; a bare name is bracketed, so
    // Chapters becomes [Chapters].
    const QString from = entry.from.contains(QLatin1Char(' ')) ? entry.from : QLatin1Char('[') + entry.from + QLatin1Char(']');
    // This only adds detail to a refusal, so a VException, no row found or archive 0 all end in
    // the empty text.
    try {
        long archive = 0;
        if (database->Lookup(archive, QLatin1Char('[') + entry.archiveColumn + QLatin1Char(']'), from,
                             QLatin1Char('[') + entry.rowIdColumn + QStringLiteral("]=?"), {qlonglong(referringRowId)})
            && archive)
            return VArchiviResource().LoadString(kCodedMsgOfArchive) + VArchiviShownPath(VArchiviPathName(database, archive, 0)) + QLatin1Char('"');
    } catch (const VException &) {
    }
    return {};
}

} // namespace VArchiviCodedTable_p
