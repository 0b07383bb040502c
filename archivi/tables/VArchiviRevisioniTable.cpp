/*
 * Holds the revisions of archives as an open recordset and carries them through export and import.
 * Open chooses the archive, for the filter and for new rows; MoveFirst and MoveNext then walk the
 * rows with m_cursor, and Export uses that same walk. Import adds rows inside one transaction.
 * VArchiviGetLastRevisione asks the database directly and opens a table of its own only when it
 * has to create the first revision.
 */
#include "VArchiviRevisioniTable.h"
#include "VArchiviReferenceTable_p.h"

#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VEditorRtfToText.h"
#include "VArchive.h"
#include "VException.h"
#include "VProgress.h"

#include <QIODevice>
#include <QSqlQuery>

namespace {

constexpr int kRevMsgExport = 15228;
constexpr int kRevMsgImport = 15229;

// The user stopped the import: the rows go back.
struct revStopped {};

// A date as the database holds it.
QDateTime revStoredDate(const QVariant &value)
{
    // A loose column, bound to no table, converts the raw query value by the column's own rules.
    VdbDateColumn column;
    column.Assign(value);
    return column.GetValue();
}

long revMapped(const QHash<long, long> &map, long id)
{
    // With a map of 5 to 12, id 5 becomes 12 and id 7 stays 7.
    return map.value(id, id);
}

} // namespace

VArchiviRevisioniTable::VArchiviRevisioniTable(VdbDatabase *database) : VdbRecordset(database)
{
    SetOpenTable(QStringLiteral("ArchiviRevisione"), 1);
    AddColumn(m_Id, "Id");
    SetIdName(QStringLiteral("Id"));
    AddColumn(m_IdArchivio, "IdArchivio");
    AddColumn(m_Data, "Data");
    AddColumn(m_Numero, "Numero");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    AddColumn(m_IdSoggettiAutore, "IdSoggettiAutore");
    AddColumn(m_BackupFileName, "BackupFileName");
    AddColumn(m_IdElaborato, "IdElaborato");
}

VArchiviRevisioniTable::~VArchiviRevisioniTable()
{
    // Closed here while the bound columns still exist; they are destroyed before the base
    // destructor runs.
    Close();
}

int VArchiviRevisioniTable::Open(long idArchivio)
{
    try {
        if (IsOpen())
            Close();
        // Filter and default are cleared first, so that Open(0) after Open(7) is not still limited
        // to archive 7 and gives new rows no archive.
        SetOpenFilter(QString());
        m_IdArchivio.SetDefaultValue(QVariant());
        if (idArchivio) {
            SetOpenFilter(QStringLiteral("[IdArchivio]=?"), {qlonglong(idArchivio)});
            m_IdArchivio.SetDefaultValue(qlonglong(idArchivio));
        }
        SetOpenOrder(QStringLiteral("[Numero]"));
        VdbRecordset::Open();
        MoveFirst();
        return 1;
    } catch (const VException &e) {
        // The failure has been shown to the user by now; the caller only tests for 0.
        e.ReportError();
        return 0;
    }
}

void VArchiviRevisioniTable::MoveFirst()
{
    // A closed or empty table leaves the cursor null, so IsEOF is true at once and a walk does
    // nothing.
    m_cursor = IsOpen() ? GetFirst() : VdbBookmark();
    if (!m_cursor.IsNull())
        MoveBookmark(m_cursor);
}

void VArchiviRevisioniTable::MoveNext()
{
    if (m_cursor.IsNull())
        return;
    // At the end only the cursor becomes null; the recordset is not moved again. The loop must
    // therefore test IsEOF, not the columns.
    m_cursor = GetNext(m_cursor);
    if (!m_cursor.IsNull())
        MoveBookmark(m_cursor);
}

void VArchiviRevisioniTable::GetDescrizione()
{
    VArchiviReferenceTable_p::GetDescr(m_Descrizione);
}

void VArchiviRevisioniTable::SetDescrizione()
{
    VArchiviReferenceTable_p::SetDescr(m_Descrizione, m_DescrizioneView);
}

int VArchiviRevisioniTable::Export(VArchive &ar, long, VProgress *progress)
{
    if (progress) {
        progress->SetTitle(VArchiviResource().LoadString(kRevMsgExport));
        progress->SetRange(0, 100);
    }
    const int count = GetCount();
    int done = 0;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        // The rich text may not have been read with the row, so it is loaded before it is written.
        GetDescrizione();
        // Import reads these fields in exactly this order, so both must change together. Ids are
        // written as 32 bits, whatever the size of long. The plain text is left out because Import
        // makes it again from the rich text.
        ar << qint32(1) << qint32(m_IdArchivio.GetValue()) << m_Numero << m_Descrizione << m_Data
           << qint32(m_IdSoggettiAutore.GetValue()) << m_BackupFileName << qint32(m_IdElaborato.GetValue());
        ++done;
        if (progress) {
            // With 3 rows the bar shows 33, 66 and 100; the 64-bit product keeps a large count
            // from overflowing. A stop returns before the closing 0 is written, so the stream is
            // then incomplete.
            progress->SetPos(count ? qint64(done) * 100 / count : 100);
            if (progress->CheckCancel())
                return 0;
        }
    }
    ar << qint32(0);
    if (progress)
        progress->SetPos(100);
    return 1;
}

int VArchiviRevisioniTable::Import(VArchive &ar, const QHash<long, long> *archives, const QHash<long, long> *authors,
                                   const QHash<long, long> *documents, VProgress *progress)
{
    const QIODevice *device = ar.GetFile();
    // A sequential device has no known size, so the range stays 0.
    const qint64 length = device && !device->isSequential() ? device->size() : 0;
    if (progress) {
        progress->SetTitle(VArchiviResource().LoadString(kRevMsgImport));
        progress->SetRange(0, length);
    }
    VdbTransaction transaction(GetDatabase());
    try {
        qint32 marker = 0;
        // The marker is read ahead of each row; an export without rows is a single 0 and skips the
        // loop.
        ar >> marker;
        while (marker != 0) {
            if (marker != 1)
                throw VArchiveException(VArchiveException::BadFormat,
                                        QStringLiteral("Revisioni non valide / Invalid revisions"));
            AddNew();
            qint32 archive = 0, author = 0, document = 0;
            // The id is read even without a map, to keep the stream in step; the row then keeps
            // the default archive that Open gave it.
            ar >> archive;
            if (archives)
                m_IdArchivio = revMapped(*archives, archive);
            ar >> m_Numero >> m_Descrizione;
            // Turns an empty description into null first, so plain text is made only for a real
            // one, cut to the view column's length.
            SetDescrizione();
            if (!m_Descrizione.IsNull())
                m_DescrizioneView.SetValue(
                    VEditorRtfToText(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength(), 0));
            ar >> m_Data >> author;
            if (authors)
                m_IdSoggettiAutore = revMapped(*authors, author);
            ar >> m_BackupFileName >> document;
            if (documents)
                m_IdElaborato = revMapped(*documents, document);
            Update();
            if (progress) {
                progress->SetPos(device ? device->pos() : 0);
                if (progress->CheckCancel())
                    throw revStopped();
            }
            ar >> marker;
        }
        transaction.CommitTrans();
    } catch (const revStopped &) {
        // The rollback undoes the database only; ResyncAll then brings the open rows back in line
        // with it.
        transaction.RollbackTrans();
        ResyncAll();
        return 0;
    } catch (...) {
        // Any other failure, a bad marker included, is undone the same way but passed on, so a
        // result of 0 means only that the user stopped.
        transaction.RollbackTrans();
        ResyncAll();
        throw;
    }
    if (progress)
        progress->SetPos(length);
    return 1;
}

long VArchiviGetLastRevisione(VdbDatabase *database, long idArchivio, long &numero, QDateTime &data)
{
    numero = 0;
    data = QDateTime();
    if (!database)
        return 0;
    QSqlQuery last = database->Query(QStringLiteral("SELECT TOP 1 [Id],[Data],[Numero] FROM [ArchiviRevisione] "
                                                    "WHERE [IdArchivio]=? ORDER BY [Numero] DESC"),
                                     {qlonglong(idArchivio)});
    // The highest Numero comes first, so one row is enough.
    if (last.next()) {
        numero = long(last.value(2).toLongLong());
        data = revStoredDate(last.value(1));
        return long(last.value(0).toLongLong());
    }
    // Releases the finished query before the next statements use the same connection.
    last.finish();

    long author = 0;
    // Date and author are extras: if reading them fails, revision 0 is still created with what was
    // found so far.
    try {
        QSqlQuery archive = database->Query(QStringLiteral("SELECT [Creation],[Owner] FROM [Dedezov] WHERE [Id]=?"),
                                            {qlonglong(idArchivio)});
        QString owner;
        if (archive.next()) {
            data = revStoredDate(archive.value(0));
            owner = archive.value(1).toString();
        }
        archive.finish();
        // Owner is matched with Utente in Anagrafica to find the author's id; without a match
        // author stays 0 and the column is left unset below.
        if (database->IsServer() && !owner.isEmpty())
            database->Lookup(author, QStringLiteral("[Id]"), QStringLiteral("[Anagrafica]"), QStringLiteral("[Utente]=?"),
                             {owner});
    } catch (const VException &) {
    }

    VArchiviRevisioniTable table(database);
    if (!table.Open(idArchivio))
        return 0;
    table.AddNew();
    table.m_IdArchivio = idArchivio;
    table.m_Numero = 0;
    table.m_Data = data;
    if (author)
        table.m_IdSoggettiAutore = author;
    return table.Update();
}
